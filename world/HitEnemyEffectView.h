#pragma once
// The damage of a strike over the struck enemy's marker: [DamageResData]; a crit shows its mark.
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/SingleViewBase.h"
#include "world/DamageResData.h"

namespace world {

class HitEnemyEffectView : public ui::SingleViewBase {
 public:
  DamageResData res;
  engine::Text* txt_damage = nullptr;
  engine::GameObject* obj_crit = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
};

}  // namespace world
