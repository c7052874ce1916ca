/*
 * Sets prices, restocks the run's shops and carries out purchases and sales. The restock methods
 * pick TbShop rows and write entries with a count and a final price into the shop NPC's
 * shopItemList; OnBuyItem charges that stored price, and a level gained there calls BrushShop
 * again. BrushShop also redraws itemSellDiscountDic, the percentages that CalcSingleItemPrice
 * applies to sales, so these stay fixed between restocks. Rows or cells that can't be used are
 * reported and then skipped or replaced by a neutral value.
 */
#include "state/ShopManager.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "activities/ActivityManager.h"
#include "config/enums/ActivityIdType.h"
#include "config/enums/NPCIDType.h"
#include "config/enums/TalentIDType.h"
#include "config/ids/ItemIdType.h"
#include "config/ids/NpcIds.h"
#include "config/readers/CityReaders.h"
#include "config/readers/EconomyCells.h"
#include "config/readers/NpcCells.h"
#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "core/CommonUtil.h"
#include "core/EventCenter.h"
#include "core/RandomManager.h"
#include "core/Rounding.h"
#include "engine/Log.h"
#include "run/TalentManager.h"
#include "run/TaskManager.h"
#include "run/UpgradeManager.h"
#include "services/LimitADManager.h"
#include "state/EconomyCells.h"
#include "state/ItemManager.h"
#include "ui/PanelManager.h"
#include "world/DialogManager.h"
#include "world/NPCManager.h"

namespace state {

namespace {

using cfg::TalentIDType;
using core::Rounding::ToInt32;
using core::Rounding::TruncToInt64;

constexpr int32_t kShopMoney = static_cast<int32_t>(cfg::ItemIdType::Money);
constexpr int32_t kTalentFreeEntry = static_cast<int32_t>(TalentIDType::ChuZhongSheng);                     // 10034
constexpr int32_t kTalentHalfDiscount = static_cast<int32_t>(TalentIDType::DaXiaoZaiTianQiaoDiXiaZhangDa);  // 10007
constexpr int32_t kTalentExtraEntry = static_cast<int32_t>(TalentIDType::JingXiShangRen);                   // 10008
constexpr int32_t kTalentDoubleExp = static_cast<int32_t>(TalentIDType::QinHeLi);                           // 10041
constexpr int32_t kTalentTopLevel = static_cast<int32_t>(TalentIDType::ZhiZunVIP);                          // 10042
constexpr int32_t kTalentBigMarket = static_cast<int32_t>(TalentIDType::JiangHuRen);                        // 10043
constexpr int32_t kTalentSellBonus = static_cast<int32_t>(TalentIDType::BianFeiWeiBao);                     // 10046

// The black market's extra entry of talent 10008.
constexpr int32_t kExtraEntryItem = static_cast<int32_t>(cfg::ItemIdType::YingTongHuo);
// Days over which the black market's price factor moves from c to d.
constexpr float kPriceRiseDays = 30.0f;

const cfg::Tables* T() { return AccountHolder::Tables(); }

const cfg::item::ItemSetting* ItemRow(int32_t id) { return T() ? T()->TbItem().GetOrDefault(id) : nullptr; }

// The slot's row, linked into the record when the link is missing.
const cfg::item::ItemSetting* SlotRow(ItemData& data) {
  if (data.itemSetting.HasRow()) return data.itemSetting.Row();
  const auto* row = ItemRow(data.settingId);
  if (row) data.itemSetting.Set(*row);
  return row;
}

// Works like SlotRow for an NPC record: the first successful lookup stores the link in the record,
// and later calls read it from there.
const cfg::NPCSetting* NpcRow(NPCData& npc) {
  if (npc.setting.HasRow()) return npc.setting.Row();
  const auto* row = T() ? T()->TbNPC().GetOrDefault(npc.settingId) : nullptr;
  if (row) npc.setting.Set(*row);
  return row;
}

bool HaveTalent(int32_t id) { return run::TalentManager::Instance().CheckIfHaveTalent(id); }

// A null row makes both readers below return 0, which is neutral where they are used: a price
// factor of 1 + 0 * 0.01, or a chance that no draw from 0 to 99 falls below.
const cfg::TalentSetting* TalentRow(int32_t id) {
  const auto* row = T() ? T()->TbTalent().GetOrDefault(id) : nullptr;
  if (!row) cells::ReportBadRowOnce("TbTalent", id, "the talent has no row; its Param1 reads 0");
  return row;
}
float TalentNumber(int32_t id) {
  const auto* row = TalentRow(id);
  return row ? cells::Number(row->Param1) : 0.0f;
}
int64_t TalentInteger(int32_t id) {
  const auto* row = TalentRow(id);
  return row ? cells::Integer(row->Param1) : 0;
}

// The row of a running city activity; null while it does not run or when its row is missing.
const cfg::ActivitySetting* RunningActivity(cfg::ActivityIdType type) {
  const auto id = static_cast<int32_t>(type);
  auto activity = activities::ActivityManager::Instance().CheckIfHaveActivity(id);
  if (!activity) return nullptr;
  // The link held by the activity record comes first; the table is asked when the record has none.
  const auto* row =
      activity->setting.HasRow() ? activity->setting.Row() : (T() ? T()->TbActivity().GetOrDefault(id) : nullptr);
  if (!row) cells::ReportBadRowOnce("TbActivity", id, "a running activity has no row; it changes no price");
  return row;
}

// The run record of a shop NPC; null (reported once) when the run has none.
Ptr<NPCData> ShopNpc(cfg::NPCIDType type) {
  const auto id = static_cast<int32_t>(type);
  auto npc = world::NPCManager::Instance().FindNPCData(id);
  if (!npc) cells::ReportBadRowOnce("TbNPC", id, "the run has no record of this shop NPC; its restock is skipped");
  return npc;
}

// A shop row that can be stocked: its stock cell reads and its item exists.
struct StockRow {
  // Both pointers lead into the loaded tables and are not owned. Stockable fills them and returns
  // nothing when the item is missing, so the restocks dereference them without a test.
  const cfg::ShopSetting* row = nullptr;
  const cfg::item::ItemSetting* item = nullptr;
  cfg::readers::IntRange num;
};

std::optional<StockRow> Stockable(const cfg::ShopSetting& row) {
  auto num = cells::Read(cfg::readers::ReadShopStock(row), "TbShop", row.Id);
  if (!num) return std::nullopt;
  // A shop row carries the id of the item it sells, so the same number finds the TbItem row.
  const auto* item = ItemRow(row.Id);
  if (!item) {
    cells::ReportBadRowOnce("TbShop", row.Id, "id: no TbItem row; the row is not stocked");
    return std::nullopt;
  }
  return StockRow{&row, item, *num};
}

// The Npcid cell; nothing (reported once) when it does not read.
std::optional<std::optional<int32_t>> ShopOf(const cfg::ShopSetting& row) {
  // Two layers: an empty outer value means the cell did not read, an empty inner one that the row
  // carries no NPC id. BrushShop takes rows with an empty inner value, BrushDuYaShop those with
  // its own NPC's id.
  return cells::Read(cfg::readers::ReadShopNpc(row), "TbShop", row.Id);
}

// Both bounds can be drawn: Next leaves out its upper limit, hence the + 1, and a range of 2 to 5
// yields 2, 3, 4 or 5. When min is not below max, min is the answer and no draw is made.
int32_t DrawStock(const cfg::readers::IntRange& num) {
  return num.min < num.max ? core::RandomManager::Next(num.min, num.max + 1) : num.min;
}

// Moves candidates drawn by Weight, without repeats, to `list` until it holds `target` rows.
// Stops early when no candidate left has a positive weight (reported once for the shop).
void DrawByWeight(std::vector<StockRow>& list, std::vector<StockRow> candidates, std::size_t target, int32_t npcId) {
  // Rows already in the list count towards the target, so must-appear rows reduce what is drawn,
  // and a list at or past the target is left as it is.
  while (list.size() < target) {
    std::vector<int32_t> weights;
    bool any = false;
    for (const auto& c : candidates) {
      weights.push_back(c.row->Weight);
      any = any || c.row->Weight > 0;
    }
    // This also catches an empty candidate list, so GetIndexByWeight is not called without a
    // positive weight to choose from.
    if (!any) {
      cells::ReportBadRowOnce("TbNPC", npcId,
                              "TbShop has too few rows with a weight to fill this shop; it lists " +
                                  std::to_string(list.size()) + " of " + std::to_string(target));
      return;
    }
    const auto at = static_cast<std::size_t>(core::CommonUtil::GetIndexByWeight(weights));
    list.push_back(candidates[at]);
    // The erase is what prevents repeats. It follows the copy into the list, and the weights are
    // rebuilt on the next pass so that their indexes match the shortened candidates.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

// The general store's slots at its level: entry curLevel of Param2, the last one past its end.
int64_t SlotCount(const cfg::NPCSetting& row, int32_t level) {
  auto read = cfg::readers::ReadShopSlots(row);
  std::vector<int32_t> slots;
  if (read) {
    slots = *read;
  } else {
    cells::ReportBadRowOnce("TbNPC", row.Id, read.error());
    // When the strict reader refuses the cell, a plain list of integers is still accepted, so the
    // store keeps its slot counts if the cell can be read that way.
    if (auto plain = cfg::readers::ReadIntList(row.Param2)) slots = *plain;
  }
  if (slots.empty()) return 0;
  // The level is a zero-based index: with counts 4, 6 and 8, level 1 gives 6, while level 3 or a
  // negative level gives 8. The empty list has returned above, so back() has an element.
  if (level < 0 || static_cast<std::size_t>(level) >= slots.size()) {
    cells::ReportBadRowOnce("TbNPC", row.Id,
                            "param2: no slot count for shop level " + std::to_string(level) + "; the last one counts");
    return slots.back();
  }
  return slots[static_cast<std::size_t>(level)];
}

// The length of this list is the highest shop level: OnBuyItem grants level i + 1 at threshold i.
// A null row gives an empty list and so a top level of 0.
std::vector<int32_t> LevelThresholds(const cfg::NPCSetting* row) {
  if (!row) return {};
  return cells::ReadList(cfg::readers::ReadShopLevelThresholds(*row), "TbNPC", row->Id);
}

// Values out of range stick at the nearest bound instead of wrapping; OnBuyItem relies on this for
// the NPC's running totals.
int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void ShopManager::Init() {
  CommonInstance::Init();
  CacheAccount();
  // Created only where the account has none, so data that came with a loaded account stays.
  if (gameInfo && !gameInfo->AllDailyFuLiShopData) gameInfo->AllDailyFuLiShopData = Make<AllDailyFuLiShopData>();
}

// ---- prices

int32_t ShopManager::BaseBuyPrice(int32_t price) {
  // The perk takes the markup off again, working on the already converted integer: a list price of
  // 100 becomes about 120, and about 100 with the perk.
  const int32_t base = ToInt32(static_cast<float>(price) * 1.2f);
  if (!services::LimitADManager::HavePerk(services::LimitADManager::limitAD_buyItemPrice)) return base;
  return ToInt32(static_cast<float>(base) / 1.2f);
}

int32_t ShopManager::BuyPrice(const cfg::item::ItemSetting& row) const {
  const int32_t base = BaseBuyPrice(static_cast<int32_t>(row.Price));
  const auto* activity = RunningActivity(cfg::ActivityIdType::ShopDiscount);
  if (!activity) return base;
  auto percent = cells::Read(cfg::readers::ReadShopDiscountPercent(*activity), "TbActivity", activity->Id);
  if (!percent) return base;
  // The cell holds the percentage taken off, applied after markup and perk: 20 turns a base of 120
  // into about 96. An activity whose cell can't be read leaves the base price.
  return ToInt32((1.0f - *percent * 0.01f) * static_cast<float>(base));
}

// A flat amount of money, not a percentage; StockedPrice subtracts it after the factors above.
// Without an account it is 0.
int32_t ShopManager::BuyPriceUltraDe() const {
  return gameInfo ? ClampToInt32(run::UpgradeValue(*gameInfo, cfg::UpgradeType::BuyItemUltraDe)) : 0;
}

int32_t ShopManager::ItemBasePrice(int32_t price) {
  // Each step converts to an integer before the next, so merging the factors would change prices.
  // A list price of 100 goes to about 80, then to about 67; the perk multiplies that result by 1.2
  // and ends near 80.
  const int32_t base = ToInt32(static_cast<float>(ToInt32(static_cast<float>(price) * 0.8f)) / 1.2f);
  if (!services::LimitADManager::HavePerk(services::LimitADManager::limitAD_sellItemPrice)) return base;
  return ToInt32(static_cast<float>(base) * 1.2f);
}

int32_t ShopManager::SellPriceUltraAdd() const {
  return gameInfo ? ClampToInt32(run::UpgradeValue(*gameInfo, cfg::UpgradeType::SellItemUltraAdd)) : 0;
}

int64_t ShopManager::StockedPrice(const cfg::item::ItemSetting& row) const {
  // The floor of 1 keeps a large flat reduction from making the price zero or negative: 12 less 20
  // is stored as 1. The talent's free entry is set to 0 later in BrushShop, past this floor.
  return std::max<int64_t>(int64_t{BuyPrice(row)} - BuyPriceUltraDe(), 1);
}

Ptr<ItemData> ShopManager::SlotFor(const ItemData& entry, int64_t claimed) const {
  const auto& items = ItemManager::Instance();
  // The entry is matched by onlyId, so it may be a separate record asking for fewer units than the
  // slot holds. Claimed units count as gone: a slot of 10 with 7 claimed still satisfies a request
  // for 3, but not for 4.
  auto slot = items.FindItemByOnlyId(entry.onlyId);
  if (!slot || slot->settingId != entry.settingId || entry.num < 1 || slot->num - claimed < entry.num) return nullptr;
  // A stacking item is taken from the first slot of its id, so only that slot can be sold.
  const auto* row = ItemRow(entry.settingId);
  if (!row || (!cells::Blank(row->OverLay) && items.FindItemBySettingId(entry.settingId) != slot)) return nullptr;
  return slot;
}

// The order of steps fixes the result: unit price, fish weight, flat upgrade, count, talent
// percentage, then the item's drawn percentage. An entry that SlotFor can't match is worth 0. With
// calcTotal false the price is for one unit, whatever data.num says.
int64_t ShopManager::CalcSingleItemPrice(ItemData& data, bool calcTotal) const {
  int64_t value = 0;
  const auto* row = SlotRow(data);
  if (row && SlotFor(data)) {
    const int64_t n = calcTotal ? static_cast<int32_t>(data.num) : 1;
    const auto price = static_cast<int32_t>(row->Price);
    int32_t unit = ItemBasePrice(price);
    // A fish is priced by its weight relative to the list price: at price 100, a fishWeight of 200
    // doubles the unit price and 50 halves it.
    if (row->Type == cfg::ItemType::Fish)
      unit = ToInt32(data.fishWeight / static_cast<float>(price) * static_cast<float>(unit));
    // The upgrade counts per unit, inside the multiplication: 3 units at 67 with an upgrade of 5
    // give 3 * 72 = 216.
    value = n * (int64_t{unit} + SellPriceUltraAdd());
  }
  // Param1 is a percentage on top: 10 turns 200 into 220. OnTalentFunction is called by OnSellItem
  // and not here, so merely asking for a price does not trigger it.
  if (HaveTalent(kTalentSellBonus))
    value = ToInt32((1.0f + TalentNumber(kTalentSellBonus) * 0.01f) * static_cast<float>(value));
  // A stored 100 is neutral, 120 gives a factor of 1.2 and 80 gives 0.8. An item without a stored
  // percentage, such as one BrushShop has not drawn for, keeps the factor 1.
  float factor = 1.0f;
  if (const auto* q = Run() ? Run()->itemSellDiscountDic.get(data.settingId) : nullptr)
    factor = static_cast<float>(*q - 100) * 0.01f + 1.0f;
  return ToInt32(factor * static_cast<float>(value));
}

// Each entry is converted to an integer on its own and then added, and null entries are passed
// over. Entries are checked separately, with nothing claimed, so a list that names one slot
// several times has to be filtered first, as OnSellItem does.
int64_t ShopManager::CalcItemPrice(const List<Ptr<ItemData>>& list) const {
  int64_t sum = 0;
  for (const auto& entry : list)
    if (entry) sum += CalcSingleItemPrice(*entry, true);
  return sum;
}

// ---- restocks

void ShopManager::BrushShop() {
  // Two parts: new sale percentages for items with a positive price, then the general store's
  // stock. A missing shop record or row skips the second part, yet the event is still posted;
  // without a run or tables nothing happens at all.
  auto* run = Run();
  if (!run || !T()) return;

  const bool bond = world::NPCManager::Instance().CheckIfHaveBeiDong(NPCHaoGanBeiDongType::ZhaoXiaoHua1);
  int32_t bonus = 0;
  if (const auto* activity = RunningActivity(cfg::ActivityIdType::SellDiscount))
    bonus = cells::Read(cfg::readers::ReadSellBonusPoints(*activity), "TbActivity", activity->Id).value_or(0);
  run->itemSellDiscountDic.clear();
  for (const auto* item : T()->TbItem().DataList()) {
    if (item->Price <= 0) continue;
    // Gives 80 to 120, or 40 to 160 with the bond; both ranges are centred on 100. The activity's
    // bonus is added in points afterwards, so a draw of 95 with a bonus of 10 is stored as 105.
    int32_t q = core::RandomManager::Next(80, 121);
    if (bond) q = core::RandomManager::Next(40, 161);
    run->itemSellDiscountDic[item->Id] = q + bonus;
  }

  auto npc = ShopNpc(cfg::NPCIDType::Shop);
  const auto* npcRow = npc ? NpcRow(*npc) : nullptr;
  if (npc && !npcRow) cells::ReportBadRowOnce("TbNPC", npc->settingId, "the general store has no row; no restock");
  if (npc && npcRow) {
    const int32_t level = npc->curLevel;
    const int64_t slots = SlotCount(*npcRow, level);
    npc->shopItemList.clear();

    std::vector<StockRow> must;
    std::vector<StockRow> candidates;
    const auto& items = ItemManager::Instance();
    for (const auto* row : T()->TbShop().DataList()) {
      auto shop = ShopOf(*row);
      if (!shop || shop->has_value()) continue;
      // A MustAppear row bypasses the OnlyOnce test and the group draw. The continue stands
      // outside the inner test so that an unstockable row does not end up among the candidates.
      // Below its unlock level the row falls through, and the level test further down drops it.
      if (row->MustAppear && level >= row->LevelUnlock) {
        if (auto s = Stockable(*row)) must.push_back(*s);
        continue;
      }
      if ((row->OnlyOnce && items.CheckIfHaveIdItem(row->Id)) || level < row->LevelUnlock) continue;
      if (auto s = Stockable(*row)) candidates.push_back(*s);
    }

    // Groups by TypeGroup in order of first appearance, rows shuffled inside by sort keys.
    std::vector<int32_t> keys;
    // Runs parallel to keys: groups[i] holds the rows whose TypeGroup is keys[i].
    std::vector<std::vector<StockRow>> groups;
    for (const auto& c : candidates) {
      auto at = std::find(keys.begin(), keys.end(), c.row->TypeGroup);
      if (at == keys.end()) {
        keys.push_back(c.row->TypeGroup);
        groups.emplace_back();
        // The push_back may have moved the storage of keys and invalidated the iterator, so it is
        // set anew to the element just added.
        at = keys.end() - 1;
      }
      groups[static_cast<std::size_t>(at - keys.begin())].push_back(c);
    }
    for (auto& group : groups) {
      // The pairs hold copies of the rows, so the group can be overwritten in place afterwards.
      // Equal keys keep table order through the stable sort, and the comparison looks at the key
      // alone.
      std::vector<std::pair<int, StockRow>> keyed;
      for (const auto& r : group) keyed.emplace_back(core::RandomManager::Next(0, std::numeric_limits<int>::max()), r);
      std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (std::size_t i = 0; i < group.size(); ++i) group[i] = keyed[i].second;
    }

    std::vector<StockRow> stock = must;
    // Must-appear rows take their slots first. If they fill or exceed the count, free is zero or
    // negative and no group is drawn from, but all of them are still listed.
    const int64_t free = slots - static_cast<int64_t>(must.size());
    if (!groups.empty() && free > 0) {
      const auto count = static_cast<int64_t>(groups.size());
      // Slots are spread evenly, with the remainder going to the first groups: 10 free slots over
      // 3 groups give 4, 3 and 3. A group with fewer rows than its share gives what it has and the
      // rest is not passed on, so the store can list fewer entries than it has slots.
      const int64_t each = free / count;
      int64_t extra = free % count;
      for (const auto& group : groups) {
        int64_t take = each;
        if (extra > 0) {
          ++take;
          --extra;
        }
        take = std::min<int64_t>(take, static_cast<int64_t>(group.size()));
        stock.insert(stock.end(), group.begin(), group.begin() + take);
      }
    }
    for (const auto& s : stock) {
      auto entry = Make<ShopItem>();
      entry->itemId = s.row->Id;
      entry->remainNum = DrawStock(s.num);
      entry->price = StockedPrice(*s.item);
      npc->shopItemList.push_back(entry);
    }

    if (HaveTalent(kTalentFreeEntry)) {
      // Param1 is a chance in percent: at 30, the draws 0 to 29 succeed. One entry picked at
      // random then costs 0, and OnBuyItem takes no money for it.
      if (core::RandomManager::Next(0, 100) < TalentInteger(kTalentFreeEntry)) {
        auto& list = npc->shopItemList;
        if (list.empty()) {
          cells::ReportBadRowOnce("TbNPC", npc->settingId, "talent 10034 found no stock to make free");
        } else {
          list[static_cast<std::size_t>(core::RandomManager::Next(0, static_cast<int>(list.size())))]->price = 0;
        }
      }
      run::TalentManager::Instance().OnTalentFunction(kTalentFreeEntry);
    }
  }
  core::EventCenter::Broadcast(core::TheEventType::BrushShop);
}

// Simpler than BrushShop: shop level, OnlyOnce and TypeGroup play no part. Must-appear rows come
// first and weighted draws fill the list up to kKarlShopEntries.
void ShopManager::BrushDuYaShop() {
  if (!Run() || !T()) return;
  if (auto npc = ShopNpc(cfg::NPCIDType::Karl)) {
    npc->shopItemList.clear();
    std::vector<StockRow> must;
    std::vector<StockRow> candidates;
    for (const auto* row : T()->TbShop().DataList()) {
      auto shop = ShopOf(*row);
      // The order of the tests matters: the double dereference is valid only once both layers are
      // known to hold a value.
      if (!shop || !shop->has_value() || **shop != npc->settingId) continue;
      auto s = Stockable(*row);
      if (!s) continue;
      (row->MustAppear ? must : candidates).push_back(*s);
    }
    DrawByWeight(must, std::move(candidates), cfg::ids::kKarlShopEntries, npc->settingId);
    for (const auto& s : must) {
      auto entry = Make<ShopItem>();
      entry->itemId = s.row->Id;
      entry->remainNum = DrawStock(s.num);
      entry->price = StockedPrice(*s.item);
      npc->shopItemList.push_back(entry);
    }
  }
  core::EventCenter::Broadcast(core::TheEventType::BrushShop);
}

// Draws from the whole of TbShop, whichever NPC a row names, then applies discounts and a factor
// that depends on the day. Unlike the two restocks above, it does not post BrushShop.
void ShopManager::BrushHeiShiShop() {
  auto* run = Run();
  if (!run || !T()) return;
  auto npc = ShopNpc(cfg::NPCIDType::HeiShiShangRen);
  if (!npc) return;
  npc->shopItemList.clear();
  auto& talents = run::TalentManager::Instance();

  std::size_t size = cfg::ids::kBlackMarketEntries;
  if (HaveTalent(kTalentBigMarket)) {
    size = cfg::ids::kBlackMarketEntriesWithTalent;
    talents.OnTalentFunction(kTalentBigMarket);
  }
  std::vector<StockRow> list;
  std::vector<StockRow> candidates;
  for (const auto* row : T()->TbShop().DataList()) {
    auto s = Stockable(*row);
    if (!s) continue;
    (row->MustAppear ? list : candidates).push_back(*s);
  }
  DrawByWeight(list, std::move(candidates), size, npc->settingId);

  // The factors stay at 1 when the row is missing or its cell does not read, which makes rise 1 on
  // any day.
  int32_t c = 1;
  int32_t d = 1;
  const auto* npcRow = NpcRow(*npc);
  if (!npcRow) {
    cells::ReportBadRowOnce("TbNPC", npc->settingId, "the black market has no row; prices at factors 1 and 1");
  } else if (auto factors = cells::Read(cfg::readers::ReadBlackMarketPriceFactors(*npcRow), "TbNPC", npcRow->Id)) {
    c = factors->min;
    d = factors->max;
  }

  // The first half by index gets the discounts, so this shuffle decides who they go to; without it
  // the must-appear rows at the front would be favoured. With 7 entries, 3 are discounted.
  core::CommonUtil::Shuffle(list);
  const std::size_t discounted = list.size() / 2;
  const float t = std::clamp(static_cast<float>(run->day) / kPriceRiseDays, 0.0f, 1.0f);
  // A straight line from c to d: with factors 1 and 3, day 15 gives t = 0.5 and a rise of 2, and
  // from day 30 on it stays at 3.
  const float rise = static_cast<float>(c) + static_cast<float>(d - c) * t;
  const bool half = HaveTalent(kTalentHalfDiscount);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& s = list[i];
    auto entry = Make<ShopItem>();
    entry->itemId = s.row->Id;
    entry->discount = 10.0f;
    if (i < discounted) {
      // Discounts are in tenths of the price, so 10 is the full price. The draw of 30 to 98 gives
      // 3.0 to 9.8, and the talent halves it for the first entry alone: a draw of 60 means 3
      // instead of 6.
      const int r = core::RandomManager::Next(30, 99);
      entry->discount = static_cast<float>(r) * 0.1f;
      if (i == 0 && half) {
        entry->discount = 0.5f * static_cast<float>(r) * 0.1f;
        talents.OnTalentFunction(kTalentHalfDiscount);
      }
    }
    // The 0.1 turns tenths into a fraction: a stocked price of 200 at discount 5 and rise 2 comes
    // to 200. What follows the decimal point is cut off, so 7 at discount 5 and rise 1 is stored
    // as 3.
    entry->price = TruncToInt64(entry->discount * static_cast<float>(StockedPrice(*s.item)) * 0.1f * rise);
    entry->remainNum = DrawStock(s.num);
    npc->shopItemList.push_back(entry);
  }

  // Added after the loop, so this entry comes on top of the size and its price of 1 is touched by
  // neither discount nor rise. The chance is drawn only when the talent is held.
  if (HaveTalent(kTalentExtraEntry) && core::RandomManager::Next(0, 100) < TalentInteger(kTalentExtraEntry)) {
    auto entry = Make<ShopItem>();
    entry->itemId = kExtraEntryItem;
    entry->remainNum = 1;
    entry->price = 1;
    entry->discount = 1.0f;
    npc->shopItemList.push_back(entry);
    talents.OnTalentFunction(kTalentExtraEntry);
  }
}

// ---- purchase and sale

void ShopManager::OnBuyItem(Ptr<NPCData> npc, Ptr<ShopItem> entry, int32_t num) {
  // Every refusal comes before the first change, so a refused purchase leaves stock, money and the
  // NPC's figures as they were.
  if (!npc || !entry) {
    engine::log::Error("OnBuyItem: no shop NPC or stock entry");
    return;
  }
  if (num < 1) {
    engine::log::Error("OnBuyItem: refused count {} of item {}", num, entry->itemId);
    return;
  }
  auto& panels = ui::PanelManager::Instance();
  if (entry->remainNum < num) {
    panels.OpenFloatWindow("已售罄");
    return;
  }
  const auto* row = ItemRow(entry->itemId);
  if (!row) {
    cells::ReportBadRowOnce("TbItem", entry->itemId, "a stock entry names an item without a row; it cannot be bought");
    return;
  }
  int64_t cost = 0;
  auto& items = ItemManager::Instance();
  // A product too large for 64 bits is treated as unaffordable, and the short circuit keeps the
  // wrapped value away from the money check.
  if (__builtin_mul_overflow(entry->price, int64_t{num}, &cost) || !items.CheckIfItemEnough(kShopMoney, cost)) {
    panels.OpenFloatWindow("钱不够");
    return;
  }

  entry->remainNum -= num;
  if (cost > 0) items.LoseItem(kShopMoney, cost);
  // One OverLay value hands over the whole count in a single call; with the others, buying 3 makes
  // three GetItem calls of one unit each.
  if (row->OverLay == cfg::ids::kOverLayOneReceipt) {
    items.GetItem(entry->itemId, num);
  } else {
    for (int32_t i = 0; i < num; ++i) items.GetItem(entry->itemId, 1);
  }
  panels.OpenFloatWindow("购买成功");

  auto& talents = run::TalentManager::Instance();
  // Experience equals the money spent, or twice that with the talent: a cost of 500 adds 500 or
  // 1000. The money total below always grows by the plain cost.
  int64_t exp = ClampToInt32(cost);
  if (HaveTalent(kTalentDoubleExp)) {
    exp = 2 * cost;
    talents.OnTalentFunction(kTalentDoubleExp);
  }
  npc->curExp = ClampToInt32(int64_t{npc->curExp} + exp);
  npc->totalXiaoFeiMoneyNum = ClampToInt32(int64_t{npc->totalXiaoFeiMoneyNum} + cost);

  const auto* npcRow = NpcRow(*npc);
  const auto thresholds = LevelThresholds(npcRow);
  const auto top = static_cast<int32_t>(thresholds.size());
  int32_t level = 0;
  if (HaveTalent(kTalentTopLevel)) {
    level = top;
    talents.OnTalentFunction(kTalentTopLevel);
  } else {
    // The last threshold reached decides: with 100, 500 and 1000, a curExp of 600 gives level 2.
    // The talent skips this and goes straight to the top level.
    for (int32_t i = 0; i < top; ++i)
      if (thresholds[static_cast<std::size_t>(i)] <= npc->curExp) level = i + 1;
  }

  // entry is this call's own Ptr and not a reference into the list, so removing the sold-out
  // element does not disturb its use in the lines below.
  if (entry->remainNum <= 0) std::erase(npc->shopItemList, entry);
  run::TaskManager::Instance().GetAchievement(cfg::TaskType::BuyCertainItemNum,
                                              std::to_string(entry->itemId) + "|" + std::to_string(num));
  core::EventCenter::Broadcast(core::TheEventType::OnBuyItem, {core::BoxedValue(entry)});

  if (level > npc->curLevel) {
    // Stored before BrushShop runs, because the restock reads the general store's curLevel for its
    // slot count and unlocks.
    npc->curLevel = level;
    auto lines = npcRow ? cfg::readers::ReadTextList(npcRow->Param3, true) : std::vector<std::string>{};
    if (!lines.empty()) {
      world::DialogManager::Instance().CreatePangBai(
          lines[static_cast<std::size_t>(core::RandomManager::Next(0, static_cast<int>(lines.size())))]);
    }
    BrushShop();
    if (npc->curLevel >= top) run::TaskManager::Instance().GetAchievement(cfg::TaskType::CaiGouKuang, "");
  }
  if (auto* audio = core::AuditionManager::Instance()) audio->PlayVoice(core::AudioClipType::BuyItem);
}

// Sells what can be matched: null entries are ignored, unmatched ones are logged and left out, and
// if none remains there is no payment, task progress or event.
void ShopManager::OnSellItem(const List<Ptr<ItemData>>& list) {
  // Units already taken from each slot by earlier entries of the list.
  std::map<uint64_t, int64_t> claimed;
  List<Ptr<ItemData>> sold;
  for (const auto& entry : list) {
    // Claims stop one slot from being sold twice: with 10 units listed as 6 and 6, the first entry
    // claims 6 and the second finds 4 left and is refused. A slot seen for the first time starts
    // at 0 claimed.
    if (entry && SlotFor(*entry, claimed[entry->onlyId])) {
      claimed[entry->onlyId] += entry->num;
      sold.push_back(entry);
    } else if (entry) {
      engine::log::Error("OnSellItem: slot {} does not hold {} of item {}; it is not sold", entry->onlyId, entry->num,
                         entry->settingId);
    }
  }
  if (sold.empty()) return;

  // Priced before anything is removed: CalcSingleItemPrice gives 0 for an entry whose slot no
  // longer holds the units.
  const int64_t money = CalcItemPrice(sold);
  if (HaveTalent(kTalentSellBonus)) run::TalentManager::Instance().OnTalentFunction(kTalentSellBonus);
  auto& items = ItemManager::Instance();
  int64_t count = 0;
  for (auto it = sold.rbegin(); it != sold.rend(); ++it) {
    const auto& entry = **it;
    count += static_cast<int32_t>(entry.num);
    const auto* row = SlotRow(**it);
    // Items with a blank OverLay are removed from their exact slot by onlyId, the others by item
    // id. For the latter SlotFor has already made sure that the entry's slot is the first of its
    // id.
    if (row && cells::Blank(row->OverLay))
      items.LoseItem(entry.onlyId, entry.num);
    else
      items.LoseItem(entry.settingId, entry.num);
  }
  if (money > 0) items.GetItemWithTongZhiPanel(kShopMoney, money);
  if (auto* audio = core::AuditionManager::Instance()) audio->PlayVoice(core::AudioClipType::GetMoney);
  // The count is the sum of units over all sold entries, not the number of entries: 3 of one item
  // and 2 of another report 5.
  run::TaskManager::Instance().GetAchievement(cfg::TaskType::SellItemNum, std::to_string(count));
  core::EventCenter::Broadcast(core::TheEventType::SellItem);
}

}  // namespace state
