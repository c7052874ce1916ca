#pragma once
// A connector of the story-tree display: [3D position, 2D size]. Below minHeight the straight
// piece shows, sized (width, minHeight); otherwise the elbow, sized (width, height).
#include <cstdint>

#include "engine/Transform.h"
#include "ui/SingleViewBase.h"

namespace ui {

class StoryTreeConnectionLine : public SingleViewBase {
 public:
  int32_t minWidth = 100;
  int32_t minHeight = 16;
  engine::Transform* rectTrans_heng = nullptr;  // the straight piece
  engine::Transform* rectTrans_zhe = nullptr;   // the elbow piece

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
};

}  // namespace ui
