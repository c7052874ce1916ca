#pragma once
// The battle page's chosen weapon: [WeaponData, enemy, hit position]. Besides the weapon cell it
// shows the weapon's average attack and the cost of one attack on the enemy at the position,
// refreshed when a position is chosen (OnChoosedHitPos [HitPosType]).
#include "engine/Text.h"
#include "state/records/EnemyData.h"
#include "world/WeaponView.h"

namespace world {

class SingleWeaponChooseView : public WeaponView {
 public:
  state::Ptr<state::EnemyData> enemyData;
  state::HitPosType hitPos = state::HitPosType::None;
  engine::Text* txt_damage = nullptr;
  engine::Text* txt_cost = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void RefreshCost();
};

}  // namespace world
