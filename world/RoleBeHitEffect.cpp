/*
 * Shows the damage of one strike as a negative number: Init unpacks the boxed arguments into
 * fields, and OnOpenIng formats the damage, so Init has to run first.
 */
#include "world/RoleBeHitEffect.h"

#include <string>

#include "core/Rounding.h"
#include "engine/LayoutBinder.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace world {

void RoleBeHitEffect::Bind(engine::LayoutBinder& b) { b.Required("txt_damage", txt_damage); }

void RoleBeHitEffect::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  const auto* enemy = core::ArgAt<state::Ptr<state::EnemyData>>(args, 0);
  // A missing argument resets its field, to null here and to 0 below, so nothing remains from an
  // earlier use.
  enemyData = enemy ? *enemy : nullptr;
  const float* d = core::ArgAt<float>(args, 1);
  damage = d ? *d : 0.0f;
}

// The health actually lost: the damage rounded half to even.
void RoleBeHitEffect::OnOpenIng() { ui::SetText(txt_damage, "-" + std::to_string(core::Rounding::ToInt32(damage))); }

RUINCITY_VIEW(RoleBeHitEffect)

}  // namespace world
