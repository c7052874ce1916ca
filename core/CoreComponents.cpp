#include "core/CoreComponents.h"

#include "core/AnimBtnView.h"
#include "core/Localization.h"
#include "core/OnExitBtnView.h"
#include "core/RadiusBlur.h"
#include "core/ScreenFit.h"
#include "core/TheMask.h"
#include "core/bigSuccess.h"
#include "core/fail.h"
#include "core/success.h"
#include "engine/ComponentFactory.h"

namespace core {

void RegisterCoreComponents() {
  static const bool done = [] {
    engine::ComponentFactory::Register<Localization>("Localization");
    engine::ComponentFactory::Register<TheMask>("TheMask");
    engine::ComponentFactory::Register<ScreenFit>("ScreenFit");
    engine::ComponentFactory::Register<RadiusBlur>("RadiusBlur");
    engine::ComponentFactory::Register<AnimBtnView>("AnimBtnView");
    engine::ComponentFactory::Register<OnExitBtnView>("OnExitBtnView");
    engine::ComponentFactory::Register<success>("success");
    engine::ComponentFactory::Register<bigSuccess>("bigSuccess");
    engine::ComponentFactory::Register<fail>("fail");
    return true;
  }();
  (void)done;
}

}  // namespace core
