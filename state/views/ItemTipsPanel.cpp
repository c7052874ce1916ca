/*
 * Describes one item in a box sized to its text. Init resolves the record to its table row;
 * OnOpenIng then writes the name, description and held count and sets the height last. ShowContent
 * is virtual, so a derived tip can replace the description and keep the rest.
 */
#include "state/views/ItemTipsPanel.h"

#include <algorithm>

#include "engine/LayoutBinder.h"
#include "state/ItemManager.h"
#include "state/views/ItemView.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace state {
namespace {

// The box around the description: the title and count rows and the margins.
constexpr float kBoxChrome = 190;
// A description up to 110 high keeps this floor, since 110 + 190 = 300; one of 200 makes the box
// 390.
constexpr float kMinBoxHeight = 300;

}  // namespace

void ItemTipsPanel::Bind(engine::LayoutBinder& b) {
  ui::PanelBase::Bind(b);
  b.Required("btn_emptyClose", btn_emptyClose);
  b.Required("trans_content", trans_content);
  b.Required("txt_label", txt_label);
  b.Required("txt_content", txt_content);
  b.Required("txt_myNum", txt_myNum);
  b.Optional("grid_aquire", grid_aquire);
}

void ItemTipsPanel::Init(const core::BoxedArray& args) {
  ui::PanelBase::Init(args);
  itemData = ItemArg(args, 0);
  setting = itemData ? FindItemRow(itemData->settingId) : nullptr;
}

void ItemTipsPanel::OnOpenIng() {
  ui::PanelBase::OnOpenIng();
  ui::SetText(txt_label, setting ? setting->Name : std::string());
  // The text must be in place before its preferred height is read below, or the box would be sized
  // for the old text.
  ShowContent();
  const int64_t held = setting ? ItemManager::Instance().FindItemNum(setting->Id) : 0;
  ui::SetText(txt_myNum, ui::GetLanguageStr("拥有") + "：" + std::to_string(held));
  trans_content->SetSizeWithCurrentAnchors(engine::Axis::Vertical,
                                           std::max(kMinBoxHeight, txt_content->PreferredHeight() + kBoxChrome));
}

void ItemTipsPanel::ShowContent() {
  ui::SetText(txt_content, itemData ? ItemManager::Instance().ItemDesStr(*itemData) : std::string());
}

void ItemTipsPanel::Clear() {
  ui::PanelBase::Clear();
  if (grid_aquire) ui::PanelManager::Instance().CloseAllSingle(grid_aquire);
}

RUINCITY_PANEL(ItemTipsPanel)

}  // namespace state
