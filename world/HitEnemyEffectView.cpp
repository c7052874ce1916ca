/*
 * Shows a strike's damage from a copy taken in Init, so Init has to run before OnOpenIng formats
 * it: 12.34 appears as "-12.3". A missing argument leaves a default result.
 */
#include "world/HitEnemyEffectView.h"

#include <fmt/format.h>

#include "engine/LayoutBinder.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace world {

void HitEnemyEffectView::Bind(engine::LayoutBinder& b) {
  b.Required("txt_damage", txt_damage);
  b.Required("obj_crit", obj_crit);
}

void HitEnemyEffectView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  const auto* r = core::ArgAt<DamageResData>(args, 0);
  res = r ? *r : DamageResData{};
}

void HitEnemyEffectView::OnOpenIng() {
  ui::SetText(txt_damage, "-" + fmt::format("{:.1f}", res.damage));
  obj_crit->SetActive(res.crit);
}

RUINCITY_VIEW(HitEnemyEffectView)

}  // namespace world
