/*
 * Carries a run from its start to its settlement and holds the tutorial flag used by the next
 * start. StartNewGame empties the knapsack of passing items, builds a fresh record on the account
 * and calls the other managers in a fixed order. A run leaves through GiveUpConfirmed, which drops
 * the record, or OnResult, which marks it dead; both take their coins from SettleRun, which relies
 * on ResultAwardNum. After OnResult the screens form a chain of level, judging and result panels,
 * where each link that cannot open hands over to the next and the last one goes to the title
 * scene.
 */
#include "run/SingleGameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "activities/ActivityManager.h"
#include "activities/BuildingManager.h"
#include "activities/CookManager.h"
#include "activities/FarmManager.h"
#include "activities/SmallGameManager.h"
#include "config/enums/PropertyIdType.h"
#include "config/enums/ResultLevelType.h"
#include "config/enums/TalentIDType.h"
#include "config/ids/ItemIdType.h"
#include "config/readers/CfgCells.h"
#include "core/BoxedValue.h"
#include "engine/Log.h"
#include "run/JudgeManager.h"
#include "run/TalentManager.h"
#include "run/TaskManager.h"
#include "run/UpgradeManager.h"
#include "services/ADManager.h"
#include "state/EconomyCells.h"
#include "state/GameTimeManager.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "state/RecordManager.h"
#include "state/ShopManager.h"
#include "state/WeatherManager.h"
#include "state/save/ArchiveManager.h"
#include "ui/PanelManager.h"
#include "world/BattleManager.h"
#include "world/GameSceneManager.h"
#include "world/NPCManager.h"

namespace run {

namespace {

using Scene = world::GameSceneManager::SceneType;
using Talent = cfg::TalentIDType;

constexpr int32_t Id(cfg::ItemIdType item) { return static_cast<int32_t>(item); }
constexpr auto kLunHuiBi = Id(cfg::ItemIdType::LunHuiBi);
constexpr auto kMoney = Id(cfg::ItemIdType::Money);
constexpr auto kXingDongLi = static_cast<int32_t>(cfg::PropertyIdType::XingDongLi);

void GoToScene(Scene scene) { world::GameSceneManager::Instance().GoToScene(scene); }
void Save() { state::ArchiveManager::Instance().Save(); }
bool Have(Talent talent) { return TalentManager::Instance().CheckIfHaveTalent(static_cast<int32_t>(talent)); }

const cfg::TalentSetting* TalentRow(Talent talent) {
  const auto id = static_cast<int32_t>(talent);
  const auto* tables = state::AccountHolder::Tables();
  const auto* row = tables ? tables->TbTalent().GetOrDefault(id) : nullptr;
  // Missing tables and a missing row end here alike with null, so callers return 0 without
  // reporting again.
  if (!row) state::cells::ReportBadRowOnce("TbTalent", id, "the talent has no row; its Param1 reads 0");
  return row;
}
// The first number of the talent's '|' list; 0 (logged once) when there is none.
int64_t FirstNumber(Talent talent) {
  const auto* row = TalentRow(talent);
  if (!row) return 0;
  const auto id = static_cast<int32_t>(talent);
  // Only the first entry counts, so a cell of "30|100" gives 30. WholeNumber reads the entire cell
  // as one number and yields 0 for that same text, so the two helpers are not interchangeable.
  auto numbers = state::cells::ReadList(cfg::readers::ReadLongList(row->Param1), "TbTalent", id);
  if (!numbers.empty()) return numbers.front();
  state::cells::ReportBadRowOnce("TbTalent", id, "param1 is empty; the start bonus is 0");
  return 0;
}
// Param1 read whole as a number; 0 (logged once) when it is not a plain number.
int64_t WholeNumber(Talent talent) {
  const auto* row = TalentRow(talent);
  if (!row) return 0;
  return state::cells::Read(cfg::readers::ReadLong(row->Param1), "TbTalent", static_cast<int32_t>(talent)).value_or(0);
}

// The award's truncation: toward zero, saturating at the int32 range.
int32_t TruncSaturated(float x) {
  // Infinity and NaN give 0 instead of saturating, because they fail any meaningful conversion to
  // an integer.
  if (!std::isfinite(x)) return 0;
  // The bound is 2^31, which a float holds exactly, while INT32_MAX would round up to it. Testing
  // with >= keeps the cast below defined, since casting an out-of-range float is undefined
  // behaviour. In range, 62.5 becomes 62 and -1.5 becomes -1.
  if (x >= 2147483648.0f) return INT32_MAX;
  if (x <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(x);
}

// Opens the panel kind by name with these arguments; false when the kind is not built (the
// caller then goes on at once) or could not open.
bool OpenByName(const char* typeName, engine::Transform* layer, const core::BoxedArray& args) {
  const ui::UiKind* kind = ui::UiKindRegistry::Find(typeName);
  // A kind that is registered but is not a panel is treated the same as an unregistered one.
  if (!kind || !kind->isPanel) {
    engine::log::Debug("run end: {} is not built; going on", typeName);
    return false;
  }
  return ui::PanelManager::Instance().OpenPanel(typeName, layer, args) != nullptr;
}

}  // namespace

void SingleGameManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

bool SingleGameManager::HasRun() const {
  const state::SingleGameData* run = Run();
  return run && !run->dead;
}

void SingleGameManager::StartNewGame(const std::vector<int32_t>& talentIds) {
  // This check stands before the sweep, so a failed start leaves the old run and the knapsack
  // untouched.
  if (!gameInfo || !Tables()) {
    engine::log::Error("StartNewGame: no account or no tables");
    return;
  }
  const cfg::Tables& tables = *Tables();
  auto& items = state::ItemManager::Instance();

  // 1. The sweep, before any grant: every slot not marked Permanent goes, last slot first.
  auto& knapsack = gameInfo->itemList;
  // The index runs downward so that removing a slot does not shift the ones still to be visited.
  // The test precedes the decrement, so the unsigned index stops at 0 without wrapping.
  for (std::size_t i = knapsack.size(); i-- > 0;) {
    // Covers a list that has shrunk by more than the one slot during a removal; reading
    // knapsack[i] would then be out of bounds.
    if (i >= knapsack.size()) continue;
    const auto& slot = knapsack[i];
    if (!slot) continue;
    const auto* row =
        slot->itemSetting.HasRow() ? slot->itemSetting.Row() : tables.TbItem().GetOrDefault(slot->settingId);
    // A slot whose item has no row at all cannot prove it is permanent, so it is removed too.
    if (row && row->Permanent) continue;
    items.LoseWholeSlot(slot->onlyId);
  }

  // 2. The starting items.
  items.GetItem(kMoney, 500);
  items.GetItem(Id(cfg::ItemIdType::Mi), 2);
  items.GetItem(Id(cfg::ItemIdType::BaiCai), 2);

  // 3. The new run record.
  auto run = state::Make<state::SingleGameData>();
  run->myP = state::Make<state::DialogP>();
  run->myP->isMe = true;
  run->myP->name = std::string("我");
  run->myP->skePath = std::string("NPC/vorlip_SkeletonData");
  run->xinShou = xinShou;
  run->choosedTalentList = talentIds;
  // The new record replaces the old one, dead or alive, before the later steps run.
  // GrantStartBonuses fetches the run again through Run(), so the record has to be in place by
  // then.
  gameInfo->singleGameData = run;

  // 4. Action points, the only property of a new run.
  auto& properties = state::PropertyManager::Instance();
  auto actionPoints = state::Make<state::PropertyData>();
  actionPoints->id = kXingDongLi;
  if (const auto* row = tables.TbProperty().GetOrDefault(kXingDongLi)) {
    actionPoints->SetProVal(static_cast<float>(row->InitNum));
    actionPoints->setting.Set(*row);
  } else {
    // The property is still added to the list below, so the run has an action-point entry even
    // without its row.
    state::cells::ReportBadRowOnce("TbProperty", kXingDongLi, "no action-point row; a run starts with 0");
  }
  actionPoints->limit = properties.PropertyLimit(kXingDongLi);
  run->proList.push_back(actionPoints);
  properties.RefreshProLimit();

  // 5. One NPC record per NPC row; 6. one place record per place row.
  for (const auto* row : tables.TbNPC().DataList()) {
    auto npc = state::Make<state::NPCData>();
    npc->Init(*row);
    run->npcList.push_back(npc);
  }
  for (const auto* row : tables.TbScene().DataList()) {
    // TbScene also holds rows that are not places; those get no record.
    if (!row->IsPos) continue;
    auto pos = state::Make<state::PosData>();
    pos->setting.Set(*row);
    // The row id is cast straight to the scene type, so the ids of place rows must match the enum
    // values.
    pos->sceneType = static_cast<state::SceneType>(row->Id);
    pos->baoLuZhi = row->BaoLuZhi;
    run->posList.push_back(pos);
  }

  // 7. Shops; 8. weather; 9. buildings and the farm; 10. the fight page.
  auto& shops = state::ShopManager::Instance();
  shops.BrushShop();
  shops.BrushDuYaShop();
  shops.BrushHeiShiShop();
  state::WeatherManager::Instance().SetNewWeather();
  activities::BuildingManager::Instance().InitUnlockBuilding();
  activities::FarmManager::Instance().CheckIfInitFarm();
  world::BattleManager::Instance().lastChoosedRarityWeaponPage = -1;

  // 11. The golden-finger counts (they see the new talents).
  auto& ads = services::ADManager::Instance();
  run->nextAppearJinShouZhiDay = ads.NextADAppearDay();
  run->remainJinShouZhiNum = ads.RemainJinShouZhiNum();

  // 12. Home.
  GoToScene(Scene::Home);

  // 13. The talents' start bonuses; 14. their first effects.
  GrantStartBonuses();
  auto& talents = TalentManager::Instance();
  for (int32_t id : run->choosedTalentList) talents.OnTalentFunction(id);

  // 15. A meal; 16. the tutorial kit.
  items.GetItem(Id(cfg::ItemIdType::ShengShi), 1);
  if (xinShou)  // five seeds, water and biscuits
    for (int32_t id : {60001, 60002, 60003, 60004, 60005, 20003, 20004}) items.GetItem(id, 5);

  // 17. The start-of-run hooks.
  world::NPCManager::Instance().OnStartNewDay();
  activities::SmallGameManager::Instance().StartNewGame();
  world::BattleManager::Instance().StartNewGame();
  auto& scenes = world::GameSceneManager::Instance();
  scenes.OnNewDayStart();
  scenes.CheckAndUnlockPos();
  auto& records = state::RecordManager::Instance();
  records.AddGaoShi();
  records.DailyDialog();
  activities::ActivityManager::Instance().GenerateDailyActivity();
  activities::CookManager::Instance().Init();
}

// Works through a fixed table of talent, item and count, then sets up the level lists of DaYueKa.
// It needs the new run record with its talents already in place, because it writes to the record
// without a null check.
void SingleGameManager::GrantStartBonuses() {
  state::SingleGameData* run = Run();
  auto& items = state::ItemManager::Instance();
  struct Bonus {
    Talent talent;
    int32_t itemId;
    int64_t count;
    bool toast;
  };
  // The counts are computed while the table is built, for all rows at once. Asking Have first
  // keeps the cells of talents the player lacks from being read, and so from being reported as
  // bad.
  const Bonus bonuses[] = {
      {Talent::MoonCard, Id(cfg::ItemIdType::ZuanShi), Have(Talent::MoonCard) ? FirstNumber(Talent::MoonCard) : 0,
       true},
      {Talent::DiZhuJiaDeShaErZi, kMoney, Have(Talent::DiZhuJiaDeShaErZi) ? FirstNumber(Talent::DiZhuJiaDeShaErZi) : 0,
       true},
      {Talent::QiaoGunXianRen, Id(cfg::ItemIdType::HeNengQiaoGun), 1, true},
      {Talent::JuTiaoXianRen, Id(cfg::ItemIdType::HeNengJuTiao), 1, true},
      {Talent::KaiSuoXianRen, Id(cfg::ItemIdType::HeNengKaiSuoQi), 1, true},
      {Talent::JiaLiKaiXiaoMaiBuDe, Id(cfg::ItemIdType::XiaoKuaiLe), 5, false},
      {Talent::ShiFuZhe, Id(cfg::ItemIdType::HuaFei), Have(Talent::ShiFuZhe) ? WholeNumber(Talent::ShiFuZhe) : 0,
       false},
      {Talent::YiXueShiJia, Id(cfg::ItemIdType::YiYaoXiang), 1, false},
      {Talent::TeJiChuShi, Id(cfg::ItemIdType::XiaoDangJiaDeFanHe), 1, false},
      {Talent::YanCaoJuDe, Id(cfg::ItemIdType::YingTongHuo),
       Have(Talent::YanCaoJuDe) ? WholeNumber(Talent::YanCaoJuDe) : 0, false},
      {Talent::WaiMaiXiaoGe, Id(cfg::ItemIdType::ShengShi), 5, false},
  };
  for (const Bonus& bonus : bonuses) {
    // A count of 0 means the talent's cell was empty or unreadable, and then nothing is granted
    // and no toast appears.
    if (!Have(bonus.talent) || bonus.count <= 0) continue;
    if (bonus.toast)
      items.GetItemWithTongZhiPanel(bonus.itemId, bonus.count);
    else
      items.GetItem(bonus.itemId, bonus.count);
  }
  if (Have(Talent::DaYueKa) && Tables()) {
    const auto levels = Tables()->TbZhanLing().DataList().size();
    // Both lists grow by one false per TbZhanLing row, so 30 rows append 30 entries to each. A
    // fresh record therefore has an entry for every level on either side.
    run->zhanLingGetAwardLeftList.insert(run->zhanLingGetAwardLeftList.end(), levels, false);
    run->zhanLingGetAwardRightList.insert(run->zhanLingGetAwardRightList.end(), levels, false);
    // The top level is granted only inside this branch, so GaoJiDaYueKa has no effect here without
    // DaYueKa.
    if (Have(Talent::GaoJiDaYueKa)) run->curZhanLingLevel = static_cast<int32_t>(levels);
  }
}

void SingleGameManager::ContinueGame() {
  GoToScene(Scene::Home);
  state::GameTimeManager::Instance().OnDayStart();
}

void SingleGameManager::CheckIfContinueGame() {
  if (!HasRun()) {
    engine::log::Warn("CheckIfContinueGame: there is no run to continue");
    return;
  }
  // Both buttons lead somewhere: cancel opens the give-up question, and cancelling that one goes
  // to the title with the run still intact.
  ui::PanelManager::Instance().OpenCommonHint(
      kContinueHint, [this] { ContinueGame(); }, [this] { OnGiveUp([] { GoToScene(Scene::Main); }); });
}

void SingleGameManager::OnGiveUp(Action cancel) {
  ui::PanelManager::Instance().OpenCommonHint(
      kGiveUpHint, [this] { GiveUpConfirmed(); }, std::move(cancel));
}

void SingleGameManager::GiveUpConfirmed() {
  // The run is looked up at the moment of confirmation, not when the question was opened, as it
  // may have ended in between. An ended run was already paid, so it only leaves for the title.
  state::SingleGameData* run = Run();
  if (!run || run->dead) {
    LeaveEndedRun();
    return;
  }
  // A tutorial run is dropped without SettleRun, so it earns no coins and its run log is not
  // cleared here.
  if (run->xinShou) {
    gameInfo->singleGameData = nullptr;
    GoToScene(Scene::Main);
    Save();
    return;
  }
  // Settling must come before the record is dropped, since the award is computed from its days and
  // spent action points.
  const int32_t award = SettleRun();
  // The local run pointer must not be used past this point. The save that follows writes the
  // granted coins and the missing run together.
  gameInfo->singleGameData = nullptr;
  Save();
  GoToScene(Scene::Main);
  // This item exists only for the award panel; the coins themselves were granted in SettleRun.
  auto shown = state::Make<state::ItemData>();
  shown->settingId = kLunHuiBi;
  shown->num = award;
  if (const auto* row = Tables() ? Tables()->TbItem().GetOrDefault(kLunHuiBi) : nullptr) shown->itemSetting.Set(*row);
  ui::PanelManager& pm = ui::PanelManager::Instance();
  pm.OpenPanel("AwardPanel", pm.trans_layer4, {core::BoxedValue(state::List<state::Ptr<state::ItemData>>{shown})});
}

void SingleGameManager::GoToXinShou() {
  xinShou = true;
  if (gameInfo) gameInfo->accomplishedTaskList.clear();
  GoToScene(Scene::ChooseTalent);
}

void SingleGameManager::GoToStory() {
  xinShou = false;
  if (gameInfo) {
    auto& done = gameInfo->accomplishedTaskList;
    // The search before each append keeps ids unique, so choosing the story repeatedly does not
    // lengthen the list.
    for (const auto* task : TaskManager::Instance().FindXinShouTaskSettingList())
      if (std::find(done.begin(), done.end(), task->Id) == done.end()) done.push_back(task->Id);
  }
  GoToScene(Scene::ChooseTalent);
}

int32_t SingleGameManager::SettleRun() {
  // Stops a second payment for an ended run, but this method does not end the run itself. The
  // caller must mark it dead or drop it right afterwards, or another call would pay again.
  if (!HasRun()) return 0;
  const int32_t award = ResultAwardNum();
  if (award > 0) state::ItemManager::Instance().GetItem(kLunHuiBi, award);
  state::RecordManager::Instance().Clear();
  return std::max(award, 0);
}

void SingleGameManager::OnResult(bool pass, state::ResultType resultType) {
  state::SingleGameData* run = Run();
  if (!run || run->dead) {
    engine::log::Warn("OnResult({}): there is no live run to end", static_cast<int32_t>(resultType));
    return;
  }
  const cfg::ResultSetting* row =
      Tables() ? Tables()->TbResult().GetOrDefault(static_cast<int32_t>(resultType)) : nullptr;
  // Checked before anything is settled, so a result type without a row pays nothing and the run
  // stays live.
  if (!row) {
    engine::log::Error("OnResult: result type {} has no TbResult row; the run goes on",
                       static_cast<int32_t>(resultType));
    return;
  }
  RunEnd end;
  end.type = resultType;
  end.passed = pass;
  end.award = state::Make<state::ItemData>();
  end.award->settingId = kLunHuiBi;
  // Must run before the dead mark is set, because SettleRun gives 0 for a dead run.
  end.award->num = SettleRun();
  if (const auto* coin = Tables()->TbItem().GetOrDefault(kLunHuiBi)) end.award->itemSetting.Set(*coin);
  run->dead = true;
  JudgeManager::Instance().TriggerResult(resultType);
  Save();

  const auto level = static_cast<cfg::ResultLevelType>(row->ResLevel);
  // The run end is captured by value because the level panel may call this long after OnResult has
  // returned.
  auto judge = [this, end] { OpenJudgePanel(end); };
  // Only these two levels show the level panel, which receives the judging step as its callback.
  // If it cannot open, the judging step runs at once below.
  if (level == cfg::ResultLevelType::True || level == cfg::ResultLevelType::Happy) {
    ui::PanelManager& pm = ui::PanelManager::Instance();
    if (OpenByName("ResultLevelPanel", pm.trans_layer3, {core::BoxedValue(level), core::BoxedValue(Action(judge))}))
      return;
  }
  judge();
}

void SingleGameManager::OpenJudgePanel(const RunEnd& end) {
  ui::PanelManager& pm = ui::PanelManager::Instance();
  // The layers are emptied before the judging panel opens, since that panel is placed on layer 3
  // and would otherwise be closed with the rest.
  pm.CloseAllPanel(pm.trans_layer1);
  pm.CloseAllPanel(pm.trans_layer2);
  pm.CloseAllPanel(pm.trans_layer3);
  if (!OpenByName("JudgePanel", pm.trans_layer3, {core::BoxedValue(end)})) OpenResultPanel(end);
}

void SingleGameManager::OpenResultPanel(const RunEnd& end) {
  ui::PanelManager& pm = ui::PanelManager::Instance();
  if (!OpenByName("ResultPanel", pm.trans_layer3, {core::BoxedValue(end)})) LeaveEndedRun();
}

void SingleGameManager::LeaveEndedRun() { GoToScene(Scene::Main); }

int32_t SingleGameManager::ResultUltraAddLunHuiBi() const {
  if (!gameInfo) return 0;
  const int64_t value = UpgradeValue(*gameInfo, cfg::UpgradeType::ResultUltraLunHuiBi);
  // The upgrade value is 64-bit; clamping keeps a huge one from wrapping to a wrong sign in the
  // cast.
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t SingleGameManager::ResultAwardNum() {
  const state::SingleGameData* run = Run();
  if (!run) return 0;
  // The days lived: permenantDay, which a graduation does not reset (day does).
  const int32_t d = run->permenantDay;
  const int32_t c = run->totalConsumeXingDongLi;
  const int32_t u = ResultUltraAddLunHuiBi();
  // With 2 days, 150 action points and no upgrade, s is 2 x 50 + 150 = 250. The day count is
  // widened first so the sum cannot overflow 32 bits.
  const float s = static_cast<float>(int64_t{d} * 50 + c + u);
  // Reaches its full value of 1 at 4 days; 2 days give 0.5.
  const float a = std::min(static_cast<float>(d) * 0.25f, 1.0f);
  // Reaches 1 at 300 spent points; 150 give 0.5, and a run that spent none earns 0 however long it
  // lasted.
  const float b = std::min(static_cast<float>(c) / 300.0f, 1.0f);
  const float product = a * s;
  // In the example, 250 x 0.5 x 0.5 = 62.5, which is cut to 62.
  const int32_t n = TruncSaturated(product * b);
  if (!Have(Talent::WangYu)) return n;
  const auto* row = TalentRow(Talent::WangYu);
  const float f =
      row ? state::cells::Read(cfg::readers::ReadFloat(row->Param1), "TbTalent", row->Id).value_or(0.0f) : 0.0f;
  // Reports the talent on each call, so this method is not a plain query: calling it merely to
  // display the award would trigger the talent as well.
  TalentManager::Instance().OnTalentFunction(static_cast<int32_t>(Talent::WangYu));
  // The percentage applies to the already truncated n and is truncated again. With a Param1 of 20,
  // 62 becomes 74.4 and then 74; a missing row or unreadable cell gives a factor of 1 and leaves n
  // as it is.
  const float factor = 1.0f + f * 0.01f;
  return TruncSaturated(factor * static_cast<float>(n));
}

}  // namespace run
