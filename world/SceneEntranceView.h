#pragma once
// A way into another scene placed in a street's asset; it has no behaviour of its own.
#include "core/SceneType.h"
#include "ui/SingleViewBase.h"

namespace world {

class SceneEntranceView : public ui::SingleViewBase {
 public:
  core::SceneType sceneType = core::SceneType::None;

  void Bind(engine::LayoutBinder& b) override;
};

}  // namespace world
