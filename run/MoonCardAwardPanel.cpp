/*
 * Shows the daily moon card reward as a single item, built in Init from the talent's row and put
 * into the grid in OnOpenIng, and passes the claim to TalentManager when the button is pressed.
 */
#include "run/MoonCardAwardPanel.h"

#include "config/enums/TalentIDType.h"
#include "config/ids/ItemIdType.h"
#include "config/readers/CfgCells.h"
#include "engine/LayoutBinder.h"
#include "run/TalentManager.h"
#include "state/AccountHolder.h"
#include "state/EconomyCells.h"
#include "state/views/AwardItemView.h"
#include "ui/PanelManager.h"

namespace run {

void MoonCardAwardPanel::Bind(engine::LayoutBinder& b) {
  ui::PanelBase::Bind(b);
  b.Required("btn", btn);
  b.Required("grid", grid);
}

void MoonCardAwardPanel::Init(const core::BoxedArray& args) {
  ui::PanelBase::Init(args);
  constexpr auto kMoonCard = static_cast<int32_t>(cfg::TalentIDType::MoonCard);
  item = state::Make<state::ItemData>();
  item->settingId = static_cast<int32_t>(cfg::ItemIdType::ZuanShi);
  const auto* row =
      state::AccountHolder::Tables() ? state::AccountHolder::Tables()->TbTalent().GetOrDefault(kMoonCard) : nullptr;
  if (row) {
    auto params = state::cells::ReadList(cfg::readers::ReadIntList(row->Param1), "TbTalent", kMoonCard);
    // The amount is the second number of Param1: a list of 7 and 50 gives 50. With fewer than two
    // numbers, num keeps its default.
    if (params.size() >= 2) item->num = params[1];
  }
  if (const auto* itemRow = state::FindItemRow(item->settingId)) item->itemSetting.Set(*itemRow);
  addBtnListener(btn, [this] {
    TalentManager::Instance().OnGetDailyMoonCardAward();
    ui::PanelManager::Instance().ClosePanel(this);
  });
}

void MoonCardAwardPanel::OnOpenIng() {
  ui::PanelBase::OnOpenIng();
  // Uses the item made in Init, so Init has to run first.
  AddSingle<state::AwardItemView>(grid, {item});
}

void MoonCardAwardPanel::Clear() {
  ui::PanelBase::Clear();
  // Counterpart of the AddSingle call in OnOpenIng: clears the item view from under grid.
  ClearCertainParentAllSingle<ui::SingleViewBase>(grid);
}

RUINCITY_PANEL(MoonCardAwardPanel)

}  // namespace run
