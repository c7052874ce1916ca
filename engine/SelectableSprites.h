#pragma once
// The skin of a widget in its states: on an object with a Selectable (a Button, Toggle, input
// field, ...) and an Image, it sets the image's sprite to the one of the widget's state each
// frame: disabled (not interactable), pressed, focused (an input field being edited), hovered, or
// normal (the image's own sprite when the layout gives none). A state without a sprite shows the
// normal one.
//   {"type": "SelectableSprites", "hover": "Skin/button_hover", "pressed": "Skin/button_pressed",
//    "disabled": "Skin/button_disabled"}
#include "engine/Component.h"

#include <string>

namespace engine {

class Image;
class Selectable;

class SelectableSprites : public Component {
 public:
  enum class State { Normal, Hover, Pressed, Disabled, Focused };
  std::string normal, hover, pressed, disabled, focused;

  State Current() const { return state_; }
  void LateUpdate(float dt) override;
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;

 private:
  State state_ = State::Normal;
  bool applied_ = false;
};

}  // namespace engine
