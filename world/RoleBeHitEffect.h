#pragma once
// An enemy strike that landed, over the player's figure: [enemy record, damage].
#include "engine/Text.h"
#include "state/records/EnemyData.h"
#include "ui/SingleViewBase.h"

namespace world {

class RoleBeHitEffect : public ui::SingleViewBase {
 public:
  state::Ptr<state::EnemyData> enemyData;
  float damage = 0;
  engine::Text* txt_damage = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
};

}  // namespace world
