/*
 * Lists the sellable knapsack slots, keeps what the player has chosen and hands it to ShopManager.
 * choosedItemList and choosedItemNumList run in parallel, index by index, so they must change
 * together. A click on a cell reaches OnChoosedItem, which replaces the choice and reprices it.
 * The sell button passes ChosenEntries to OnSellItem, and the SellItem event runs SuccessSell,
 * which refreshes the cell or rebuilds the list. Closing can lead on to the orphanage dialog and
 * then the adoption offer.
 */
#include "state/views/SellPanel.h"

#include <utility>
#include <vector>

#include "child/AdoptionManager.h"
#include "config/ids/ItemIdType.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "state/ItemManager.h"
#include "state/RecordManager.h"
#include "state/ShopManager.h"
#include "state/views/NoKuangItemView.h"
#include "state/views/SellItemView.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"
#include "world/DialogManager.h"
#include "world/StartStoryManager.h"

namespace state {
namespace {

constexpr int32_t kSellMoney = int32_t(cfg::ItemIdType::Money);

// Bottles and cans are chosen as a whole stack, anything else one unit at a time.
bool SoldAsStack(int32_t settingId) { return settingId == 20001 || settingId == 20002; }

Ptr<ItemData> MoneyRecord(int64_t num) {
  auto money = Make<ItemData>();
  money->settingId = kSellMoney;
  money->num = num;
  return money;
}

}  // namespace

void SellPanel::Bind(engine::LayoutBinder& b) {
  ui::PanelBase::Bind(b);
  b.Required("grid", grid);
  b.Required("grid_curMoney", grid_curMoney);
  b.Required("grid_totalPrice", grid_totalPrice);
  b.Optional("priceGrid", priceGrid);
  b.Required("btn_sell", btn_sell);
  b.Required("btn_close", btn_close);
  b.Required("btn_close2", btn_close2);
}

void SellPanel::Init(const core::BoxedArray& args) {
  ui::PanelBase::Init(args);
  RegisterEvent(core::TheEventType::SellItem, this, &SellPanel::SuccessSell);
  addBtnListener(btn_sell, [this] {
    List<Ptr<ItemData>> list = ChosenEntries();
    if (list.empty()) return;
    // Stays set over several sales until Clear resets it, so closing writes one log line however
    // many sales were made.
    sold = true;
    ShopManager::Instance().OnSellItem(list);
  });
  auto close = [this] {
    if (sold) RecordManager::Instance().AddRecord("口袋里总算有了点钱，安心不少");
    ui::PanelManager::Instance().ClosePanel(this);
  };
  addBtnListener(btn_close, close);
  addBtnListener(btn_close2, close);
}

void SellPanel::OnOpenIng() {
  ui::PanelBase::OnOpenIng();
  ShowCurMoney();
  ShowAllKnapsackItem();
  RefreshPriceShow();
}

void SellPanel::ShowCurMoney() {
  ClearCertainParentAllSingle<NoKuangItemView>(grid_curMoney);
  // Without money the line reads 0; the next sale rebuilds it with the new slot.
  Ptr<ItemData> money = ItemManager::Instance().FindItemBySettingId(kSellMoney);
  AddSingle<NoKuangItemView>(grid_curMoney, {core::BoxedValue(money ? money : MoneyRecord(0))});
}

void SellPanel::ShowAllKnapsackItem() {
  // The choice is dropped along with the cells that mark it, so a rebuilt list starts with nothing
  // chosen.
  choosedItemList.clear();
  choosedItemNumList.clear();
  knapsackItemViewList.clear();
  ClearCertainParentAllSingle<SellItemView>(grid);
  if (const GameInfo* account = ItemManager::Instance().gameInfo.get()) {
    for (const Ptr<ItemData>& slot : account->itemList) {
      if (!slot) continue;
      const cfg::item::ItemSetting* row = FindItemRow(slot->settingId);
      // A slot whose item has no table row, is hidden in the knapsack or has a Price below 1 gets
      // no cell and so cannot be chosen.
      if (!row || row->HideInKnapsack || row->Price < 1) continue;
      if (auto* cell = AddSingle<SellItemView>(grid, {core::BoxedValue(slot), core::BoxedValue(this)}))
        knapsackItemViewList.emplace_back(cell);
    }
  }
  ShowCurMoney();
  RefreshPriceShow();
}

List<Ptr<ItemData>> SellPanel::ChosenEntries() const {
  List<Ptr<ItemData>> list;
  for (size_t i = 0; i < choosedItemList.size(); ++i) {
    const Ptr<ItemData>& slot = choosedItemList[i];
    if (!slot) continue;
    auto entry = Make<ItemData>();
    entry->settingId = slot->settingId;
    entry->onlyId = slot->onlyId;
    entry->fishWeight = slot->fishWeight;
    // The count comes from the parallel list: 3 chosen from a slot of 8 gives an entry of 3, and
    // the slot itself is unchanged.
    entry->num = choosedItemNumList[i];
    list.push_back(entry);
  }
  return list;
}

void SellPanel::RefreshPriceShow() {
  const int64_t total = ShopManager::Instance().CalcItemPrice(ChosenEntries());
  ClearCertainParentAllSingle<NoKuangItemView>(grid_totalPrice);
  if (total >= 1) AddSingle<NoKuangItemView>(grid_totalPrice, {core::BoxedValue(MoneyRecord(total))});
}

void SellPanel::OnChoosedItem(SellItemView* view) {
  if (!view || !view->data) return;
  choosedItemList.clear();
  choosedItemNumList.clear();
  // Holds the knapsack's own record, not a copy, so FindSellItemViewByItemData can match it by
  // identity after a sale.
  choosedItemList.push_back(view->data);
  // With 12 held, item 20001 is chosen as 12 and an item outside SoldAsStack as 1.
  choosedItemNumList.push_back(SoldAsStack(view->data->settingId) ? view->data->num : 1);
  for (const auto& handle : knapsackItemViewList)
    if (SellItemView* cell = handle.Get()) cell->OnChoose(cell == view);
  RefreshPriceShow();
}

SellItemView* SellPanel::FindSellItemViewByItemData(const Ptr<ItemData>& data) const {
  if (!data) return nullptr;
  for (const auto& handle : knapsackItemViewList) {
    SellItemView* cell = handle.Get();
    // The very record, not an equal one, and only while it still holds units.
    if (cell && cell->data == data && cell->data->num > 0) return cell;
  }
  return nullptr;
}

void SellPanel::SuccessSell() {
  // The first chosen slot decides. If it still holds units its cell is refreshed and chosen again,
  // which sets the count back to 1 or to the whole stack; a slot sold down to 0 is not found, and
  // the list is rebuilt.
  SellItemView* cell = choosedItemList.empty() ? nullptr : FindSellItemViewByItemData(choosedItemList.front());
  if (cell) {
    cell->RefreshShow();
    ShowCurMoney();
    OnChoosedItem(cell);
  } else {
    ShowAllKnapsackItem();
  }
}

// Compares addresses, so two slots of the same item stay distinct; -1 means the slot is not
// chosen.
int SellPanel::ChosenIndex(const ItemData* slot) const {
  for (size_t i = 0; i < choosedItemList.size(); ++i)
    if (choosedItemList[i].get() == slot) return int(i);
  return -1;
}

// Unlike OnChoosedItem, this keeps the other chosen slots. With 5 held and 2 chosen, a step gives
// 3 and `all` gives 5; at 5 the call returns with nothing changed.
void SellPanel::OnAddItem(SellItemView* view, bool all) {
  if (!view || !view->data) return;
  const int index = ChosenIndex(view->data.get());
  int64_t count = 0;
  if (index >= 0) {
    int64_t& chosen = choosedItemNumList[size_t(index)];
    if (chosen >= view->data->num) return;
    chosen = all ? view->data->num : chosen + 1;
    count = chosen;
  } else {
    count = all ? view->data->num : 1;
    choosedItemList.push_back(view->data);
    choosedItemNumList.push_back(count);
  }
  if (count > 0) view->OnChoose(true);
  view->RefreshChoosedNumShow(count);
  RefreshPriceShow();
}

void SellPanel::OnDeItem(SellItemView* view, bool all) {
  if (!view || !view->data) return;
  const int index = ChosenIndex(view->data.get());
  if (index < 0) return;
  int64_t& chosen = choosedItemNumList[size_t(index)];
  chosen = all ? 0 : chosen - 1;
  // Copied out because `chosen` refers to a list element that the erase below removes.
  const int64_t count = chosen;
  if (count <= 0) {
    // Both lists lose the same index, which keeps slots and counts paired.
    choosedItemList.erase(choosedItemList.begin() + index);
    choosedItemNumList.erase(choosedItemNumList.begin() + index);
    view->OnChoose(false);
  }
  view->RefreshChoosedNumShow(std::max<int64_t>(count, 0));
  RefreshPriceShow();
}

void SellPanel::Clear() {
  ui::PanelBase::Clear();
  choosedItemList.clear();
  choosedItemNumList.clear();
  knapsackItemViewList.clear();
  ClearCertainParentAllSingle<SellItemView>(grid);
  if (priceGrid) ClearCertainParentAllSingle<ui::SingleViewBase>(priceGrid);
  ClearCertainParentAllSingle<NoKuangItemView>(grid_curMoney);
  ClearCertainParentAllSingle<NoKuangItemView>(grid_totalPrice);
  sold = false;
}

void SellPanel::OnClose() {
  // Read before the base OnClose, so the story check below runs for a panel that was open and not
  // for a repeated close.
  const bool wasOpen = !closed;
  ui::PanelBase::OnClose();
  if (!wasOpen) return;
  engine::Prefs* prefs = engine::Prefs::Current();
  // The key's presence is enough to skip the story; its value is not read.
  if (prefs && prefs->HasKey(world::StartStoryManager::key_finishStartStory)) return;
  // Without a run there is no story to carry on.
  const SingleGameData* run = ShopManager::Instance().Run();
  if (!run || run->curAdoptionP) return;
  CloseBeforeOpeningStory();
}

void SellPanel::CloseBeforeOpeningStory() {
  // The orphanage scene, then the adoption offer.
  auto me = Make<DialogP>();
  me->isMe = true;
  auto worker = Make<DialogP>();
  worker->name = "福利院工作人员";
  std::vector<world::DialogData> lines{
      world::DialogData(nullptr, "……远处传来福利院小孩的哭声", nullptr),
      world::DialogData(me, "又多了一批孤儿吗……", me),
      world::DialogData(worker, "行行好，你看这些外星小孩没了爸妈，多可怜啊，领养一个吧。长大后会报答你的。", worker),
      world::DialogData(me, "反正平时也没其他事……", me),
  };
  // The callback captures nothing and OfferAdoption is static, so the later offer does not depend
  // on this panel, which is being closed here.
  world::DialogManager::Instance().CreateDialog(
      std::move(lines), [] { OfferAdoption(); }, "", "");
}

void SellPanel::OfferAdoption() {
  List<Ptr<NPCData>> candidates = child::AdoptionManager::Instance().CreateCandidateAdoptionP(false);
  if (!ui::UiKindRegistry::Find("ChooseAdoptionPanel")) {
    engine::log::Info("SellPanel: the adoption screen is not built yet; {} candidates not offered", candidates.size());
    return;
  }
  ui::PanelManager& pm = ui::PanelManager::Instance();
  pm.OpenPanel("ChooseAdoptionPanel", pm.trans_layer3, {core::BoxedValue(candidates)});
}

RUINCITY_PANEL(SellPanel)

}  // namespace state
