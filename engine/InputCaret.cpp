/*
 * Recomputes the caret in every late update from the input field found by searching upwards from
 * its parent, so the field itself needs no code for it.
 */
#include "engine/InputCaret.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/LayoutBinder.h"
#include "engine/Text.h"

#include <algorithm>

namespace engine {

void InputCaret::LateUpdate(float dt) {
  Graphic* graphic = gameObject().GetComponent<Graphic>();
  GameObject* up = gameObject().Parent();
  InputField* field = up ? up->GetComponentInParent<InputField>() : nullptr;
  if (!graphic) return;
  const bool focused = field && field->IsFocused();
  if (focused && !wasFocused_) clock_ = 0;  // shown at once when the field takes the focus
  wasFocused_ = focused;
  clock_ += dt;
  // With the default 0.53, a clock of 0.4 gives phase 0 (shown) and 0.6 gives phase 1 (hidden);
  // the floor of 0.05 keeps the divisor above zero.
  const bool on = focused && int(clock_ / std::max(blinkSeconds, 0.05f)) % 2 == 0;
  if (graphic->Enabled() != on) graphic->SetEnabled(on);
  if (!focused) return;
  // At the end of the text, inside the text's rectangle.
  if (Text* text = field->textComponent) {
    Transform& t = transform();
    float width = text->GetText().empty() ? 0.f : text->PreferredWidth();
    float room = text->transform().GetRect().width;
    Vec2 pos = t.AnchoredPosition();
    // The inner max keeps the upper bound from dropping below 0, which std::clamp requires.
    pos.x = std::clamp(width + 2.f, 0.f, std::max(0.f, room - 2.f));
    if (pos.x != t.AnchoredPosition().x) t.SetAnchoredPosition(pos);
  }
}

void InputCaret::Bind(LayoutBinder& b) { b.Setting("blinkSeconds", blinkSeconds); }

}  // namespace engine
