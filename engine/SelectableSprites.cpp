/*
 * Picks one state per frame from the sibling Selectable and swaps the sibling Image's sprite when
 * that state changes. It runs in LateUpdate and polls the widget rather than listening to its
 * events, so nothing needs to be connected.
 */
#include "engine/SelectableSprites.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LayoutBinder.h"
#include "engine/Selectable.h"

#include <nlohmann/json.hpp>

namespace engine {

void SelectableSprites::LateUpdate(float) {
  Image* image = gameObject().GetComponent<Image>();
  Selectable* widget = gameObject().GetComponent<Selectable>();
  if (!image || !widget) return;
  // Has to happen before the first swap, while the image still shows its own sprite.
  if (normal.empty()) normal = image->SpritePath();
  auto* field = dynamic_cast<InputField*>(widget);
  // The order is the priority: a focused field that is being pressed shows the pressed sprite.
  State next = !widget->IsInteractable()     ? State::Disabled
               : widget->Pressed()           ? State::Pressed
               : field && field->IsFocused() ? State::Focused
               : widget->Hovered()           ? State::Hover
                                             : State::Normal;
  // applied_ forces the first pass through, since state_ already starts as Normal.
  if (applied_ && next == state_) return;
  state_ = next;
  applied_ = true;
  const std::string& want = next == State::Disabled  ? disabled
                            : next == State::Pressed ? pressed
                            : next == State::Focused ? focused
                            : next == State::Hover   ? hover
                                                     : normal;
  const std::string& path = want.empty() ? normal : want;
  if (path != image->SpritePath()) image->SetSpritePath(path);
}

void SelectableSprites::Bind(LayoutBinder& b) {
  b.Setting("normal", normal);
  b.Setting("hover", hover);
  b.Setting("pressed", pressed);
  b.Setting("disabled", disabled);
  b.Setting("focused", focused);
}

void SelectableSprites::Dump(nlohmann::json& out) const {
  // Indexed by State, so the order must match the enum.
  static const char* names[] = {"normal", "hover", "pressed", "disabled", "focused"};
  out["state"] = names[int(state_)];
}

}  // namespace engine
