/*
 * Lists the knapsack's slots as cells and acts on the one selected. ShowItems rebuilds the grid
 * and fires the first cell's click; that click comes back through OnChoosedItem, which fills the
 * side pane and decides which buttons show. The use and cut buttons work on choosedItemView, and
 * the lose and get events lead either to a refresh of the matching cells or to a new ShowItems.
 */
#include "state/views/KnapsackPanel.h"

#include "config/enums/ItemType.h"
#include "engine/LayoutBinder.h"
#include "state/ItemManager.h"
#include "state/views/ItemView.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace state {
namespace {

bool Usable(int32_t type) {
  using cfg::ItemType;
  return type == int32_t(ItemType::Food) || type == int32_t(ItemType::Medicine) || type == int32_t(ItemType::FanHe) ||
         type == int32_t(ItemType::CaiPu);
}

}  // namespace

void KnapsackPanel::Bind(engine::LayoutBinder& b) {
  ui::PanelBase::Bind(b);
  b.Required("trans_grid", trans_grid);
  b.Required("grid_choosedItem", grid_choosedItem);
  b.Required("txt_choosedItemName", txt_choosedItemName);
  b.Required("txt_choosedItemDes", txt_choosedItemDes);
  b.Required("btn_use", btn_use);
  b.Required("btn_killFish", btn_killFish);
}

void KnapsackPanel::Init(const core::BoxedArray& args) {
  ui::PanelBase::Init(args);
  // The selection is looked up at click time, so the listener added here follows later choices.
  addBtnListener(btn_use, [this] {
    if (KnapsackItemView* view = choosedItemView.Get(); view && view->data) ItemManager::Instance().UseItem(view->data);
  });
  addBtnListener(btn_killFish, [this] {
    if (KnapsackItemView* view = choosedItemView.Get(); view && view->data)
      ItemManager::Instance().KillFish(view->data);
  });
  RegisterEvent(core::TheEventType::LoseItem, this, &KnapsackPanel::OnLoseItem);
  RegisterEvent(core::TheEventType::GetItem, this, &KnapsackPanel::OnGetItem);
}

void KnapsackPanel::OnOpenIng() {
  ui::PanelBase::OnOpenIng();
  ShowItems();
}

void KnapsackPanel::ShowItems() {
  // The old selection and handles are dropped before their cells are closed, so neither refers to
  // a closed cell during the rebuild.
  choosedItemView.Reset();
  viewList.clear();
  ClearCertainParentAllSingle<KnapsackItemView>(trans_grid);
  CloseChoosedItem();
  const GameInfo* account = ItemManager::Instance().gameInfo.get();
  if (account) {
    for (const Ptr<ItemData>& slot : account->itemList) {
      if (!slot) continue;
      const cfg::item::ItemSetting* row = FindItemRow(slot->settingId);
      // Only a row that asks for it hides a slot; a slot whose id has no row still gets a cell.
      if (row && row->HideInKnapsack) continue;
      if (auto* cell = AddSingle<KnapsackItemView>(trans_grid, {core::BoxedValue(slot), core::BoxedValue(this)}))
        viewList.emplace_back(cell);
    }
  }
  if (viewList.empty()) {
    ui::SetText(txt_choosedItemName, "还没有任何物品");
    ui::SetText(txt_choosedItemDes, "");
    // Nothing is selected: there is nothing to use or cut.
    btn_use->gameObject().SetActive(false);
    btn_killFish->gameObject().SetActive(false);
    return;
  }
  // Going through the click runs the same selection path as the player's tap.
  if (KnapsackItemView* first = viewList.front().Get()) first->btn->onClick.Invoke();
}

void KnapsackPanel::OnChoosedItem(KnapsackItemView* view) {
  if (!view) return;
  // The pane is emptied first so that it holds one large cell at a time.
  CloseChoosedItem();
  for (const auto& handle : viewList)
    if (KnapsackItemView* cell = handle.Get()) cell->OnChoose(cell == view);
  AddSingle<ItemView>(grid_choosedItem, {core::BoxedValue(view->data)});
  ui::SetText(txt_choosedItemName, view->setting ? view->setting->Name : std::string());
  ui::SetText(txt_choosedItemDes, view->data ? ItemManager::Instance().ItemDesStr(*view->data) : std::string());
  choosedItemView = view;
  btn_use->gameObject().SetActive(Usable(view->type));
  btn_killFish->gameObject().SetActive(view->type == int32_t(cfg::ItemType::Fish));
}

bool KnapsackPanel::RefreshCellsOf(uint64_t onlyId) {
  bool found = false;
  for (const auto& handle : viewList) {
    KnapsackItemView* cell = handle.Get();
    // Matching goes by onlyId rather than settingId, because several slots can hold the same item.
    if (!cell || !cell->data || cell->data->onlyId != onlyId) continue;
    cell->RefreshShow();
    found = true;
  }
  return found;
}

void KnapsackPanel::OnLoseItem(const core::BoxedArray& args) {
  Ptr<ItemData> slot = ItemArg(args, 0);
  if (!slot) return;
  // Dropping from 3 to 2 only refreshes the cell's count; dropping from 1 to 0 rebuilds the grid
  // and moves the selection to the first item.
  if (slot->num <= 0) {
    ShowItems();
    return;
  }
  RefreshCellsOf(slot->onlyId);
}

void KnapsackPanel::OnGetItem(const core::BoxedArray& args) {
  Ptr<ItemData> slot = ItemArg(args, 0);
  if (!slot) return;
  // No matching cell means a slot the grid does not show, new or hidden, so the grid is rebuilt.
  if (!RefreshCellsOf(slot->onlyId)) ShowItems();
}

void KnapsackPanel::CloseChoosedItem() { ClearCertainParentAllSingle<ItemView>(grid_choosedItem); }

void KnapsackPanel::Clear() {
  ui::PanelBase::Clear();
  ClearCertainParentAllSingle<KnapsackItemView>(trans_grid);
  viewList.clear();
  curShowType = cfg::ItemTagType::None;
  CloseChoosedItem();
  choosedItemView.Reset();
}

RUINCITY_PANEL(KnapsackPanel)

}  // namespace state
