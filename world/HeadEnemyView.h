#pragma once
// The marker of one enemy in the place's scene: name, health bar and text, intent. It follows the
// enemy's mind (ChangeMind); a click picks the enemy (OnChoosedEnemy [enemy]).
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "state/records/EnemyData.h"
#include "ui/SingleViewBase.h"

namespace world {

class HeadEnemyView : public ui::SingleViewBase {
 public:
  state::Ptr<state::EnemyData> enemyData;
  engine::Image* icon = nullptr;
  engine::Text* txt_name = nullptr;
  engine::Image* img_hpBar = nullptr;
  engine::Text* txt_hp = nullptr;
  engine::Image* img_mind = nullptr;
  engine::Text* txt_mind = nullptr;
  engine::Button* btn = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  // [enemy record].
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override { RefreshShow(); }
  void RefreshShow();
  // While the battle page covers the place the card hides (the view stays open and listed).
  void GiveWay(bool away);
  // The intent's sprite.
  static std::string MindSprite(state::EnemyMindType mind);
};

}  // namespace world
