/*
 * Changes and reads the run's two property lists. A gain or loss finds the current entry, scales
 * the amount by talents, writes the value, lets OnPropertyChange rebuild the entries when San or
 * Health moved, then broadcasts and passes a non-zero amount to Announce for the toast and the
 * day's records. Eating and battle training end in the same two methods, so modifiers and caps
 * apply to them as well. RefreshProLimit works backwards first: it derives the base value from the
 * current one, then applies the modifiers afresh. Without a run nothing is changed.
 */
#include "state/PropertyManager.h"

#include <cmath>

#include "child/AdoptionManager.h"
#include "child/SonTalentManager.h"
#include "child/StudyManager.h"
#include "config/DataTable.h"
#include "config/enums/SonTalentIdType.h"
#include "config/enums/TalentIDType.h"
#include "config/enums/WeaponType.h"
#include "config/ids/GlobalId.h"
#include "config/ids/ItemIdType.h"
#include "config/readers/GlobalParam.h"
#include "config/readers/ItemParams.h"
#include "config/readers/UpgradeLadder.h"
#include "core/EventCenter.h"
#include "core/LanguageUtil.h"
#include "core/RandomManager.h"
#include "core/Rounding.h"
#include "engine/Log.h"
#include "run/TalentManager.h"
#include "run/TaskManager.h"
#include "run/UpgradeManager.h"
#include "services/LimitADManager.h"
#include "state/BuffManager.h"
#include "state/EconomyCells.h"
#include "state/ItemManager.h"
#include "state/RecordManager.h"
#include "state/RoleManager.h"
#include "ui/PanelManager.h"
#include "world/NPCManager.h"

namespace state {

namespace {

using cfg::SonTalentIdType;
using core::Rounding::ToInt32;
using core::Rounding::TruncToInt64;

// Ids travel as plain int32_t in entries and config rows, so the enum values are cast once here
// for the comparisons below.
constexpr int32_t kXingDongLi = static_cast<int32_t>(PropertyIdType::XingDongLi);
constexpr int32_t kJingLi = static_cast<int32_t>(PropertyIdType::JingLi);
constexpr int32_t kDark = static_cast<int32_t>(PropertyIdType::Dark);
constexpr int32_t kHealth = static_cast<int32_t>(PropertyIdType::Health);
constexpr int32_t kSan = static_cast<int32_t>(PropertyIdType::San);
constexpr int32_t kLiLiang = static_cast<int32_t>(PropertyIdType::LiLiang);
constexpr int32_t kTiNeng = static_cast<int32_t>(PropertyIdType::TiNeng);
constexpr int32_t kMinJie = static_cast<int32_t>(PropertyIdType::MinJie);
constexpr int32_t kHaoGanDu = static_cast<int32_t>(PropertyIdType::HaoGanDu);

// One step below 0.2 in single precision: the action-point factor of the WangWangWang4 passive.
constexpr float kWangWangFactor = 0.19999999f;

// Upper bound for the list GradeSums returns, because SiWeiLevel uses a position in that list as
// an index into the grade labels.
constexpr std::size_t kGradeCount = cfg::ids::kSiWeiGrades.size();

// Param of a child talent as a number; 0 while the child lacks it.
float SonParam(SonTalentIdType talent) {
  // The 0 for a missing talent is what lets callers add and subtract these percentages without
  // checks: the factor then stays at 1.
  const auto* row = child::SonTalentManager::Instance().CheckIfHaveTalent(static_cast<int32_t>(talent));
  return row ? cells::Number(row->Param) : 0.0f;
}
float SonParamAt(SonTalentIdType talent, std::size_t index) {
  const auto* row = child::SonTalentManager::Instance().CheckIfHaveTalent(static_cast<int32_t>(talent));
  return row ? cells::NumberAt(row->Param, index) : 0.0f;
}

// Param1 of a run talent when the run has it (the effect is reported), else 0.
float TalentParam1(cfg::TalentIDType talent) {
  // Calling this has a side effect: OnTalentFunction runs as soon as the run has the talent, even
  // if the row then proves missing. Call it where the effect is really applied, not to preview a
  // number.
  const auto talentId = static_cast<int32_t>(talent);
  auto& talents = run::TalentManager::Instance();
  if (!talents.CheckIfHaveTalent(talentId)) return 0.0f;
  talents.OnTalentFunction(talentId);
  if (!cfg::DataTable::table) return 0.0f;
  const auto* row = cfg::DataTable::table->TbTalent().GetOrDefault(talentId);
  if (!row) {
    cells::ReportBadRowOnce("TbTalent", talentId, "talent row missing");
    return 0.0f;
  }
  return cells::Number(row->Param1);
}

// Null entries are skipped, and the first match wins if an id occurs twice.
Ptr<PropertyData> FindIn(const List<Ptr<PropertyData>>& list, int32_t id) {
  for (const auto& entry : list)
    if (entry && entry->id == id) return entry;
  return nullptr;
}

const cfg::GlobalSetting* GlobalRow(cfg::GlobalId globalId) {
  const auto id = static_cast<int32_t>(globalId);
  if (!cfg::DataTable::table) return nullptr;
  const auto* row = cfg::DataTable::table->TbGlobal().GetOrDefault(id);
  if (!row) cells::ReportBadRowOnce("TbGlobal", id, "row missing");
  return row;
}

}  // namespace

// The account must be cached before the run is looked up. The loop only reports saved entries
// whose id has no TbProperty row; it neither removes nor alters them, so later code still has to
// cope with a null row.
void PropertyManager::Init() {
  CommonInstance::Init();
  CacheAccount();
  auto* run = Run();
  if (!run || !cfg::DataTable::table) return;
  const auto& table = cfg::DataTable::table->TbProperty();
  for (auto* list : {&run->proList, &run->realProList})
    for (const auto& entry : *list)
      if (entry && !table.GetOrDefault(entry->id))
        cells::ReportBadRowOnce("TbProperty", entry->id, "saved property has no row");
}

// Prefers the row already linked to the entry and falls back to a table lookup by id. The result
// is null when neither finds one, which the callers check.
const cfg::PropertySetting* PropertyManager::RowOf(const PropertyData& entry) const {
  if (entry.setting.HasRow()) return entry.setting.Row();
  return cfg::DataTable::table ? cfg::DataTable::table->TbProperty().GetOrDefault(entry.id) : nullptr;
}

std::string PropertyManager::ProName(const PropertyData& entry) const {
  const auto* row = RowOf(entry);
  return row ? core::LanguageUtil::GetLanguageStr(row->Name) : std::string();
}

// Returns the run's own entry, not a copy, so writing to it changes the run and bypasses
// modifiers, caps and events.
Ptr<PropertyData> PropertyManager::FindRealProperty(int32_t id) const {
  auto* run = Run();
  return run ? FindIn(run->realProList, id) : nullptr;
}

int64_t PropertyManager::FindRealProNum(int32_t id) const {
  auto entry = FindRealProperty(id);
  return entry ? entry->num : 0;
}

Ptr<PropertyData> PropertyManager::FindProperty(int32_t id) const {
  auto* run = Run();
  return run ? FindIn(run->proList, id) : nullptr;
}

int64_t PropertyManager::FindProNum(int32_t id) const {
  auto entry = FindProperty(id);
  return entry ? entry->num : 0;
}

// A missing entry counts as 0, so a cost of 0 or less passes even when the run lacks the property.
bool PropertyManager::CheckIfPropertyEnough(int32_t id, int64_t num) const { return FindRealProNum(id) >= num; }

// Takes n as the size of the change and puts the sign on itself: a loss of 5 gives "name-5" and a
// day's change of -5. Without a row the name is empty and only the sign and number are shown.
void PropertyManager::Announce(const PropertyData& entry, bool gain, int64_t n) {
  std::string text = ProName(entry) + (gain ? "+" : "-") + std::to_string(n);
  ui::PanelManager::Instance().AddTongZhiText(text);
  auto& records = RecordManager::Instance();
  records.AddRecord(text);
  records.OnDayliPropertyChange(entry.id, gain ? n : -n);
}

void PropertyManager::AddRealProperty(int32_t id, int64_t num) {
  auto* run = Run();
  if (!run) return;
  // Runs before the entry lookup, so the adopted child's affection rises even if the run holds no
  // such entry. It receives the raw amount.
  if (id == kHaoGanDu && run->curAdoptionP)
    child::AdoptionManager::Instance().AddHaoGan(static_cast<int32_t>(num), true);
  auto entry = FindIn(run->realProList, id);
  if (!entry) return;
  int64_t n = num;
  // The talent percentage scales the gain: with m = 25, a gain of 20 becomes 25. DeRealProperty
  // subtracts the same m from its reduction, so this talent enlarges San changes in both
  // directions.
  if (id == kSan) {
    float m = SonParamAt(SonTalentIdType::MinGan, 1);
    n = ToInt32(static_cast<float>(n) * (1.0f + m / 100.0f));
  } else if (id == kDark) {
    // The two talents pull against each other: with p = 50 and q = 25 the factor is 1.25, so a
    // gain of 20 becomes 25.
    float p = SonParam(SonTalentIdType::TianShengHuaiZHong);
    float q = SonParam(SonTalentIdType::ZhengYi);
    n = ToInt32(static_cast<float>(n) * (1.0f + (p - q) / 100.0f));
  }
  int64_t value = entry->num + n;
  // A limit of 0 or less means no cap.
  if (entry->limit > 0 && value >= entry->limit) value = entry->limit;
  entry->num = value;
  // Must follow the write, since a San or Health change recomputes the entries from the stored
  // values. It comes before the broadcast so that listeners read the refreshed numbers.
  OnPropertyChange(id);
  core::EventCenter::Broadcast(core::TheEventType::AddProperty);
  if (n != 0) {
    Announce(*entry, true, n);
    if (run->curAdoptionP) child::StudyManager::Instance().CheckIfUnlockStudy();
  }
}

void PropertyManager::DeRealProperty(int32_t id, int64_t num) {
  auto* run = Run();
  if (!run) return;
  auto entry = FindIn(run->realProList, id);
  if (!entry) return;
  int64_t n = num;
  if (id == kXingDongLi) {
    // Adds up the action points spent over the run; this property has no modifiers, so the amount
    // counted is the amount taken.
    run->totalConsumeXingDongLi = static_cast<int32_t>(run->totalConsumeXingDongLi + n);
  } else if (id == kJingLi) {
    // Here a lowers the cost and b raises it: with a = 50 and b = 25 the factor is 0.75, so a cost
    // of 20 becomes 15.
    float a = SonParam(SonTalentIdType::JingLiWangSheng);
    float b = SonParam(SonTalentIdType::LanDuo);
    n = ToInt32(static_cast<float>(n) * (1.0f + (b - a) / 100.0f));
    // A talent gap above 100 would turn the loss into a gain.
    if (n < 0) n = 0;
  } else if (id == kSan) {
    // Both run talents are reported as used by this call, which is why they are read only once a
    // San loss is being applied.
    float t = TalentParam1(cfg::TalentIDType::XiaDaBiYeDe) + TalentParam1(cfg::TalentIDType::LengXie);
    float c = SonParam(SonTalentIdType::NeiXinQiangDa) + SonParam(SonTalentIdType::ShengXingLiangBo);
    float m = SonParamAt(SonTalentIdType::MinGan, 1);
    // Reductions add up and m works against them: t = 10, c = 20 and m = 5 give r = 0.25, so a
    // loss of 20 becomes 15. Reductions above 100 in total would make n negative, hence the floor
    // at 0.
    float r = (t + c - m) / 100.0f;
    n = TruncToInt64(static_cast<float>(n) * (1.0f - r));
    if (n < 0) n = 0;
  }
  entry->num -= n;
  OnPropertyChange(id);
  core::EventCenter::Broadcast(core::TheEventType::DeProperty);
  if (n != 0) Announce(*entry, false, n);
}

// Stores the number as given apart from the cap: no talent modifier, toast, log line or day's
// change. Use it for corrections, not for gains and costs the player should see.
void PropertyManager::SetRealProperty(int32_t id, int64_t num) {
  auto entry = FindRealProperty(id);
  if (!entry) {
    engine::log::Error("SetRealProperty: the run has no property {}", id);
    return;
  }
  entry->num = (entry->limit > 0 && num >= entry->limit) ? entry->limit : num;
  OnPropertyChange(id);
  core::EventCenter::Broadcast(core::TheEventType::OnSetRealProperty);
}

// Only San and Health trigger the rebuild; for other ids this does nothing. The rebuild writes
// values directly and never calls back here, so there is no recursion.
void PropertyManager::OnPropertyChange(int32_t proId) {
  if (proId == kSan || proId == kHealth) RefreshProLimit();
}

// Walks the base list and may append to the current list, so the loop's own list is never resized.
// The fraction a is the modifier for one entry and stays 0 for properties not named below.
void PropertyManager::RefreshProLimit() {
  auto* run = Run();
  if (!run) return;
  for (const auto& b : run->proList) {
    if (!b) continue;
    float a = 0.0f;
    if (b->id == kSan) {
      a = SonParam(SonTalentIdType::XinDa) / 100.0f;
    } else if (b->id == kJingLi) {
      a = SonParam(SonTalentIdType::PiCaoRouHou) / 100.0f;
    } else if (b->id == kXingDongLi) {
      if (world::NPCManager::Instance().CheckIfHaveBeiDong(NPCHaoGanBeiDongType::WangWangWang4)) a = kWangWangFactor;
      // The passive and the stamina bonus add up: a TiNeng of 50 contributes 0.15, so together
      // with the passive the action-point limit grows by about 35 percent.
      a += 0.003f * static_cast<float>(FindRealProNum(kTiNeng));
    }
    auto c = FindIn(run->realProList, b->id);
    bool created = !c;
    // A base entry without a current one gets a copy of the base values. The created flag keeps it
    // out of the unlimited branch, which assumes the current value already includes the modifier.
    if (created) {
      c = Make<PropertyData>();
      c->id = b->id;
      c->num = b->num;
      c->limit = b->limit;
      c->setting = b->setting;
      run->realProList.push_back(c);
    }
    if (c->limit < 1 && !created) {
      // Without a limit the base follows the current value, and the value stays as it is, so
      // gains survive the refresh (rounding could not always give the value back).
      float factor = c->num >= 1 ? 1.0f + a : 1.0f - a;
      // Divides the modifier out of the current value: 150 with a = 0.5 gives a base of 100. With
      // a = 1 and a value below 1 the factor would be 0, so the value is copied instead of
      // divided.
      b->num = factor != 0.0f ? ToInt32(static_cast<float>(c->num) / factor) : c->num;
      c->limit = ToInt32((1.0f + a) * static_cast<float>(b->limit));
      continue;
    }
    // Has to run before the limit is overwritten, because the old limit gives the fill ratio. With
    // a base limit of 100, 60 of 120 gives a base of 50; if a is now 0.5, the limit becomes 150
    // and the value 75, still half full.
    if (c->limit >= 1)
      b->num = ToInt32(static_cast<float>(c->num) / static_cast<float>(c->limit) * static_cast<float>(b->limit));
    c->limit = ToInt32((1.0f + a) * static_cast<float>(b->limit));
    c->num = b->num >= 1 ? ToInt32((1.0f + a) * static_cast<float>(b->num))
                         : ToInt32((1.0f - a) * static_cast<float>(b->num));
  }
  core::EventCenter::Broadcast(core::TheEventType::RefreshProperty);
}

namespace {
// The levelled value of the first owned upgrade of the type (and of the property when proId > 0).
}  // namespace

// The upgrade part is added even when the property has no row; that case is reported and starts
// from 0.
int64_t PropertyManager::PropertyLimit(int32_t proId) const {
  int64_t limit = 0;
  if (cfg::DataTable::table) {
    if (const auto* row = cfg::DataTable::table->TbProperty().GetOrDefault(proId))
      limit = row->InitLimit;
    else
      cells::ReportBadRowOnce("TbProperty", proId, "row missing");
  }
  if (gameInfo) limit += run::UpgradeValue(*gameInfo, cfg::UpgradeType::ProLimitAdd, proId);
  return limit;
}

// Gives 40 with the perk and 30 without it.
int32_t PropertyManager::XingDongLiAddPerDay(int32_t /*endDayType*/) const {
  return services::LimitADManager::HavePerk(services::LimitADManager::limitAD_xingDongLi)
             ? sleepReviveXingDongLiPerDay
             : sleepReviveXingDongLiPerDay - 10;
}

int32_t PropertyManager::XingDongLiUpgradeUltraAddPerDay() const {
  return gameInfo ? static_cast<int32_t>(run::UpgradeValue(*gameInfo, cfg::UpgradeType::XingDongLiUltraRevive)) : 0;
}

// Matches on the row's TalentPro, not on the entry's own id: the caller passes the property being
// fed and gets the value of the one feeding it.
int32_t PropertyManager::FindTalentAddNum(int32_t proId) const {
  auto* run = Run();
  if (!run) return 0;
  for (const auto& entry : run->realProList) {
    if (!entry) continue;
    const auto* row = RowOf(*entry);
    if (row && row->TalentPro == proId) return static_cast<int32_t>(entry->num);
  }
  return 0;
}

void PropertyManager::OnEat(Ptr<ItemData> item) {
  auto* run = Run();
  if (!run || !item) return;
  auto& items = ItemManager::Instance();
  // Checks the knapsack by id, so the passed item only names the kind of food; the unit is taken
  // from the first slot of that id.
  if (!items.CheckIfHaveIdItem(item->settingId)) return;
  const cfg::item::ItemSetting* row = item->itemSetting.Row();
  if (!row && cfg::DataTable::table) row = cfg::DataTable::table->TbItem().GetOrDefault(item->settingId);
  if (!row) {
    engine::log::Error("OnEat: item {} has no row", item->settingId);
    return;
  }
  // Both cells are read before the unit is removed. The reader for the buff has its own empty
  // result, and value_or folds a failed read into it, so either way the meal simply has no buff.
  auto effects = cells::ReadList(cfg::readers::ReadPropertyGains(*row), "TbItem", row->Id);
  auto mealBuff = cells::Read(cfg::readers::ReadMealBuff(*row), "TbItem", row->Id).value_or(std::nullopt);
  items.LoseItem(row->Id, 1);
  bool meal = row->SmallType == cfg::ids::kSmallTypeMeal;
  if (meal) {
    run->todayAteNum += 1;
    run::TaskManager::Instance().GetAchievement(cfg::TaskType::EatItemNum, "1");
  }
  for (const auto& effect : effects) {
    const int32_t proId = effect.id;
    int64_t n = effect.amount;
    // Only gains are boosted; negative effects reach DeRealProperty as written in the row. The
    // upgrade bonus is added before the meal percentage and is therefore scaled by it too.
    if (n > 0) {
      n += run::UpgradeManager::Instance().UseItemAdd(proId);
      if (meal) {
        // With talents of 50 and 25, k is 25 and a gain of 8 becomes 10. The third talent lowers k
        // further unless the row's Param2 is the spared value.
        float k = SonParam(SonTalentIdType::DaiXieHao) - SonParam(SonTalentIdType::YanShi);
        if (row->Param2 != cfg::ids::kMealSparedParam2) k -= SonParam(SonTalentIdType::XiaoHuaBuLiang);
        n = ToInt32(static_cast<float>(n) * (1.0f + k / 100.0f));
        if (mealBuff) BuffManager::Instance().AddBuff(*mealBuff, "");
      }
    }
    // A gain that the percentage pushed to 0 or below also takes the loss path; at exactly 0 it
    // changes nothing and shows no toast.
    if (n >= 1)
      AddRealProperty(proId, n);
    else
      DeRealProperty(proId, -n);
  }
}

void PropertyManager::TryImproveBattlePro(int32_t proId) {
  auto* run = Run();
  if (!run) return;
  cfg::GlobalId globalId{};
  if (proId == kLiLiang)
    globalId = cfg::GlobalId::LiLiangRaiseChance;
  else if (proId == kTiNeng)
    globalId = cfg::GlobalId::TiNengRaiseChance;
  else if (proId == kMinJie)
    globalId = cfg::GlobalId::MinJieRaiseChance;
  else {
    engine::log::Error("TryImproveBattlePro: {} is not a battle property", proId);
    return;
  }
  auto key = static_cast<PropertyIdType>(proId);
  // A reference into the day's counters, so the increment below is stored in the run. Only
  // successful rolls count towards the daily maximum, and a value of 100 or more ends training
  // altogether.
  int32_t& count = run->todayImprovedBattleProNumDic[key];
  if (count >= maxImprovedProNumPerDay || FindRealProNum(proId) > 99) return;
  const auto* row = GlobalRow(globalId);
  if (!row) return;
  auto fraction = cells::Read(cfg::readers::ReadGlobalNumber(*row), "TbGlobal", row->Id);
  if (!fraction) return;
  // The row holds a fraction: 0.25 becomes 25, and a roll below 25 succeeds.
  int32_t chance = ToInt32(*fraction * 100.0f);
  if (core::RandomManager::Next(0, 100) < chance) {
    count += 1;
    AddRealProperty(proId, 1);
  }
}

// Bare hands (None) map to BoJi; a weapon type without a case gives 0.
int32_t PropertyManager::FindWeaponProId(int32_t weaponType) const {
  switch (static_cast<cfg::WeaponType>(weaponType)) {
    case cfg::WeaponType::None: return static_cast<int32_t>(PropertyIdType::BoJi);
    case cfg::WeaponType::RuiQi: return static_cast<int32_t>(PropertyIdType::RuiQi);
    case cfg::WeaponType::DunQi: return static_cast<int32_t>(PropertyIdType::DunQi);
    case cfg::WeaponType::Qiang: return static_cast<int32_t>(PropertyIdType::QiangXie);
  }
  return 0;
}

List<Ptr<PropertyData>> PropertyManager::FindLeesonProList() const {
  List<Ptr<PropertyData>> out;
  auto* run = Run();
  if (!run) return out;
  for (const auto& entry : run->realProList) {
    const auto* row = entry ? RowOf(*entry) : nullptr;
    if (row && row->Lesson) out.push_back(entry);
  }
  return out;
}

// Sums the current values of entries whose row has the SiWei flag; entries without a row are left
// out.
int32_t PropertyManager::SiWeiNum() const {
  auto* run = Run();
  if (!run) return 0;
  int64_t sum = 0;
  for (const auto& entry : run->realProList) {
    const auto* row = entry ? RowOf(*entry) : nullptr;
    if (row && row->SiWei) sum += entry->num;
  }
  return static_cast<int32_t>(sum);
}

int32_t PropertyManager::FindBestSiWeiData() const {
  auto* run = Run();
  if (!run) return 0;
  int64_t best = 0;
  int32_t bestId = 0;
  for (const auto& entry : run->realProList) {
    const auto* row = entry ? RowOf(*entry) : nullptr;
    // The >= lets a later entry win a tie: values 30, 45, 45 return the last id. It also lets a
    // value of 0 be chosen, while negative values never are, so 0 comes back if all are negative.
    if (row && row->SiWei && entry->num >= best) {
      best = entry->num;
      bestId = entry->id;
    }
  }
  return bestId;
}

// Turns widths into upper bounds: 10, 20, 30 become 10, 30, 60. The list is empty when the row is
// missing, and surplus widths are cut off so that each sum has a label.
std::vector<int64_t> PropertyManager::GradeSums() const {
  std::vector<int64_t> sums;
  const auto* row = GlobalRow(cfg::GlobalId::SiWeiGradeSteps);
  if (!row) return sums;
  auto widths = cells::ReadList(cfg::readers::ReadGlobalList(*row), "TbGlobal", row->Id);
  if (widths.size() > kGradeCount) {
    cells::ReportBadRowOnce("TbGlobal", row->Id, "more grade widths than the twelve grades; extra ignored");
    widths.resize(kGradeCount);
  }
  int64_t total = 0;
  for (int32_t w : widths) sums.push_back(total += w);
  return sums;
}

std::string PropertyManager::SiWeiLevel(int32_t attribute) const {
  auto sums = GradeSums();
  // Bounds are exclusive: with sums 10, 30, 60 a value of 9 gets the first label and 10 the
  // second. A value at or past the last sum gets the top grade.
  for (std::size_t i = 0; i < sums.size(); ++i)
    if (attribute < sums[i]) return cfg::ids::kSiWeiGrades[i];
  return "A+";
}

// Gives the distance to the next bound: with sums 10, 30, 60 a value of 25 needs 5 more. The -1
// means there is no higher bound to reach.
int32_t PropertyManager::NextSiWeiLvNeedProNum(int32_t attribute) const {
  auto sums = GradeSums();
  for (int64_t s : sums)
    if (attribute < s) return static_cast<int32_t>(s - attribute);
  return -1;
}

// Low means strictly under a tenth of the limit: with a limit of 100, 9 is low and 10 is not. A
// missing entry counts as low here, whereas SanLow treats it as not low.
bool PropertyManager::JingLiLow() const {
  auto entry = FindRealProperty(kJingLi);
  if (!entry) return true;
  return static_cast<float>(entry->limit * lowProRate) * 0.01f > static_cast<float>(entry->num);
}

bool PropertyManager::SanLow() const {
  auto entry = FindRealProperty(kSan);
  if (!entry) return false;
  return static_cast<float>(entry->limit * lowProRate) * 0.01f > static_cast<float>(entry->num);
}

}  // namespace state
