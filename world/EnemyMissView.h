#pragma once
// An enemy strike that missed, over the player's figure: [enemy record].
#include "engine/Text.h"
#include "state/records/EnemyData.h"
#include "ui/SingleViewBase.h"

namespace world {

class EnemyMissView : public ui::SingleViewBase {
 public:
  state::Ptr<state::EnemyData> enemyData;
  engine::Text* txt = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
};

}  // namespace world
