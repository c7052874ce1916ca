/*
 * Adds, removes, looks up and counts down the buffs of the current run, stored in buffDic by buff
 * id. AddBuff and RemoveBuff change the dictionary, then refresh the property limits and
 * broadcast, so other changes should go through them. UseMedicine and OnEndDay both end buffs by
 * calling RemoveBuff. Init must cache the account first: without a run, these operations do
 * nothing or return empty results.
 */
#include "state/BuffManager.h"

#include "child/AdoptionManager.h"
#include "config/DataTable.h"
#include "config/ids/BuffIdType.h"
#include "config/readers/ItemParams.h"
#include "core/EventCenter.h"
#include "engine/Log.h"
#include "state/EconomyCells.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "state/RoleManager.h"

namespace state {

void BuffManager::Init() {
  CommonInstance::Init();
  CacheAccount();
  auto* run = Run();
  if (!run || !cfg::DataTable::table) return;
  // Buffs whose row is gone are reported but stay in the run; RowOf then gives null for them
  // unless they are still linked to a row.
  for (auto& [id, buff] : run->buffDic)
    if (buff && !cfg::DataTable::table->TbBuff().GetOrDefault(buff->id))
      cells::ReportBadRowOnce("TbBuff", buff->id, "active buff has no row");
}

// Prefers the row linked to the buff and falls back to a table search by id. Callers must handle
// null.
const cfg::BuffSetting* BuffManager::RowOf(const BuffData& buff) const {
  if (buff.setting.HasRow()) return buff.setting.Row();
  return cfg::DataTable::table ? cfg::DataTable::table->TbBuff().GetOrDefault(buff.id) : nullptr;
}

void BuffManager::AddBuff(int32_t buffId, const std::string& /*theParam*/) {
  auto* run = Run();
  // A buff already held is left as it is: adding it again neither extends it nor broadcasts.
  if (!run || run->buffDic.contains(buffId)) return;
  const cfg::BuffSetting* row = cfg::DataTable::table ? cfg::DataTable::table->TbBuff().GetOrDefault(buffId) : nullptr;
  if (!row) {
    engine::log::Error("AddBuff: no buff row {}", buffId);
    return;
  }
  auto buff = Make<BuffData>();
  buff->id = buffId;
  buff->setting.Set(*row);
  run->buffDic.emplace(buffId, buff);
  // Comes after the insert, so whatever the refresh or a listener reads from buffDic already
  // includes the new buff.
  PropertyManager::Instance().RefreshProLimit();
  core::EventCenter::Broadcast(core::TheEventType::OnAddBuff);
}

void BuffManager::RemoveBuff(int32_t buffId) {
  auto* run = Run();
  // erase returns 0 for an id not held, so removing an absent buff causes no refresh and no event.
  if (!run || !run->buffDic.erase(buffId)) return;
  PropertyManager::Instance().RefreshProLimit();
  core::EventCenter::Broadcast(core::TheEventType::OnRemoveBuff);
}

Ptr<BuffData> BuffManager::FindIdBuff(int32_t buffId) const {
  auto* run = Run();
  if (!run) return nullptr;
  const auto* found = run->buffDic.get(buffId);
  return found ? *found : nullptr;
}

List<Ptr<BuffData>> BuffManager::FindBadBuffList() const {
  List<Ptr<BuffData>> out;
  auto* run = Run();
  if (!run) return out;
  for (const auto& [id, buff] : run->buffDic) {
    const auto* row = buff ? RowOf(*buff) : nullptr;
    // A buff without a row cannot be judged and is left out.
    if (row && row->Bad) out.push_back(buff);
  }
  return out;
}

void BuffManager::UseMedicine(Ptr<ItemData> item) {
  if (!item) return;
  auto& items = ItemManager::Instance();
  if (!items.CheckIfHaveIdItem(item->settingId)) return;
  const cfg::item::ItemSetting* row = item->itemSetting.Row();
  if (!row && cfg::DataTable::table) row = cfg::DataTable::table->TbItem().GetOrDefault(item->settingId);
  if (!row) {
    engine::log::Error("UseMedicine: item {} has no row", item->settingId);
    return;
  }
  // The cures are read before the item is taken. The item is used up even if the player has none
  // of the buffs listed, as RemoveBuff ignores those.
  auto cures = cells::ReadList(cfg::readers::ReadRemovedBuffs(*row), "TbItem", row->Id);
  items.LoseItem(row->Id, 1);
  for (int32_t buffId : cures) RemoveBuff(buffId);
}

// Applies the daily effects first and counts down afterwards, so a buff in its last layer still
// works on the day it ends.
void BuffManager::OnEndDay() {
  auto* run = Run();
  if (!run) return;
  auto& properties = PropertyManager::Instance();
  if (auto douZhi = FindIdBuff(static_cast<int32_t>(cfg::BuffIdType::DouZhi))) {
    const auto* row = RowOf(*douZhi);
    properties.AddRealProperty(static_cast<int32_t>(PropertyIdType::JingLi), row ? cells::Integer(row->Param1) : 0);
  }
  if (auto xingFu = FindIdBuff(static_cast<int32_t>(cfg::BuffIdType::XingFu))) {
    const auto* row = RowOf(*xingFu);
    child::AdoptionManager::Instance().AddHaoGan(row ? static_cast<int32_t>(cells::Integer(row->Param1)) : 0, false);
    constexpr int32_t dark = static_cast<int32_t>(PropertyIdType::Dark);
    int64_t base = properties.FindProNum(dark);
    // Takes at most 10 and no more than there is: a base of 25 loses 10, a base of 7 loses 7.
    int64_t d = base > 9 ? 10 : base;
    // A negative base would make the loss a gain.
    if (d < 0) d = 0;
    properties.DeRealProperty(dark, d);
  }
  // Ids are collected and removed after the loop, because RemoveBuff erases from the dictionary
  // being walked. Empty entries are cleared out the same way.
  List<int32_t> ended;
  for (auto& [id, buff] : run->buffDic) {
    if (!buff) {
      ended.push_back(id);
      continue;
    }
    // A buff with curLayer 3 goes to 2, then 1, and is removed at the third day's end.
    if (buff->curLayer <= 1) {
      buff->curLayer = 0;
      ended.push_back(id);
    } else {
      buff->curLayer -= 1;
    }
  }
  for (int32_t id : ended) RemoveBuff(id);
}

// A buff without a row gives an empty name, not an error.
std::string BuffManager::BuffNameShow(const BuffData& buff) const {
  const auto* row = RowOf(buff);
  return row ? row->Name : std::string();
}

std::string BuffManager::BuffDesShow(const BuffData& buff) const {
  const auto* row = RowOf(buff);
  return row ? row->Des : std::string();
}

}  // namespace state
