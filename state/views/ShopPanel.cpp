/*
 * Runs the shop screen: stock lines in one grid, a cart in another, and a purchase of the whole
 * cart. A cell's count is a record made here, not the NPC's entry, so moving units between stock
 * and cart leaves the entry's remainNum alone. OnAddItem and OnDeItem keep the two sides in step
 * and end by repricing. The buy event and BrushShop rebuild the screen from the NPC's stock, which
 * also empties the cart.
 */
#include "state/views/ShopPanel.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "config/DataTable.h"
#include "config/enums/NPCIDType.h"
#include "config/ids/ItemIdType.h"
#include "config/readers/NpcCells.h"
#include "engine/LayoutBinder.h"
#include "state/EconomyCells.h"
#include "state/ItemManager.h"
#include "state/ShopManager.h"
#include "state/views/NoKuangItemView.h"
#include "state/views/ReadyToBuyShopItemView.h"
#include "state/views/ShopItemView.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace state {
namespace {

constexpr int32_t kCartMoney = int32_t(cfg::ItemIdType::Money);
constexpr int32_t kGeneralStore = int32_t(cfg::NPCIDType::Shop);

Ptr<ItemData> LineData(int32_t itemId, int64_t num) {
  auto data = Make<ItemData>();
  data->settingId = itemId;
  data->num = num;
  return data;
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  // Pins to the maximum on overflow, so a huge cart cannot wrap to a negative price.
  return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<int64_t>::max() : sum;
}

}  // namespace

void ShopPanel::Bind(engine::LayoutBinder& b) {
  ui::PanelBase::Bind(b);
  b.Required("grid", grid);
  b.Required("grid_readyToBuyShopItem", grid_readyToBuyShopItem);
  b.Required("grid_totalPrice", grid_totalPrice);
  b.Required("obj_shopLevel", obj_shopLevel);
  b.Required("img_shopExpBar", img_shopExpBar);
  b.Required("txt_shopLevel", txt_shopLevel);
  b.Required("txt_exp", txt_exp);
  b.Required("btn_close", btn_close);
  b.Required("btn_buyAll", btn_buyAll);
}

void ShopPanel::Init(const core::BoxedArray& args) {
  ui::PanelBase::Init(args);
  const Ptr<NPCData>* owner = core::ArgAt<Ptr<NPCData>>(args, 0);
  npc = owner ? *owner : nullptr;
  RegisterEvent(core::TheEventType::OnBuyItem, this, &ShopPanel::OnBuyItem);
  RegisterEvent(core::TheEventType::BrushShop, this, &ShopPanel::RefreshShow);
  addBtnListener(btn_close, [this] { ui::PanelManager::Instance().ClosePanel(this); });
  addBtnListener(btn_buyAll, [this] { BuyAll(); });
}

void ShopPanel::OnOpenIng() {
  ui::PanelBase::OnOpenIng();
  RefreshShow();
}

void ShopPanel::CloseLine(ui::SingleViewBase* view) {
  if (!view) return;
  // The handle is removed before the view is closed, since a handle to a closed view may no longer
  // match.
  std::erase_if(mySingleList, [&](const engine::Handle<ui::SingleViewBase>& h) { return h.Get() == view; });
  ui::PanelManager::Instance().CloseSingle(view);
}

void ShopPanel::ClearLists() {
  ClearCertainParentAllSingle<ShopItemView>(grid);
  ClearCertainParentAllSingle<ReadyToBuyShopItemView>(grid_readyToBuyShopItem);
  candidateShopItemViewList.clear();
  readyToBuyShopItemViewList.clear();
}

ShopItemView* ShopPanel::AddStockView(int32_t itemId, int64_t num, const Ptr<ShopItem>& entry) {
  auto* view = AddSingle<ShopItemView>(grid, {core::BoxedValue(LineData(itemId, num)), core::BoxedValue(entry),
                                              core::BoxedValue(npc), core::BoxedValue(this)});
  if (view) candidateShopItemViewList.emplace_back(view);
  return view;
}

void ShopPanel::RefreshShow() {
  // Empties the cart as well as the stock, which is then filled again from remainNum.
  ClearLists();
  if (npc) {
    for (const Ptr<ShopItem>& entry : npc->shopItemList)
      if (entry) AddStockView(entry->itemId, entry->remainNum, entry);
  }
  RefreshExpShow();
  RefreshPriceShow();
}

void ShopPanel::RefreshExpShow() {
  if (!npc || npc->settingId != kGeneralStore) return;
  obj_shopLevel->SetActive(true);
  const cfg::NPCSetting* row = npc->setting.Row();
  if (!row && cfg::DataTable::table) row = cfg::DataTable::table->TbNPC().GetOrDefault(npc->settingId);
  std::vector<int32_t> thresholds;
  if (row) thresholds = cells::ReadList(cfg::readers::ReadShopLevelThresholds(*row), "TbNPC", row->Id);
  // Stays 1 when curLevel has no threshold, such as level 3 with three entries, so the bar reads
  // full beyond the last one.
  float fill = 1;
  if (npc->curLevel >= 0 && size_t(npc->curLevel) < thresholds.size()) {
    // A threshold of 0 (or less) is reached by any experience: the bar shows full.
    const int32_t need = thresholds[size_t(npc->curLevel)];
    // With 50 experience and a threshold of 200 the bar is a quarter full; above 200 it is held at
    // 1.
    fill = need > 0 ? std::clamp(float(npc->curExp) / float(need), 0.f, 1.f) : 1.f;
  }
  img_shopExpBar->SetFillAmount(fill);
  ui::SetText(txt_shopLevel, ui::GetLanguageStr("VIP等级") + "：" + std::to_string(npc->curLevel));
  ui::SetText(txt_exp, ui::GetLanguageStr("经验值") + "：" + std::to_string(npc->curExp));
}

int64_t ShopPanel::CartTotal() const {
  int64_t total = 0;
  for (const auto& handle : readyToBuyShopItemViewList)
    if (const ReadyToBuyShopItemView* line = handle.Get()) total = SaturatingAdd(total, line->LineTotal());
  return total;
}

void ShopPanel::RefreshPriceShow() {
  ClearCertainParentAllSingle<NoKuangItemView>(grid_totalPrice);
  const int64_t total = CartTotal();
  if (total >= 1) AddSingle<NoKuangItemView>(grid_totalPrice, {core::BoxedValue(LineData(kCartMoney, total))});
}

ShopItemView* ShopPanel::FindStockView(int32_t itemId) const {
  for (const auto& handle : candidateShopItemViewList)
    if (ShopItemView* v = handle.Get(); v && v->data && v->data->settingId == itemId) return v;
  return nullptr;
}

ReadyToBuyShopItemView* ShopPanel::FindCartLine(int32_t itemId) const {
  for (const auto& handle : readyToBuyShopItemViewList)
    if (ReadyToBuyShopItemView* v = handle.Get(); v && v->data && v->data->settingId == itemId) return v;
  return nullptr;
}

void ShopPanel::OnAddItem(ShopItemView* view, int num, bool leftItem) {
  if (!view || !view->data || !view->shopItem || num < 1) return;
  const int32_t itemId = view->data->settingId;
  ReadyToBuyShopItemView* line = FindCartLine(itemId);
  // A stock cell is checked against the units it has left, a cart line's own plus button against
  // remainNum, since the stock cell may already be gone. With remainNum 12 and 5 in the cart, +10
  // would make 15 and is refused.
  if (leftItem) {
    if (view->data->num < num) {
      ui::PanelManager::Instance().OpenFloatWindow("物品不够");
      return;
    }
  } else if ((line ? line->data->num : 0) + num > view->shopItem->remainNum) {
    return;
  }
  if (line) {
    line->data->num += num;
    line->RefreshShow();
  } else {
    // The new line shares the stock line's ShopItem entry but gets its own count record.
    auto* added = AddSingle<ReadyToBuyShopItemView>(
        grid_readyToBuyShopItem, {core::BoxedValue(LineData(itemId, num)), core::BoxedValue(view->shopItem),
                                  core::BoxedValue(npc), core::BoxedValue(this)});
    if (added) readyToBuyShopItemViewList.emplace_back(added);
  }
  if (ShopItemView* stock = FindStockView(itemId)) {
    stock->data->num -= num;
    stock->RefreshShow();
    // A stock line emptied into the cart is removed; OnDeItem makes a new one when units come
    // back.
    if (stock->data->num <= 0) {
      std::erase_if(candidateShopItemViewList, [&](const auto& h) { return h.Get() == stock; });
      CloseLine(stock);
    }
  }
  RefreshPriceShow();
}

void ShopPanel::OnDeItem(ShopItemView* view, int num) {
  if (!view || !view->data || num < 1) return;
  const int32_t itemId = view->data->settingId;
  ReadyToBuyShopItemView* line = FindCartLine(itemId);
  // Taking 10 from a line of 7 does nothing rather than removing the 7.
  if (!line || line->data->num < num) return;
  // Kept in a local because the line may be closed below while AddStockView still needs the entry.
  const Ptr<ShopItem> entry = line->shopItem;
  line->data->num -= num;
  if (line->data->num <= 0) {
    std::erase_if(readyToBuyShopItemViewList, [&](const auto& h) { return h.Get() == line; });
    CloseLine(line);
  } else {
    line->RefreshShow();
  }
  if (ShopItemView* stock = FindStockView(itemId)) {
    stock->data->num += num;
    stock->RefreshShow();
  } else {
    // With no stock cell left, the new one starts with just the returned units.
    AddStockView(itemId, num, entry);
  }
  RefreshPriceShow();
}

void ShopPanel::BuyAll() {
  const int64_t total = CartTotal();
  // The money is checked against the whole cart's total first, so a short balance buys nothing
  // rather than part of the cart.
  if (!ItemManager::Instance().CheckIfItemEnough(kCartMoney, total)) {
    ui::PanelManager::Instance().OpenFloatWindow("钱不够");
    return;
  }
  // Handling the buy event clears the cart list, so entries and counts are copied out first and
  // the loop does not depend on views that a purchase may close.
  std::vector<std::pair<Ptr<ShopItem>, int64_t>> lines;
  for (const auto& handle : readyToBuyShopItemViewList)
    if (const ReadyToBuyShopItemView* line = handle.Get(); line && line->shopItem && line->data)
      lines.emplace_back(line->shopItem, line->data->num);
  const Ptr<NPCData> owner = npc;
  // OnBuyItem is given a 32-bit count, so a larger one is capped instead of wrapping.
  for (const auto& [entry, count] : lines)
    ShopManager::Instance().OnBuyItem(owner, entry,
                                      int32_t(std::min<int64_t>(count, std::numeric_limits<int32_t>::max())));
}

void ShopPanel::OnBuyItem(const core::BoxedArray& /*args*/) {
  RefreshExpShow();
  RefreshShow();
  RefreshPriceShow();
}

void ShopPanel::Clear() {
  ui::PanelBase::Clear();
  ClearLists();
  ClearCertainParentAllSingle<NoKuangItemView>(grid_totalPrice);
  // RefreshExpShow turns this on for the general store and returns early for other NPCs, so
  // without this line the level bar could stay visible for a later shop.
  obj_shopLevel->SetActive(false);
}

RUINCITY_PANEL(ShopPanel)

}  // namespace state
