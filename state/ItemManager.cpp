/*
 * Keeps the player's knapsack and carries out gaining, losing, counting, using and describing
 * items. The slots live in gameInfo->itemList, while settingList and onlyIdList repeat their ids
 * at the same indexes for lookup, so all three must change together. GetItem merges or creates a
 * slot, applies the effect of the item's kind, writes the records and then posts its event. Losses
 * update the slot before posting theirs, and some of them also write records. UseItem and KillFish
 * build on these paths, and Init has to run first so that the id lists match the account.
 */
#include "state/ItemManager.h"

#include <algorithm>
#include <charconv>

#include "activities/CookManager.h"
#include "child/AdoptionManager.h"
#include "config/DataTable.h"
#include "config/ids/ItemIdType.h"
#include "config/readers/ItemParams.h"
#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "core/ConstantVal.h"
#include "core/EventCenter.h"
#include "core/LanguageUtil.h"
#include "core/RandomManager.h"
#include "core/Rounding.h"
#include "engine/Log.h"
#include "run/AchivementManager.h"
#include "run/TaskManager.h"
#include "state/BuffManager.h"
#include "state/EconomyCells.h"
#include "state/PropertyManager.h"
#include "state/RecordManager.h"
#include "state/ReputationManager.h"
#include "state/RoleManager.h"
#include "state/records/Plant.h"
#include "ui/PanelManager.h"
#include "world/NPCManager.h"

namespace state {

namespace {

using cfg::ItemType;
constexpr int32_t kMoney = static_cast<int32_t>(cfg::ItemIdType::Money);
constexpr int32_t kYuRou = static_cast<int32_t>(cfg::ItemIdType::YuRou);
constexpr int32_t kAKuDeFanHe = static_cast<int32_t>(cfg::ItemIdType::AKuDeFanHe);

const cfg::item::ItemSetting* FindRow(int32_t id) {
  return cfg::DataTable::table ? cfg::DataTable::table->TbItem().GetOrDefault(id) : nullptr;
}

std::string Lang(std::string_view text) { return core::LanguageUtil::GetLanguageStr(text); }

void Post(core::TheEventType type, const Ptr<ItemData>& slot) {
  core::EventCenter::Broadcast(type, {core::BoxedValue(slot)});
}

// to_chars writes the shortest text that reads back as the same float, without locale effects, so
// 1.5 becomes "1.5" with no trailing zeros.
std::string FloatText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

// Builds a loose entry for the award panel. It is not a knapsack slot; GetItem makes or tops up
// the real one from its id and count.
Ptr<ItemData> Entry(int32_t settingId, int64_t num) {
  auto item = Make<ItemData>();
  item->settingId = settingId;
  item->num = num;
  if (const auto* row = FindRow(settingId)) item->itemSetting.Set(*row);
  return item;
}

}  // namespace

void ItemManager::Init() {
  CommonInstance::Init();
  CacheAccount();
  settingList.clear();
  onlyIdList.clear();
  if (!gameInfo) return;
  auto& list = gameInfo->itemList;
  // Null slots go first, because the loops below dereference what remains.
  std::erase(list, nullptr);
  // Without loaded tables FindRow finds nothing, and this clean-up would empty the whole knapsack.
  if (cfg::DataTable::table) {
    // Walks backwards so that an erase does not shift slots still to be checked.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
      const auto& slot = list[static_cast<std::size_t>(i)];
      if (FindRow(slot->settingId)) continue;
      engine::log::Warn("knapsack: dropped a slot of unknown item {}", slot->settingId);
      list.erase(list.begin() + i);
    }
  }
  // The id lists are filled only after the clean-up, so their indexes agree with the final item
  // list.
  for (const auto& slot : list) {
    settingList.push_back(slot->settingId);
    onlyIdList.push_back(slot->onlyId);
  }
}

const cfg::item::ItemSetting* ItemManager::RowOf(const ItemData& item) const {
  return item.itemSetting.HasRow() ? item.itemSetting.Row() : FindRow(item.settingId);
}

int ItemManager::FirstIndexOf(int32_t settingId) const {
  for (std::size_t i = 0; i < settingList.size(); ++i)
    if (settingList[i] == settingId) return static_cast<int>(i);
  return -1;
}

// Erases the same index from all three lists. Removing from one alone would make later lookups
// return the wrong slot.
void ItemManager::RemoveAt(int index) {
  auto at = static_cast<std::ptrdiff_t>(index);
  gameInfo->itemList.erase(gameInfo->itemList.begin() + at);
  settingList.erase(settingList.begin() + at);
  onlyIdList.erase(onlyIdList.begin() + at);
}

// Returns the slot that received the items, or null when the gain is refused. The refusals come
// before the knapsack changes, so a null result means nothing was added, recorded or posted.
Ptr<ItemData> ItemManager::GetItem(int32_t settingId, int64_t num) {
  if (!gameInfo) return nullptr;
  if (num <= 0) {
    engine::log::Error("GetItem: refused count {} of item {}", num, settingId);
    return nullptr;
  }
  const auto* row = FindRow(settingId);
  if (!row) {
    engine::log::Error("GetItem: no item row {}", settingId);
    return nullptr;
  }
  Ptr<ItemData> slot;
  // A blank OverLay cell means the item does not stack, so each gain opens a new slot; otherwise
  // the first slot with this id takes it.
  int index = cells::Blank(row->OverLay) ? -1 : FirstIndexOf(settingId);
  if (index >= 0) {
    slot = gameInfo->itemList[static_cast<std::size_t>(index)];
    int64_t sum = 0;
    if (__builtin_add_overflow(slot->num, num, &sum) || sum < 0) {
      engine::log::Error("GetItem: the stack of item {} would overflow", settingId);
      return nullptr;
    }
    // A Limit below 1 means no cap. With a Limit of 99, a slot of 95 gaining 10 ends at 99.
    slot->num = row->Limit >= 1 && sum > row->Limit ? row->Limit : sum;
  } else {
    slot = Make<ItemData>();
    slot->settingId = settingId;
    slot->itemSetting.Set(*row);
    slot->num = num;
    slot->onlyId = core::ConstantVal::SetId();
    // A new slot starts at full durability; 0 marks an item without any, and ItemDesStr then
    // leaves the durability line out.
    slot->naiJiu = slot->maxNaiJiu = row->NaiJiu > 0 ? row->NaiJiu : 0;
    gameInfo->itemList.push_back(slot);
    settingList.push_back(settingId);
    onlyIdList.push_back(slot->onlyId);
  }

  auto& records = RecordManager::Instance();
  auto& properties = PropertyManager::Instance();
  if (row->Type == ItemType::AddPro) {
    if (auto gain = cells::Read(cfg::readers::ReadAddProperty(*row), "TbItem", row->Id))
      properties.AddRealProperty(gain->id, gain->amount);
  } else if (row->Id == kMoney) {
    run::TaskManager::Instance().GetAchievement(cfg::TaskType::ZhuanQianGaoShou, std::to_string(num));
    run::TaskManager::Instance().GetAchievement(cfg::TaskType::CaiYuanGunGun, std::to_string(num));
    records.OnDayliMoneyChange(num);
  } else if (row->Type == ItemType::MingSheng) {
    ReputationManager::Instance().AddReputation(static_cast<int32_t>(num));
  } else if (row->Type == ItemType::Souvenir) {
    for (const auto& gain : cells::ReadList(cfg::readers::ReadPropertyGains(*row), "TbItem", row->Id))
      properties.AddRealProperty(gain.id, gain.amount);
  } else if (row->Type == ItemType::Fish) {
    // The upper bound of Next is exclusive, so the roll is 50 to 150 percent: a Price of 100 gives
    // a weight from about 50 to 150.
    slot->fishWeight = static_cast<float>(row->Price) * static_cast<float>(core::RandomManager::Next(50, 151)) * 0.01f;
  }

  records.OnShouZhi(num);
  records.AddRecord(Lang("获得") + Lang(row->Name) + "X" + std::to_string(num));
  // Posted after the slot, effects and records are settled, so listeners see the finished state.
  Post(core::TheEventType::GetItem, slot);
  return slot;
}

void ItemManager::ShowConsumeNotice(int32_t settingId, int64_t num) {
  const auto* row = FindRow(settingId);
  // An unknown item still gets a notice, with an empty icon and name.
  ui::ConsumeNotice notice{row ? "icon/item/" + row->Icon : std::string(), row ? row->Name : std::string(), num};
  ui::PanelManager::Instance().AddTongZhi(
      {core::BoxedValue(ui::TongZhiType::Consume), core::BoxedValue(std::string()), core::BoxedValue(notice)});
}

void ItemManager::GetItemWithTongZhiPanel(int32_t settingId, int64_t num) {
  // The notice depends on the returned slot, so a refused gain shows nothing.
  if (GetItem(settingId, num)) ShowConsumeNotice(settingId, num);
}

void ItemManager::GetItemWithAwardPanel(const List<Ptr<ItemData>>& items) {
  ui::PanelManager& pm = ui::PanelManager::Instance();
  pm.OpenPanel("AwardPanel", pm.trans_layer4, {core::BoxedValue(items)});
  // Entries are requests rather than slots, and GetItem still refuses one with an unknown id or a
  // count below 1.
  for (const auto& item : items)
    if (item) GetItem(item->settingId, item->num);
}

// Removes the slot whatever its count and writes no records; LoseWholeSlot is the variant that
// does.
void ItemManager::LoseItem(uint64_t onlyId) {
  if (!gameInfo) return;
  for (std::size_t i = 0; i < onlyIdList.size(); ++i) {
    if (onlyIdList[i] != onlyId) continue;
    // This copy of the pointer keeps the slot alive after RemoveAt, so the event can still carry
    // it.
    auto slot = gameInfo->itemList[i];
    slot->num = 0;
    RemoveAt(static_cast<int>(i));
    Post(core::TheEventType::LoseItem, slot);
    return;
  }
}

// The type of the first argument picks the overload: uint64_t names one slot, int32_t names an
// item kind. A cast at the call site can therefore change what is taken.
void ItemManager::LoseItem(uint64_t onlyId, int64_t num) {
  if (!gameInfo) return;
  if (num <= 0) {
    engine::log::Error("LoseItem: refused count {} of slot {}", num, onlyId);
    return;
  }
  for (std::size_t i = 0; i < onlyIdList.size(); ++i) {
    if (onlyIdList[i] != onlyId) continue;
    auto slot = gameInfo->itemList[i];
    slot->num -= num;
    if (slot->num < 1) RemoveAt(static_cast<int>(i));
    Post(core::TheEventType::LoseItem, slot);
    return;
  }
}

// Takes from the first slot of this item only and does not spill into another. The balance is not
// checked: 3 minus 5 removes the slot just as 3 minus 3 does, so a caller that needs full payment
// must test with CheckIfItemEnough first.
void ItemManager::LoseItem(int32_t settingId, int64_t num) {
  if (!gameInfo) return;
  if (num <= 0) {
    engine::log::Error("LoseItem: refused count {} of item {}", num, settingId);
    return;
  }
  int index = FirstIndexOf(settingId);
  if (index < 0) return;
  auto slot = gameInfo->itemList[static_cast<std::size_t>(index)];
  slot->num -= num;
  if (slot->num < 1) RemoveAt(index);
  Post(core::TheEventType::LoseItem, slot);
  RecordLoss(*slot, settingId, num);
}

void ItemManager::LoseWholeSlot(uint64_t onlyId) {
  if (!gameInfo) return;
  for (std::size_t i = 0; i < onlyIdList.size(); ++i) {
    if (onlyIdList[i] != onlyId) continue;
    auto slot = gameInfo->itemList[i];
    // Read before the count is cleared, since the loss record needs the original amount.
    const int64_t num = slot->num;
    slot->num = 0;
    RemoveAt(static_cast<int>(i));
    Post(core::TheEventType::LoseItem, slot);
    RecordLoss(*slot, slot->settingId, num);
    return;
  }
}

// Runs after the slot may have left the knapsack, so the name comes from the slot object passed
// in. The amount is negated for the running totals but written as a positive number in the text.
void ItemManager::RecordLoss(const ItemData& slot, int32_t settingId, int64_t num) {
  auto& records = RecordManager::Instance();
  records.OnShouZhi(-num);
  const auto* row = RowOf(slot);
  records.AddRecord(Lang("失去") + (row ? Lang(row->Name) : std::string()) + "X" + std::to_string(num));
  if (settingId == kMoney) records.OnDayliMoneyChange(-num);
}

// Adds up all slots of the item, which matters for kinds that do not stack.
int64_t ItemManager::FindItemNum(int32_t id) const {
  if (!gameInfo) return 0;
  int64_t sum = 0;
  for (std::size_t i = 0; i < settingList.size(); ++i)
    if (settingList[i] == id) sum += gameInfo->itemList[i]->num;
  return sum;
}

Ptr<ItemData> ItemManager::FindItemBySettingId(int32_t id) const {
  int index = FirstIndexOf(id);
  // Without an account Init leaves settingList empty, so the index is -1 and gameInfo is not
  // touched.
  return index >= 0 ? gameInfo->itemList[static_cast<std::size_t>(index)] : nullptr;
}

Ptr<ItemData> ItemManager::FindItemByOnlyId(uint64_t onlyId) const {
  for (std::size_t i = 0; i < onlyIdList.size(); ++i)
    if (onlyIdList[i] == onlyId) return gameInfo->itemList[i];
  return nullptr;
}

bool ItemManager::CheckIfHaveIdItem(int32_t id) const { return FirstIndexOf(id) >= 0; }

// Looks at the first slot alone, the same one LoseItem by setting id takes from, so the answer can
// be false although FindItemNum reaches the amount. A need of 0 or less is met even without the
// item.
bool ItemManager::CheckIfItemEnough(int32_t id, int64_t needNum) const {
  if (needNum <= 0) return true;
  auto slot = FindItemBySettingId(id);
  return slot && slot->num >= needNum;
}

List<Ptr<ItemData>> ItemManager::FindTypeItemList(int32_t type, int32_t rarity) const {
  List<Ptr<ItemData>> out;
  if (!gameInfo) return out;
  for (const auto& slot : gameInfo->itemList) {
    const auto* row = RowOf(*slot);
    // Rarity 0 matches all rarities.
    if (row && static_cast<int32_t>(row->Type) == type && (rarity == 0 || static_cast<int32_t>(row->Rarity) == rarity))
      out.push_back(slot);
  }
  return out;
}

// Applies the effect of the item's kind, then runs a shared ending of achievement, sound and
// event. A refused use returns from inside the switch and so skips that ending.
void ItemManager::UseItem(Ptr<ItemData> item) {
  auto* run = Run();
  if (!run || !item) return;
  const auto* row = RowOf(*item);
  if (!row) {
    engine::log::Error("UseItem: item {} has no row", item->settingId);
    return;
  }
  ui::PanelManager& notifier = ui::PanelManager::Instance();
  switch (row->Type) {
    case ItemType::Food:
      // The daily eating limit holds for meals; food of another small type goes straight to OnEat.
      if (row->SmallType == cfg::ids::kSmallTypeMeal &&
          run->todayAteNum >= child::AdoptionManager::Instance().MaxAteNum()) {
        notifier.OpenFloatWindow("今天已经吃饱东西了");
        return;
      }
      PropertyManager::Instance().OnEat(item);
      break;
    case ItemType::Medicine: BuffManager::Instance().UseMedicine(item); break;
    case ItemType::FanHe: {
      if (item->todayOpenNum > 0) {
        notifier.OpenFloatWindow("今天已经使用过了");
        return;
      }
      auto foods = cfg::DataTable::FindRarityTypeItemSetting(ItemType::Food, cfg::ItemSmallType::Food, 0);
      if (foods.empty()) {
        cells::ReportBadRowOnce("TbItem", row->Id, "a lunch box needs food rows of small type 1 to draw from");
        return;
      }
      // Counted only once there is food to draw, so a failed draw does not use up the day's
      // opening.
      item->todayOpenNum += 1;
      const auto* food = foods[static_cast<std::size_t>(core::RandomManager::Next(0, static_cast<int>(foods.size())))];
      GetItemWithAwardPanel({Entry(food->Id, 1)});
      // This one lunch box is used up by opening it; the others stay in the knapsack.
      if (row->Id == kAKuDeFanHe) LoseItem(kAKuDeFanHe, 1);
      break;
    }
    case ItemType::CaiPu: {
      auto taught = cells::Read(cfg::readers::ReadParam1Int(*row), "TbItem", row->Id);
      if (!taught) return;
      int32_t caiPuId = *taught;
      auto& cook = activities::CookManager::Instance();
      if (cook.CheckIfSingleCaiPuUnlocked(caiPuId)) {
        notifier.OpenFloatWindow("你已经学会这道菜，无需再学");
        return;
      }
      const auto* recipe = cfg::DataTable::table->TbCaiPu().GetOrDefault(caiPuId);
      if (!recipe) {
        cells::ReportBadRowOnce("TbItem", row->Id, "recipe item names no TbCaiPu row");
        return;
      }
      // The level index counts from 0: index 2 is level 3, so a recipe that needs level 4 is
      // refused.
      if (run->curCookLevelIndex + 1 < recipe->NeedCookLevel) {
        notifier.OpenFloatWindow(Lang("需要烹饪等级Lv.") + std::to_string(recipe->NeedCookLevel));
        return;
      }
      // The item is taken only after the recipe was found, is new to the player and is within the
      // cooking level, so a refusal costs nothing.
      LoseItem(row->Id, 1);
      cook.UnlockCaiPu(caiPuId);
      break;
    }
    // Kinds without a case have no effect of their own but still reach the shared ending below.
    default: break;
  }
  if (world::NPCManager::Instance().CheckIfHaveBeiDong(NPCHaoGanBeiDongType::ZhaoLei4) && !run->curEnemyList.empty())
    PropertyManager::Instance().DeRealProperty(static_cast<int32_t>(PropertyIdType::San), 2);
  run::AchivementManager::Instance().GetAchievement(run::AchievementType::BenJuUseItem, row->Id, 1);
  if (auto* audio = core::AuditionManager::Instance()) audio->PlayVoice(core::AudioClipType::GetAward);
  core::EventCenter::Broadcast(core::TheEventType::UseItem);
}

void ItemManager::KillFish(Ptr<ItemData> fish) {
  auto* run = Run();
  if (!run || !fish) return;
  // Checked before anything changes, so a fish that already left the knapsack yields no meat and
  // no property gain.
  if (!FindItemByOnlyId(fish->onlyId)) {
    engine::log::Error("KillFish: the fish {} is not in the knapsack", fish->onlyId);
    return;
  }
  if (run->curAdoptionP) PropertyManager::Instance().AddRealProperty(static_cast<int32_t>(PropertyIdType::Dark), 2);
  int64_t pieces = 1;
  const auto* meat = FindRow(kYuRou);
  if (meat && meat->Price > 0) {
    // Weight 100 at a meat price of 50 gives 2 pieces; weight 10 gives 0.2, which still ends as
    // one piece.
    pieces = core::Rounding::ToInt32(fish->fishWeight / static_cast<float>(meat->Price));
    if (pieces < 1) pieces = 1;
  } else {
    cells::ReportBadRowOnce("TbItem", kYuRou, "fish meat needs a positive price; one piece given");
  }
  // Uses the fish's own id, because another fish of the same kind may have a different weight.
  LoseItem(fish->onlyId);
  GetItemWithAwardPanel({Entry(kYuRou, pieces)});
}

// Joins the gains with commas, each as property name and amount. An unreadable cell gives an empty
// text, and an unknown property keeps its amount without a name.
std::string ItemManager::EffectList(const cfg::item::ItemSetting& row) const {
  std::string text;
  const auto* properties = cfg::DataTable::table ? &cfg::DataTable::table->TbProperty() : nullptr;
  for (const auto& gain : cells::ReadList(cfg::readers::ReadPropertyGains(row), "TbItem", row.Id)) {
    if (!text.empty()) text += ",";
    const auto* pro = properties ? properties->GetOrDefault(gain.id) : nullptr;
    if (!pro) cells::ReportBadRowOnce("TbItem", row.Id, "effect names an unknown property " + std::to_string(gain.id));
    text += pro ? Lang(pro->Name) : std::string();
    // Negative amounts bring their minus sign from to_string, so only positive ones need a sign
    // added.
    if (gain.amount > 0) text += "+";
    text += std::to_string(gain.amount);
  }
  return text;
}

// Builds the text in a fixed order: description, function text, then the lines that belong to the
// item's kind. Damaged references are reported and shown with an empty or zero value, so the rest
// of the description still appears.
std::string ItemManager::ItemDesStr(const ItemData& item) const {
  const auto* row = RowOf(item);
  if (!row) return std::string();
  std::string text = Lang(row->Des);
  if (!cells::Blank(row->FunctionDes)) text += "\n" + Lang(row->FunctionDes);
  if (row->Type == ItemType::Food) {
    text += "\n" + EffectList(*row);
    if (row->SmallType == cfg::ids::kSmallTypeMeal && !cells::Blank(row->Param2)) {
      int32_t buffId = static_cast<int32_t>(cells::Integer(row->Param2));
      const auto* buff = cfg::DataTable::table->TbBuff().GetOrDefault(buffId);
      if (!buff) cells::ReportBadRowOnce("TbItem", row->Id, "meal names an unknown buff");
      text += "获得状态：" + (buff ? buff->Name : std::string());
    }
  }
  // The test also guards the division. A durability of 30 out of 40 is shown as 75.
  if (item.maxNaiJiu > 0) {
    float percent = static_cast<float>(item.naiJiu) * 100.0f / static_cast<float>(item.maxNaiJiu);
    text += "\n" + Lang("耐久") + "：" + std::to_string(core::Rounding::ToInt32(percent));
  }
  if (row->Type == ItemType::Souvenir) text += "\n" + EffectList(*row);
  // Fifty units of weight make one 斤, so a fish of weight 75 shows 1.5.
  if (row->Type == ItemType::Fish) text += "\n" + FloatText(item.fishWeight / 50.0f) + "斤";
  if (row->Type == ItemType::ZhongZi) {
    auto plantId = cells::Read(cfg::readers::ReadSeedPlant(*row), "TbItem", row->Id);
    const auto* plant = plantId ? cfg::DataTable::table->TbPlant().GetOrDefault(*plantId) : nullptr;
    if (!plant) cells::ReportBadRowOnce("TbItem", row->Id, "seed names an unknown plant");
    // A temporary crop, never planted, lets Plant's own calculation supply the total.
    Plant crop;
    if (plant) crop.plantSetting.Set(*plant);
    text += "\n生长度：" + std::to_string(crop.TotalShengZhangDu());
  }
  if (row->Type == ItemType::CaiPu) {
    auto caiPuId = cells::Read(cfg::readers::ReadParam1Int(*row), "TbItem", row->Id);
    const auto* recipe = caiPuId ? cfg::DataTable::table->TbCaiPu().GetOrDefault(*caiPuId) : nullptr;
    if (!recipe) cells::ReportBadRowOnce("TbItem", row->Id, "recipe item names no TbCaiPu row");
    // A missing recipe is shown as level 0.
    text += "\n需要烹饪等级Lv." + std::to_string(recipe ? recipe->NeedCookLevel : 0);
  }
  return text;
}

}  // namespace state
