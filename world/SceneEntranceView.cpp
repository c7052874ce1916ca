/*
 * Registers the component under its name during static initialisation, and reads its one setting,
 * sceneType, from the layout binder.
 */
#include "world/SceneEntranceView.h"

#include "engine/ComponentFactory.h"
#include "engine/LayoutBinder.h"

namespace world {

void SceneEntranceView::Bind(engine::LayoutBinder& b) { b.Setting("sceneType", sceneType); }

namespace {
const bool kSceneEntranceViewRegistered =
    (engine::ComponentFactory::Register<SceneEntranceView>("SceneEntranceView"), true);
}

}  // namespace world
