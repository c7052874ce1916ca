#pragma once
// The text cursor of an input field: on a child of the field's text, with a Graphic (the caret
// image). While the input field above it has the focus the graphic blinks at the end of the
// typed text; otherwise it is hidden.
#include "engine/Component.h"

namespace engine {

class InputCaret : public Component {
 public:
  float blinkSeconds = 0.53f;  // half a blink period
  void LateUpdate(float dt) override;
  void Bind(LayoutBinder& b) override;

 private:
  float clock_ = 0;
  bool wasFocused_ = false;
};

}  // namespace engine
