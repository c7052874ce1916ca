#pragma once
// The knapsack: the account's item slots, which outlive runs. Money is item 10001, so every
// payment is a LoseItem and every income a GetItem.
#include <cstdint>
#include <string>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace state {

class ItemManager : public core::CommonInstance<ItemManager>, public AccountHolder {
  friend class core::CommonInstance<ItemManager>;
  ItemManager() = default;

 public:
  // Caches the account, drops slots whose id TbItem lacks (last to first) and rebuilds the id
  // lists.
  void Init() override;

  // Gives items: stacking rows go into the first slot of the id (capped at Limit), others into a
  // new slot. Returns the slot, or null when nothing was given: a count of 0 or less, an unknown
  // id, or a stack that would overflow. Posts GetItem with the slot.
  Ptr<ItemData> GetItem(int32_t settingId, int64_t num);
  // The item notice of a gain (num above 0) or loss of the item.
  static void ShowConsumeNotice(int32_t settingId, int64_t num);
  // GetItem, then an item notice when something was given.
  void GetItemWithTongZhiPanel(int32_t settingId, int64_t num);
  // Shows the award panel, then gives every entry in order.
  void GetItemWithAwardPanel(const List<Ptr<ItemData>>& items);
  // Removes the whole slot with that unique id; posts LoseItem, no log line.
  void LoseItem(uint64_t onlyId);
  // Takes num from the slot with that unique id only (the slot goes when it falls to 0 or
  // below); like the whole-slot form, no log line or bookkeeping. A count of 0 or less is
  // refused. Posts LoseItem with the slot.
  void LoseItem(uint64_t onlyId, int64_t num);
  // Takes num from the first slot of the id (the slot goes when it falls below 1; later slots of
  // the id are not touched). A count of 0 or less is refused. Posts LoseItem with the slot.
  void LoseItem(int32_t settingId, int64_t num);
  // Removes the whole slot with that unique id with the bookkeeping of the by-id form (event, log
  // line, the day's figures): the run start's sweep, which must take every slot of an id, not
  // only the first.
  void LoseWholeSlot(uint64_t onlyId);

  int64_t FindItemNum(int32_t id) const;
  Ptr<ItemData> FindItemBySettingId(int32_t id) const;
  Ptr<ItemData> FindItemByOnlyId(uint64_t onlyId) const;
  bool CheckIfHaveIdItem(int32_t id) const;
  // True for needNum <= 0; otherwise the first slot of the id holds at least needNum.
  bool CheckIfItemEnough(int32_t id, int64_t needNum) const;
  // Slots of the type and, unless rarity is 0, of that rarity, in knapsack order.
  List<Ptr<ItemData>> FindTypeItemList(int32_t type, int32_t rarity) const;

  // Uses an item from the knapsack by its kind.
  void UseItem(Ptr<ItemData> item);
  // Cuts a held fish into fish meat.
  void KillFish(Ptr<ItemData> fish);
  // The tooltip text of an item.
  std::string ItemDesStr(const ItemData& item) const;
  void RemoveDailyItem() {}

  List<int32_t> settingList;
  List<uint64_t> onlyIdList;

 private:
  const cfg::item::ItemSetting* RowOf(const ItemData& item) const;
  int FirstIndexOf(int32_t settingId) const;
  void RemoveAt(int index);
  // The bookkeeping of a loss by id: the day's balance, the log line, the money change.
  void RecordLoss(const ItemData& slot, int32_t settingId, int64_t num);
  std::string EffectList(const cfg::item::ItemSetting& row) const;
};

}  // namespace state
