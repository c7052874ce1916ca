/*
 * Presents drawn talents one at a time, moving on with each press of the next button.
 * ShowNextSetting replaces the card and advances curShowIndex, which holds the position of the
 * next row to show. When no row is left, OnNext closes the panel and announces it.
 */
#include "run/views/TalentChouResPanel.h"

#include <string>

#include "core/EventCenter.h"
#include "engine/LayoutBinder.h"
#include "run/views/ChouResTalentView.h"
#include "ui/PanelManager.h"

namespace run {

void TalentChouResPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("grid", grid);
  b.Required("btn_next", btn_next);
  b.Optional("txt_index", txt_index);
}

void TalentChouResPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const auto* rows = core::ArgAt<std::vector<const cfg::TalentSetting*>>(args, 0);
  settingList = rows ? *rows : std::vector<const cfg::TalentSetting*>{};
  addBtnListener(btn_next, [this] { OnNext(); });
}

void TalentChouResPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  ShowNextSetting();
}

void TalentChouResPanel::ShowNextSetting() {
  ClearCertainParentAllSingle<ChouResTalentView>(grid);
  // With an empty list the grid stays empty and the first press closes the panel.
  if (curShowIndex >= static_cast<int>(settingList.size())) return;
  AddSingle<ChouResTalentView>(grid, {core::BoxedValue(settingList[static_cast<size_t>(curShowIndex)])});
  curShowIndex += 1;
  // The index has already advanced, so the label counts from one: the first of ten reads "1 / 10".
  if (txt_index) txt_index->SetText(std::to_string(curShowIndex) + " / " + std::to_string(settingList.size()));
}

void TalentChouResPanel::OnNext() {
  if (curShowIndex < static_cast<int>(settingList.size())) {
    ShowNextSetting();
    return;
  }
  ui::PanelManager::Instance().ClosePanel(this);
  core::EventCenter::Broadcast(core::TheEventType::CloseChouRes);
}

void TalentChouResPanel::Clear() {
  PanelBase::Clear();
  ClearCertainParentAllSingle<ChouResTalentView>(grid);
  // OnOpenIng does not reset the index, so without this a reopened panel would start past the
  // first rows.
  curShowIndex = 0;
  if (txt_index) txt_index->SetText("");
}

RUINCITY_PANEL(TalentChouResPanel)

}  // namespace run
