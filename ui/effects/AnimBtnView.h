#pragma once
// A button that grows to 1.2 times its size while the pointer is over it (0.1 s each way).
#include "engine/Button.h"

namespace ui {

class AnimBtnView : public engine::Button {
 public:
  static constexpr float kHoverScale = 1.2f;
  static constexpr float kDuration = 0.1f;
  void OnPointerEnter(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;
};

}  // namespace ui
