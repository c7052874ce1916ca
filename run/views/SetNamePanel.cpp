/*
 * Lets the player edit and store a name within a byte limit. Init fills the field and installs two
 * guards: a validator for single characters and a change listener for text that arrives whole.
 * Both count UTF-8 bytes, through Accepts and LimitName. Confirm screens the text, stores it in
 * the account and announces it, and Clear takes both guards off the field.
 */
#include "run/views/SetNamePanel.h"

#include "config/DataTable.h"
#include "core/EventCenter.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "state/RoleManager.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace run {

namespace {

// An empty string counts as blank too, since the search finds nothing in it.
bool BlankName(const std::string& s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

}  // namespace

std::string SetNamePanel::LimitName(std::string_view text, int maxBytes) {
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    engine::utf8::Next(text, pos);
    // Six Chinese characters of 3 bytes fill the 18 bytes; a seventh would make 21, so the loop
    // ends there, even if a shorter character follows.
    if (out.size() + (pos - start) > static_cast<size_t>(maxBytes)) break;
    out.append(text.substr(start, pos - start));
  }
  return out;
}

bool SetNamePanel::Accepts(std::string_view text, char32_t next, int maxBytes) {
  std::string one;
  engine::utf8::Append(one, next);
  // The new character is encoded first because its size varies: after 17 bytes a Latin letter
  // still fits, a Chinese character does not.
  return text.size() + one.size() <= static_cast<size_t>(maxBytes);
}

void SetNamePanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("input", input);
  b.Required("btn_confirm", btn_confirm);
}

void SetNamePanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const auto& info = state::RoleManager::Instance().CurGameInfo;
  const std::string name = info ? info->nickName.value_or(std::string()) : std::string();
  noNameYet = BlankName(name);
  // A blank name is offered a random one (none without the tables).
  const bool tables = cfg::DataTable::table != nullptr;
  // The stored or random name passes through the same limit before it reaches the field.
  input->SetText(LimitName(noNameYet ? (tables ? cfg::DataTable::rdmName(cfg::Gender::Male) : std::string()) : name));
  input->onValidateInput = [](const std::string& text, size_t, char32_t c) -> char32_t {
    if (Accepts(text, c)) return c;
    engine::log::Info("名字最长6字");
    return 0;
  };
  // Pasted and composed text come in whole: the same limit, on every change.
  changed = input->onValueChanged.AddListener([this](const std::string& text) { OnTextChanged(text); });
  addBtnListener(btn_confirm, [this] { Confirm(); });
}

void SetNamePanel::OnTextChanged(const std::string& text) {
  std::string cut = LimitName(text);
  // LimitName only drops the end, so equal sizes mean nothing was cut. This also ends the matter
  // if SetText raises the change event again, because the cut text already fits.
  if (cut.size() == text.size()) return;
  engine::log::Info("名字最长6字");
  input->SetText(cut);
}

void SetNamePanel::Confirm() {
  const std::string text = input->GetText();
  auto& pm = ui::PanelManager::Instance();
  // Screening needs the tables; without them the name is stored unscreened.
  if (cfg::DataTable::table && cfg::DataTable::IsScreening(text)) {
    pm.OpenFloatWindow(ui::GetLanguageStr("名字含有非法字符") + "\n" + ui::GetLanguageStr("请重新输入"));
    return;
  }
  if (auto& info = state::RoleManager::Instance().CurGameInfo) info->nickName = text;
  // Sent after the name is stored, so listeners that read the account find the new one.
  core::EventCenter::Broadcast(core::TheEventType::SetName);
  pm.OpenFloatWindow("设置成功");
  pm.ClosePanel(this);
}

void SetNamePanel::Clear() {
  PanelBase::Clear();
  if (input) {
    if (changed) input->onValueChanged.RemoveListener(changed);
    changed = 0;
    input->onValidateInput = nullptr;
  }
  noNameYet = false;
}

RUINCITY_PANEL(SetNamePanel)

}  // namespace run
