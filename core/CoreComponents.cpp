/*
 * Registers scene components with the engine's factory under fixed names; the static initialiser
 * runs once, so later calls do nothing.
 */
#include "core/CoreComponents.h"

#include "core/Localization.h"
#include "core/ScreenFit.h"
#include "engine/ComponentFactory.h"

namespace core {

void RegisterCoreComponents() {
  static const bool done = [] {
    engine::ComponentFactory::Register<Localization>("Localization");
    engine::ComponentFactory::Register<ScreenFit>("ScreenFit");
    return true;
  }();
  (void)done;
}

}  // namespace core
