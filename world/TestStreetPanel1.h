#pragma once
// The central street: a walkable scene that also keeps where the figure stands, the street's
// entrances and the scene the player came from; a pointer click writes its position to the
// developer log.
#include <vector>

#include "engine/EventSystem.h"
#include "world/SceneEntranceView.h"
#include "world/SingleScenePanel.h"

namespace world {

class TestStreetPanel1 : public SingleScenePanel, public engine::IPointerClickHandler {
 public:
  engine::Transform* trans_roleParent = nullptr;
  engine::Transform* trans_rolePos = nullptr;
  std::vector<SceneEntranceView*> sceneEntranceViewList;
  core::SceneType beforeScene_ = core::SceneType::None;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnPointerClick(const engine::PointerEventData& e) override;
};

}  // namespace world
