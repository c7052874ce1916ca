/*
 * Shows one upgrade row together with the player's progress on it and buys its next level. Init
 * looks up the progress record by the row's id and wires both buttons to the same purchase.
 * RefreshShow derives the whole display from the record and the row's level ladder; it runs on
 * opening and again on each OnUpgrade event, so the purchase itself does not touch the display.
 */
#include "run/views/SingleUpgradeNodeView.h"

#include <string>

#include "config/readers/UpgradeLadder.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "run/UpgradeManager.h"
#include "ui/UiHooks.h"

namespace run {

namespace {

std::string Replace(std::string text, std::string_view what, std::string_view with) {
  // The search resumes behind the inserted text, so a replacement that itself contains the
  // placeholder is not replaced again and the loop ends.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

void SingleUpgradeNodeView::Bind(engine::LayoutBinder& b) {
  SingleViewBase::Bind(b);
  b.Required("img", img);
  b.Required("txt_name", txt_name);
  b.Required("txt_des", txt_des);
  b.Required("txt_lv", txt_lv);
  b.Required("txt_consume", txt_consume);
  b.Required("btn_unlock", btn_unlock);
  b.Required("btn_upgrade", btn_upgrade);
  b.Required("obj_choose", obj_choose);
}

void SingleUpgradeNodeView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  const auto* const* row = core::ArgAt<const cfg::UpgradeSetting*>(args, 0);
  setting = row ? *row : nullptr;
  auto* const* panel = core::ArgAt<YangChengPanel*>(args, 1);
  parentPanel = panel ? *panel : nullptr;
  // Stays null when there is no row; the purchase then does nothing and the display treats the
  // level as 0.
  data = setting ? UpgradeManager::Instance().FindUpgradeDataById(setting->Id) : nullptr;
  auto buy = [this] {
    if (data) UpgradeManager::Instance().OnUpgrade(data);
  };
  addBtnListener(btn_unlock, buy);
  addBtnListener(btn_upgrade, buy);
  RegisterEvent(core::TheEventType::OnUpgrade, this, &SingleUpgradeNodeView::RefreshShow);
}

void SingleUpgradeNodeView::OnOpenIng() {
  if (setting) img->SetSpritePath("BaseUI/" + setting->Icon);
  RefreshShow();
}

void SingleUpgradeNodeView::RefreshShow() {
  const int level = data ? data->curLevel : 0;
  const float c = level > 0 ? 1.0f : kLockedGrey;
  img->SetColor({c, c, c, 1});
  btn_unlock->gameObject().SetActive(level == 0);
  if (!setting) {
    txt_name->SetText("");
    txt_des->SetText("");
    txt_lv->SetText("");
    txt_consume->SetText("");
    btn_upgrade->gameObject().SetActive(false);
    return;
  }
  // A ladder that cannot be read hides both buttons, so nothing can be bought from this node.
  auto ladder = cfg::readers::ReadUpgradeLadder(*setting);
  if (!ladder.ok()) {
    engine::log::Error("TbUpgrade {}: {}", setting->Id, ladder.error());
    btn_unlock->gameObject().SetActive(false);
    btn_upgrade->gameObject().SetActive(false);
    return;
  }
  const int top = ladder.value().TopLevel();
  // Level 0 is displayed as level 1, so a locked node already describes what the unlock gives.
  const int shown = level > 0 ? level : 1;
  // At level 0 only the unlock button shows, between 1 and the top only the upgrade button, and at
  // the top neither.
  btn_upgrade->gameObject().SetActive(level > 0 && level != top);
  txt_des->SetText(Replace(ui::GetLanguageStr(setting->Des), "[0]", ladder.value().DesParam(shown)));
  txt_name->SetText(ui::GetLanguageStr(setting->Name));
  txt_lv->SetText("Lv." + std::to_string(shown));
  // Uses the real level, not the shown one: a locked node reads "Lv.1" but asks for the cost of
  // going on from level 0.
  const auto cost = ladder.value().NextLevelCost(level);
  txt_consume->SetText(cost ? std::to_string(*cost) : std::string());
}

void SingleUpgradeNodeView::OnChoose(bool chosen) { obj_choose->SetActive(chosen); }

void SingleUpgradeNodeView::Clear() {
  SingleViewBase::Clear();
  if (obj_choose) obj_choose->SetActive(false);
  data = nullptr;
  setting = nullptr;
}

RUINCITY_VIEW(SingleUpgradeNodeView)

}  // namespace run
