/*
 * Builds the ordered list of steps that make up a day end, each a name with a function taking the
 * EndDayType. The local steps reach the run and the account through GameTimeManager and do nothing
 * when the record they need is missing; the rest forward to other managers. Order matters:
 * RunCounters moves the day on before ChildGrowsUp reads it, the result panel opens before the
 * daily figures are cleared, and the save comes last so that it follows every change. Missing
 * configuration rows are reported once and the remaining steps still run.
 */
#include "state/DayEndSteps.h"

#include <algorithm>
#include <limits>

#include "activities/ActivityManager.h"
#include "activities/BuildingManager.h"
#include "activities/FarmManager.h"
#include "activities/SmallGameManager.h"
#include "activities/WaiMaiManager.h"
#include "child/AdoptionManager.h"
#include "child/ResultManager.h"
#include "child/SonTalentManager.h"
#include "config/enums/SonTalentIdType.h"
#include "config/enums/TalentIDType.h"
#include "config/ids/ItemIdType.h"
#include "config/readers/ItemParams.h"
#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "core/EventCenter.h"
#include "core/RandomManager.h"
#include "core/Rounding.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "run/TalentManager.h"
#include "state/BuffManager.h"
#include "state/EconomyCells.h"
#include "state/GameTimeManager.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "state/RecordManager.h"
#include "state/ShopManager.h"
#include "state/save/ArchiveManager.h"
#include "ui/PanelManager.h"
#include "world/GameSceneManager.h"
#include "world/NPCManager.h"
#include "world/StartStoryManager.h"

namespace state {
namespace {

using cfg::PropertyIdType;
using cfg::SonTalentIdType;

// The managers take plain integers, so the enum ids are converted once here. The first three are
// properties for PropertyManager; money is an item and goes through ItemManager.
constexpr int32_t kDayEndXingDongLi = int32_t(PropertyIdType::XingDongLi);
constexpr int32_t kDayEndJingLi = int32_t(PropertyIdType::JingLi);
constexpr int32_t kDayEndSan = int32_t(PropertyIdType::San);
constexpr int32_t kDayEndMoney = int32_t(cfg::ItemIdType::Money);

// Both helpers return a borrowed pointer that may be null, so callers test it before use.
GameInfo* Account() { return GameTimeManager::Instance().gameInfo.get(); }
SingleGameData* TheRun() { return GameTimeManager::Instance().Run(); }

// Only the presence of the key counts, not its value. Without a preferences store the story counts
// as unfinished.
bool DayEndStoryFinished() {
  engine::Prefs* prefs = engine::Prefs::Current();
  return prefs && prefs->HasKey(world::StartStoryManager::key_finishStartStory);
}

// 1. Every aptitude feeds the property it names.
void TalentGrowth(EndDayType) {
  SingleGameData* run = TheRun();
  if (!run) return;
  auto& pm = PropertyManager::Instance();
  const cfg::Tables* tables = AccountHolder::Tables();
  // The index and the copied pointer stay usable should AddRealProperty change the list during the
  // walk.
  for (size_t i = 0; i < run->realProList.size(); ++i) {
    Ptr<PropertyData> entry = run->realProList[i];
    if (!entry) continue;
    const cfg::PropertySetting* row = entry->setting.Row();
    // The linked row comes first; a record whose link has no row falls back to the table by its
    // id.
    if (!row && tables) row = tables->TbProperty().GetOrDefault(entry->id);
    // A TalentPro of 0 means the property feeds no other, so it is skipped.
    if (row && row->TalentPro != 0) pm.AddRealProperty(row->TalentPro, pm.FindTalentAddNum(row->TalentPro));
  }
}

// 2.
void XingDongLiRefill(EndDayType type) {
  if (!TheRun()) return;
  auto& pm = PropertyManager::Instance();
  // The one step here that uses the kind of day end: it is passed on to decide the amount.
  pm.AddRealProperty(kDayEndXingDongLi, pm.XingDongLiAddPerDay(int32_t(type)));
}

// 3.
void ClearImprovedBattlePro(EndDayType) {
  if (SingleGameData* run = TheRun()) run->todayImprovedBattleProNumDic.clear();
}

// 11.
void ClearTodayOpenNum(EndDayType) {
  // The items belong to the account, not the run, so this needs no active run. Empty slots are
  // skipped.
  if (GameInfo* info = Account())
    for (const auto& slot : info->itemList)
      if (slot) slot->todayOpenNum = 0;
}

// 12.
void RunCounters(EndDayType) {
  SingleGameData* run = TheRun();
  if (!run) return;
  run->todayUseJinShouZhi = false;
  run->todayGetMoonCardAward = false;
  run->todayCooked = false;
  run->todayAteNum = 0;
  // Steps before this one see the day that is ending, later ones the new day.
  run->day += 1;
  run->permenantDay += 1;
  // Counts down and rests at 0: 1 becomes 0, and 0 stays 0.
  run->nextAppearJinShouZhiDay = std::max(0, run->nextAppearJinShouZhiDay - 1);
  run->todayGiveMoney = false;
  if (run->farmData) run->farmData->todayWatchedAD = false;
  run->todaySendWaiMai = false;
  // This flag lives in the manager rather than in the run's record, so it is reset separately.
  activities::WaiMaiManager::Instance().startWaiMaiTask = false;
}

// 13. From day 15 the child speaks with the grown-up skeleton.
void ChildGrowsUp(EndDayType) {
  SingleGameData* run = TheRun();
  // RunCounters has already raised the day, so the end of day 14 arrives here as 15 and is the
  // first to pass. Later day ends assign the path again.
  if (!run || !run->curAdoptionP || run->day <= 14) return;
  Ptr<DialogP> speaker = run->curAdoptionP->dialogP;
  if (!speaker) {
    cells::ReportBadRowOnce("NPCData", run->curAdoptionP->settingId, "the adopted child has no speaker record");
    return;
  }
  speaker->skePath = "NPC/" + child::AdoptionManager::AdultDialogPSkeName(speaker->gender);
}

// 14.
void Activities(EndDayType) {
  SingleGameData* run = TheRun();
  if (!run) return;
  auto& list = run->activityList;
  // Walking backwards keeps the unvisited indexes valid after an erase. The test comes before the
  // decrement, so an empty list or index 0 does not wrap around.
  for (size_t i = list.size(); i-- > 0;) {
    if (!list[i]) continue;
    list[i]->remainDay -= 1;
    // An activity with 1 day left drops to 0 and leaves the board at this day end.
    if (list[i]->remainDay <= 0) list.erase(list.begin() + std::ptrdiff_t(i));
  }
}

// 15. The entered contest counts down without a floor; it stays entered (it may be an entry
// that step 14 just took off the board: the record is shared and stays valid).
void Contest(EndDayType) {
  SingleGameData* run = TheRun();
  if (!run || !run->participatedMatchActivity || !run->participatedMatchActivity->matchData) return;
  // This is the match's own counter, separate from the activity's remainDay that step 14 lowers.
  run->participatedMatchActivity->matchData->remainDay -= 1;
}

// The '|' numbers of a child talent's Param; empty (reported once) when they do not read.
std::vector<int32_t> ParamNumbers(const cfg::SonTalentSetting& row) {
  return cells::ReadList(cfg::readers::ReadIntList(row.Param), "TbSonTalent", row.Id);
}
int32_t FirstNumber(const cfg::SonTalentSetting& row) {
  std::vector<int32_t> n = ParamNumbers(row);
  // An empty list gives 0, so the property change that uses it amounts to nothing.
  return n.empty() ? 0 : n.front();
}

// TouQiePi: a share of the money goes. Param min|max: pct from min up to max (excluded); a
// Param without its maximum takes min.
void Theft(const cfg::SonTalentSetting& row) {
  std::vector<int32_t> n = ParamNumbers(row);
  int32_t pct = 0;
  if (n.size() >= 2) {
    // With "10|20" the percentage is from 10 to 19.
    pct = core::RandomManager::Next(n[0], n[1]);
  } else {
    cells::ReportBadRowOnce("TbSonTalent", row.Id, "Param needs min|max; the theft takes min");
    pct = n.empty() ? 0 : n.front();
  }
  auto& items = ItemManager::Instance();
  const int64_t money = items.FindItemNum(kDayEndMoney);
  int64_t product = 0;
  // The builtin returns true when the product does not fit in 64 bits. The result is then pinned
  // to the limit matching its sign: the minimum if exactly one factor is negative, else the
  // maximum.
  if (__builtin_mul_overflow(money, int64_t(pct), &product))
    product = (money < 0) != (pct < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  // The product is in hundredths: 1000 money at 15 percent gives 15000, then a loss of 150.
  const int64_t loss = core::Rounding::ToInt64(float(product) * 0.01f);
  // A loss of zero or less takes nothing, so a negative percentage cannot add money.
  if (loss > 0) items.LoseItem(kDayEndMoney, loss);
}

// 16. The child's talents, in this order.
void ChildTalents(EndDayType) {
  auto& talents = child::SonTalentManager::Instance();
  auto& pm = PropertyManager::Instance();
  // Gives the talent's row, or null when the child lacks it, so each line below both tests the
  // talent and reads its strength.
  auto has = [&](SonTalentIdType id) { return talents.CheckIfHaveTalent(int32_t(id)); };
  // Several talents change the same property, and order shows wherever a limit applies: with a cap
  // of 100 and a value of 100, -5 then +5 ends at 100, but +5 then -5 ends at 95. QueAi and
  // DuoDongZheng take the first number of a list, while LeGuan, TiRuo and YanShiJie read Param as
  // a single integer.
  if (const auto* row = has(SonTalentIdType::QueAi)) pm.DeRealProperty(kDayEndSan, FirstNumber(*row));
  if (const auto* row = has(SonTalentIdType::LeGuan)) pm.AddRealProperty(kDayEndSan, cells::Integer(row->Param));
  if (const auto* row = has(SonTalentIdType::TouQiePi)) Theft(*row);
  if (const auto* row = has(SonTalentIdType::DuoDongZheng)) pm.AddRealProperty(kDayEndJingLi, FirstNumber(*row));
  if (const auto* row = has(SonTalentIdType::TiRuo)) pm.DeRealProperty(kDayEndJingLi, cells::Integer(row->Param));
  if (const auto* row = has(SonTalentIdType::YanShiJie)) pm.DeRealProperty(kDayEndSan, cells::Integer(row->Param));
}

// 17. Every planted plot: the capped growth, one step more past the cap, water and fertiliser.
void Farm(EndDayType) {
  SingleGameData* run = TheRun();
  if (!run || !run->farmData) return;
  auto& farm = activities::FarmManager::Instance();
  const cfg::Tables* tables = AccountHolder::Tables();
  for (const auto& place : run->farmData->farmPlaceList) {
    if (!place || !place->curPlant) continue;
    Ptr<Plant> plant = place->curPlant;
    farm.OnAddShengZhangDu(plant, 1);
    // Written straight to the field, so this step is not held by the cap that the call above
    // applies. An unwatered plot gains from these two lines only.
    plant->curShengZhangDu += 1;
    if (plant->todayJiaoShui) {
      farm.OnAddShengZhangDu(plant, farm.jiaoShuiAddShengZhangDu);
      // Fertiliser counts only on a plot that was also watered; an id of 0 means none was used.
      if (plant->todayShiFeiId > 0) {
        const auto* row = tables ? tables->TbItem().GetOrDefault(plant->todayShiFeiId) : nullptr;
        if (!row) {
          cells::ReportBadRowOnce("TbItem", plant->todayShiFeiId, "the fertiliser has no row; it adds nothing");
        } else if (auto extra = cells::Read(cfg::readers::ReadParam1Int(*row), "TbItem", row->Id)) {
          farm.OnAddShengZhangDu(plant, *extra);
        }
      }
    }
    // Both marks are cleared whether or not they had an effect, so fertiliser on a dry plot does
    // not carry over to the next day.
    plant->todayJiaoShui = false;
    plant->todayShiFeiId = 0;
  }
}

// 18.
void DailyItem(EndDayType) { ItemManager::Instance().GetItem(int32_t(cfg::ItemIdType::NongJiaFei), 1); }

// 20. The money of talent 10002, every day.
void TalentMoney(EndDayType) {
  const int32_t talent = int32_t(cfg::TalentIDType::NiuMa);
  // Ownership is checked first, so a missing row is reported only for players who have the talent.
  if (!run::TalentManager::Instance().CheckIfHaveTalent(talent)) return;
  const cfg::Tables* tables = AccountHolder::Tables();
  const auto* row = tables ? tables->TbTalent().GetOrDefault(talent) : nullptr;
  if (!row) {
    cells::ReportBadRowOnce("TbTalent", talent, "talent row missing");
    return;
  }
  const int64_t money = cells::Integer(row->Param1);
  // Comes after the theft of step 16, so this money is not part of the sum that day's theft is
  // taken from. A Param1 of zero or less gives nothing.
  if (money > 0) ItemManager::Instance().GetItem(kDayEndMoney, money);
}

// 21. Home, closing layers 0 to 3 (the screen whose click ended the day among them).
void GoHome(EndDayType) {
  auto& scenes = world::GameSceneManager::Instance();
  // OnReallyGoToScene takes no argument, so the destination has to be set before the call.
  scenes.toGotToSceneType = core::SceneType::Home;
  scenes.OnReallyGoToScene();
}

// 22. It copies the day's figures as it opens; step 23 clears them.
void DailyResult(EndDayType) {
  SingleGameData* run = TheRun();
  // Without an adopted child there is no daily result to show.
  if (!run || !run->curAdoptionP) return;
  ui::PanelManager& pm = ui::PanelManager::Instance();
  // The panel goes on layer 3, which GoHome closes, so it must open after that step.
  pm.OpenPanel("DailyResultPanel", pm.trans_layer3);
}

// 28. Read after the morning's story, which sets the key on day 3.
void EndDaySound(EndDayType) {
  if (!DayEndStoryFinished()) return;
  // There may be no audio manager; the day then ends silently.
  if (core::AuditionManager* audio = core::AuditionManager::Instance()) audio->PlayVoice(core::AudioClipType::EndDay);
}

}  // namespace

// A step's place in this list is the number used in the comments above, so inserting or moving one
// shifts them. The buffs are already gone when the child's talents and the farm run, and the new
// day's activities are generated only after step 14 has removed the expired ones.
std::vector<DayEndStep> DayEndSteps() {
  return {
      {"PropertyManager.TalentGrowth", TalentGrowth},
      {"PropertyManager.XingDongLiRefill", XingDongLiRefill},
      {"ClearTodayImprovedBattlePro", ClearImprovedBattlePro},
      {"RecordManager.OnNewDayStart", [](EndDayType) { RecordManager::Instance().OnNewDayStart(); }},
      {"BuffManager.OnEndDay", [](EndDayType) { BuffManager::Instance().OnEndDay(); }},
      {"ShopManager.BrushShops",
       [](EndDayType) {
         // All three shops are refreshed in one step, while the run's day still holds the day that
         // is ending.
         auto& shops = ShopManager::Instance();
         shops.BrushShop();
         shops.BrushDuYaShop();
         shops.BrushHeiShiShop();
       }},
      {"NPCManager.OnStartNewDay", [](EndDayType) { world::NPCManager::Instance().OnStartNewDay(); }},
      {"SmallGameManager.OnNewDayStart", [](EndDayType) { activities::SmallGameManager::Instance().OnNewDayStart(); }},
      {"BuildingManager.OnStartNewDay", [](EndDayType) { activities::BuildingManager::Instance().OnStartNewDay(); }},
      {"ResultManager.OnDayPassed", [](EndDayType) { child::ResultManager::Instance().OnDayPassed(); }},
      {"ClearTodayOpenNum", ClearTodayOpenNum},
      {"RunCounters", RunCounters},
      {"ChildGrowsUp", ChildGrowsUp},
      {"Activities", Activities},
      {"Contest", Contest},
      {"ChildTalents", ChildTalents},
      {"Farm", Farm},
      {"DailyItem", DailyItem},
      {"GameSceneManager.OnNewDayStart", [](EndDayType) { world::GameSceneManager::Instance().OnNewDayStart(); }},
      {"TalentMoney", TalentMoney},
      {"GoHome", GoHome},
      {"DailyResultPanel", DailyResult},
      {"RecordManager.ClearDailyChange", [](EndDayType) { RecordManager::Instance().ClearDailyChange(); }},
      {"RecordManager.AddGaoShi", [](EndDayType) { RecordManager::Instance().AddGaoShi(); }},
      {"PostNextDay", [](EndDayType) { core::EventCenter::Broadcast(core::TheEventType::NextDay); }},
      {"ActivityManager.GenerateDailyActivity",
       [](EndDayType) { activities::ActivityManager::Instance().GenerateDailyActivity(); }},
      {"OnDayStart", [](EndDayType) { GameTimeManager::Instance().OnDayStart(); }},
      {"EndDaySound", EndDaySound},
      {"ArchiveManager.Save", [](EndDayType) { ArchiveManager::Instance().Save(); }},
  };
}

}  // namespace state
