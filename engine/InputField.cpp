/*
 * Keeps the typed text and passes changes on to the text component and the placeholder. Key input
 * arrives in OnKeyInput, is filtered character by character in TypeText and ends in SetText, which
 * refreshes the display before it fires the event. Bind stores the starting text without firing
 * it.
 */
#include "engine/InputField.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LayoutBinder.h"
#include "engine/Text.h"
#include "engine/Utf8.h"

#include <nlohmann/json.hpp>

namespace engine {

void InputField::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::TypeText(std::string_view utf8) {
  // Edits go to a copy that is handed over once, so ten characters typed together fire
  // onValueChanged once, not ten times.
  std::string next = text_;
  size_t count = utf8::Length(next);
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t cp = utf8::Next(utf8, pos);
    if (cp < 0x20 || cp == 0x7F) continue;  // control characters never enter the field
    // count holds code points and grows only for accepted characters, so refused ones use up none
    // of the limit.
    if (characterLimit > 0 && count >= size_t(characterLimit)) break;
    if (onValidateInput) {
      // Stays 0 when the validator gives no result, which refuses the character.
      char32_t out = 0;
      RunGuarded("input validator", this, [&] { out = onValidateInput(next, next.size(), cp); });
      cp = out;
    }
    if (cp == 0) continue;
    utf8::Append(next, cp);
    ++count;
  }
  SetText(next);
}

void InputField::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) GetEngine().GetEventSystem().SetSelected(&gameObject());
}

void InputField::OnDeselect() {
  // A repeated call must not fire onEndEdit twice.
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::DeactivateInputField() {
  auto& es = GetEngine().GetEventSystem();
  if (es.Selected() == &gameObject())
    es.SetSelected(nullptr);
  else
    OnDeselect();
}

void InputField::OnKeyInput(const Input& input) {
  if (!focused_ || !IsInteractable()) return;
  if (!input.TextThisFrame().empty()) TypeText(input.TextThisFrame());
  if (input.GetKeyDown(Key::Backspace) && !text_.empty()) {
    std::string next = text_;
    utf8::PopBack(next);
    SetText(next);
  }
  // Comes last so that text typed in the same frame is already part of what onEndEdit reports.
  if (input.GetKeyDown(Key::Return)) DeactivateInputField();
}

void InputField::Refresh() {
  if (textComponent && textComponent->IsAlive()) textComponent->SetText(text_);
  if (placeholder && placeholder->IsAlive()) placeholder->SetEnabled(text_.empty());
}

void InputField::Bind(LayoutBinder& b) {
  Selectable::Bind(b);
  b.Optional("textComponent", textComponent);
  b.Optional("placeholder", placeholder);
  b.Setting("characterLimit", characterLimit);
  std::string t;
  if (b.Setting("text", t)) text_ = t;
  Refresh();
}

void InputField::Dump(nlohmann::json& out) const {
  Selectable::Dump(out);
  out["text"] = text_;
  if (focused_) out["focused"] = true;
}

}  // namespace engine
