/*
 * Registers the core components first, then the effect classes with the component factory, so that
 * layouts can create them by name.
 */
#include "ui/effects/EffectComponents.h"

#include "core/CoreComponents.h"
#include "engine/ComponentFactory.h"
#include "ui/effects/AnimBtnView.h"
#include "ui/effects/IdleOnceEffect.h"
#include "ui/effects/OnExitBtnView.h"
#include "ui/effects/RadiusBlur.h"
#include "ui/effects/TheMask.h"

namespace ui {

void RegisterEffectComponents() {
  core::RegisterCoreComponents();
  // The initializer of a function-local static runs once, so later calls skip these registrations
  // and repeat only the core call above.
  static const bool done = [] {
    engine::ComponentFactory::Register<TheMask>("TheMask");
    engine::ComponentFactory::Register<RadiusBlur>("RadiusBlur");
    engine::ComponentFactory::Register<AnimBtnView>("AnimBtnView");
    engine::ComponentFactory::Register<OnExitBtnView>("OnExitBtnView");
    for (const char* name : {"success", "bigSuccess", "fail"}) engine::ComponentFactory::Register<IdleOnceEffect>(name);
    return true;
  }();
  (void)done;
}

}  // namespace ui
