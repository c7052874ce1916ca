#pragma once
// The award cell: a counted item cell with a parent for effect views laid over it (closed when
// the cell is cleared) and an appear-animation clock that is only stored.
#include "engine/Transform.h"
#include "state/views/WithCountItemView.h"

namespace state {

class AwardItemView : public WithCountItemView {
 public:
  engine::Transform* effectParent = nullptr;
  bool startAnim = false;
  float animTimer = 0;
  float animTime = 0.783f;

  void Bind(engine::LayoutBinder& b) override;
  void OnOpenIng() override;
  void Clear() override;
};

}  // namespace state
