/*
 * Lists the gift's items when the panel opens and grants them on a button press. The button asks
 * TalentManager for the gift and does not close the panel itself; the ShouChong event comes back
 * to OnShouChong, which does.
 */
#include "run/ShouChongPanel.h"

#include "config/enums/TalentIDType.h"
#include "core/CommonUtil.h"
#include "engine/LayoutBinder.h"
#include "run/TalentManager.h"
#include "state/AccountHolder.h"
#include "state/views/WithCountItemView.h"
#include "ui/PanelManager.h"
#include "world/GameSceneManager.h"

namespace run {

void ShouChongPanel::Bind(engine::LayoutBinder& b) {
  ui::PanelBase::Bind(b);
  b.Required("grid", grid);
  b.Required("btn", btn);
}

void ShouChongPanel::Init(const core::BoxedArray& args) {
  ui::PanelBase::Init(args);
  RegisterEvent(core::TheEventType::ShouChong, this, &ShouChongPanel::OnShouChong);
  addBtnListener(btn, [] {
    constexpr auto kShouChong = static_cast<int32_t>(cfg::TalentIDType::ShouChongFuLi);
    const state::SingleGameData* run = world::GameSceneManager::Instance().Run();
    // The gift is given once a run, and only with its talent.
    if (!run || run->shouChonged || !TalentManager::Instance().CheckIfHaveTalent(kShouChong)) return;
    TalentManager::Instance().ShouChong();
  });
}

void ShouChongPanel::OnOpenIng() {
  ui::PanelBase::OnOpenIng();
  constexpr auto kShouChong = static_cast<int32_t>(cfg::TalentIDType::ShouChongFuLi);
  const auto* row =
      state::AccountHolder::Tables() ? state::AccountHolder::Tables()->TbTalent().GetOrDefault(kShouChong) : nullptr;
  // For example "101|2$102|5" gives two items, 2 of 101 and 5 of 102. A group with fewer than two
  // numbers is skipped, and without a talent row the list gets nothing.
  if (row)
    for (const auto& group : core::CommonUtil::SplitCfg(row->Param1)) {
      if (group.size() < 2) continue;
      auto item = state::Make<state::ItemData>();
      item->settingId = group[0];
      item->num = group[1];
      // An id without an item row is still listed, just with itemSetting left unset.
      if (const auto* itemRow = state::FindItemRow(item->settingId)) item->itemSetting.Set(*itemRow);
      itemList.push_back(item);
    }
  for (const auto& item : itemList) AddSingle<state::WithCountItemView>(grid, {item});
}

void ShouChongPanel::Clear() {
  ui::PanelBase::Clear();
  ClearCertainParentAllSingle<ui::SingleViewBase>(grid);
  // OnOpenIng appends to the list, so leaving it filled would show the items twice at the next
  // opening.
  itemList.clear();
}

void ShouChongPanel::OnShouChong() { ui::PanelManager::Instance().ClosePanel(this); }

RUINCITY_PANEL(ShouChongPanel)

}  // namespace run
