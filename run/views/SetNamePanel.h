#pragma once
// The player's name: at most 18 UTF-8 bytes (six Chinese characters, 18 Latin letters). The
// limit holds for typed, pasted and composed text alike: every change of the text is cut back at
// a whole character. A name holding a screened word is refused and the panel stays; a blank
// stored name is offered a random one. The name reaches the save with the next save.
#include <string>
#include <string_view>

#include "engine/Button.h"
#include "engine/InputField.h"
#include "ui/PanelBase.h"

namespace run {

class SetNamePanel : public ui::PanelBase {
 public:
  static constexpr int maxRoleNameLength = 18;

  engine::InputField* input = nullptr;
  engine::Button* btn_confirm = nullptr;
  // The stored name was blank when the panel opened.
  bool noNameYet = false;

  // The longest start of the text that fits the limit, cut at a whole character.
  static std::string LimitName(std::string_view text, int maxBytes = maxRoleNameLength);
  // Whether one more character fits after the text.
  static bool Accepts(std::string_view text, char32_t next, int maxBytes = maxRoleNameLength);

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void Clear() override;

 private:
  void Confirm();
  void OnTextChanged(const std::string& text);
  uint64_t changed = 0;
};

}  // namespace run
