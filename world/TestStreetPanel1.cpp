/*
 * Binds the street's scene objects, remembers which scene the player came from and logs where each
 * pointer click lands.
 */
#include "world/TestStreetPanel1.h"

#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "ui/UiKindRegistry.h"

namespace world {

void TestStreetPanel1::Bind(engine::LayoutBinder& b) {
  SingleScenePanel::Bind(b);
  b.Optional("trans_roleParent", trans_roleParent);
  b.Optional("trans_rolePos", trans_rolePos);
  b.List("sceneEntranceViewList", sceneEntranceViewList);
}

void TestStreetPanel1::Init(const core::BoxedArray& args) {
  SingleScenePanel::Init(args);
  // Argument 1 may be missing; beforeScene_ is then set to None, so no value from an earlier
  // opening survives.
  const auto* before = core::ArgAt<core::SceneType>(args, 1);
  beforeScene_ = before ? *before : core::SceneType::None;
}

void TestStreetPanel1::OnPointerClick(const engine::PointerEventData& e) {
  engine::log::Debug("street click at ({}, {})", e.position.x, e.position.y);
}

RUINCITY_PANEL(TestStreetPanel1)

}  // namespace world
