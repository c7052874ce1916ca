#pragma once
// A one-line text entry. A click selects it; typed text goes through the per-character
// validator (return 0 to refuse a character), Backspace deletes, Return or a click elsewhere
// ends the edit and fires onEndEdit.
#include "engine/Event.h"
#include "engine/Selectable.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Text;
class Graphic;

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
 public:
  InputField() : onValueChanged(this), onEndEdit(this) {}
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  // (text so far, insert position in bytes, character) -> the character to insert, or 0.
  std::function<char32_t(const std::string&, size_t, char32_t)> onValidateInput;
  Text* textComponent = nullptr;
  Graphic* placeholder = nullptr;  // shown while the text is empty
  int characterLimit = 0;          // code points; 0 = none

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);  // fires onValueChanged when it changes
  bool IsFocused() const { return focused_; }
  // Enters text as if typed (validator and limit apply); the scenario driver uses it.
  void TypeText(std::string_view utf8);
  void DeactivateInputField();

  void OnPointerClick(const PointerEventData&) override;
  void OnSelect() override { focused_ = true; }
  void OnDeselect() override;
  void OnKeyInput(const Input& input) override;
  void Start() override { Refresh(); }
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;

 private:
  void Refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
