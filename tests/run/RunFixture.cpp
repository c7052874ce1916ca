/*
 * Builds the small world in which the run tests play: table rows written as text, an archive with
 * fixed settings, and the managers initialised on a fresh account. SetUp() only prepares the table
 * texts, so a test can still change them until it calls Load(), which loads them and then
 * initialises the managers. Start() then begins a new run and refreshes the run pointer. The
 * remaining helpers look at the outcome from outside, through the item counts, the log, the stored
 * archive and the hint panel on screen.
 */
#include "RunFixture.h"

#include "activities/ActivityManager.h"
#include "activities/BuildingManager.h"
#include "activities/CookManager.h"
#include "activities/FarmManager.h"
#include "activities/SmallGameManager.h"
#include "run/AchivementManager.h"
#include "run/JudgeManager.h"
#include "run/TalentManager.h"
#include "run/TaskManager.h"
#include "run/UpgradeManager.h"
#include "state/RoleManager.h"
#include "state/ShopManager.h"
#include "state/save/ArchiveManager.h"
#include "tests/state/ArchiveFixture.h"
#include "ui/CommonHintPanel.h"
#include "ui/OnlyOkHintPanel.h"
#include "world/BattleManager.h"
#include "world/GameSceneManager.h"
#include "world/NPCManager.h"

namespace run::testing {

using cfg::test::Row;
using cfg::test::Rows;
using state::testing::Q;

namespace {

// The values are raw table text, so a string column needs Q and a number or bool goes in bare. The
// three named columns are written last and override the same keys in more.
std::string Item(int id, const std::string& name, int type, std::map<std::string, std::string> more = {}) {
  more["id"] = std::to_string(id);
  more["name"] = Q(name);
  more["type"] = std::to_string(type);
  return Row("TbItem", more);
}

std::string SceneRow(int id, const std::string& name, bool isPos, int baoLuZhi = 0,
                     std::map<std::string, std::string> more = {}) {
  more["id"] = std::to_string(id);
  more["name"] = Q(name);
  more["isPos"] = isPos ? "true" : "false";
  more["baoLuZhi"] = std::to_string(baoLuZhi);
  return Row("TbScene", more);
}

// The ske column is derived from the id, for example "ske_10002".
std::string Npc(int id, const std::string& name, std::map<std::string, std::string> more = {}) {
  more["id"] = std::to_string(id);
  more["name"] = Q(name);
  more["ske"] = Q("ske_" + std::to_string(id));
  return Row("TbNPC", more);
}

// The name and description carry the id, so tests can expect "结局1" and "结局描述1" for row 1.
std::string Result(int id, int level, bool finishGame) {
  return Row("TbResult", {{"id", std::to_string(id)},
                          {"name", Q("结局" + std::to_string(id))},
                          {"des", Q("结局描述" + std::to_string(id))},
                          {"resLevel", std::to_string(level)},
                          {"finishGame", finishGame ? "true" : "false"}});
}

// activity and npc are ids of rows in the activity and NPC tables and stay 0 for a task that names
// none.
std::string Task(int id, int type, const std::string& param, bool xinShou, int activity = 0, int npc = 0) {
  return Row("TbTask", {{"id", std::to_string(id)},
                        {"des", Q("任务" + std::to_string(id))},
                        {"type", std::to_string(type)},
                        {"param", Q(param)},
                        {"xinShou", xinShou ? "true" : "false"},
                        {"accomplishAppearActivityNextDay", std::to_string(activity)},
                        {"accomplishNPCAppear", std::to_string(npc)}});
}

}  // namespace

// flags lists the names of bool columns to set to true. It is a member and not a local helper
// because the award tests rebuild the row of 10018 with it in order to find and replace it.
std::string RunTest::Talent(int id, int rarity, const std::string& param1, std::vector<std::string> flags) {
  std::map<std::string, std::string> values = {{"id", std::to_string(id)},
                                               {"name", Q("天赋" + std::to_string(id))},
                                               {"functionDes", Q("效果" + std::to_string(id))},
                                               {"rarity", std::to_string(rarity)},
                                               {"param1", Q(param1)}};
  for (const auto& flag : flags) values[flag] = "true";
  return Row("TbTalent", values);
}

// Leaves loading to the test or the derived fixture, because table changes have to be made before
// Load(). The version text and a server time of constant 0 are pinned, so what the archive reads
// of them does not vary between runs.
void RunTest::SetUp() {
  EconomyTest::SetUp();
  RunTables();
  state::ArchiveSettings settings = state::testing::TestSettings();
  settings.versionText = "2.0.0";
  settings.serverTime = [] { return int64_t{0}; };
  state::ArchiveManager::Instance().Configure(*storage, prefs.get(), settings);
}

// Cuts the closing bracket, appends the rows and closes the array again. A text longer than "["
// already holds a row and needs a comma: "[]" plus a and b gives "[a,b]", "[x]" plus a gives
// "[x,a]". The file must already be in tables and end exactly in ']', since that last character is
// dropped unseen.
void RunTest::AddRows(const std::string& file, const std::vector<std::string>& rows) {
  std::string text = tables.files[file];
  text.pop_back();
  for (const auto& row : rows) text += std::string(text.size() > 1 ? "," : "") + row;
  tables.files[file] = text + "]";
}

void RunTest::RunTables() {
  AddRows("item_tbitem", {
                             Item(50001, "轮回币", 15, {{"overLay", Q("1")}, {"permanent", "true"}}),
                             Item(20005, "米", 2, {{"overLay", Q("1")}}),
                             Item(20007, "白菜", 2, {{"overLay", Q("1")}}),
                             Item(20015, "钻石", 2, {{"overLay", Q("1")}}),
                             Item(20018, "话费券", 2, {{"overLay", Q("1")}}),
                             Item(20012, "香烟", 2, {{"overLay", Q("1")}}),
                             Item(20003, "矿泉水", 3, {{"overLay", Q("1")}, {"smallType", "1"}}),
                             Item(20004, "压缩饼干", 3, {{"overLay", Q("1")}, {"smallType", "1"}}),
                             Item(60002, "土豆种子", 8, {{"overLay", Q("1")}}),
                             Item(60003, "番茄种子", 8, {{"overLay", Q("1")}}),
                             Item(60004, "玉米种子", 8, {{"overLay", Q("1")}}),
                             Item(60005, "胡萝卜种子", 8, {{"overLay", Q("1")}}),
                             Item(120010, "核能开锁器", 16, {{"naiJiu", "10"}}),
                             Item(120011, "核能撬棍", 16, {{"naiJiu", "10"}}),
                             Item(120012, "核能锯条", 16, {{"naiJiu", "10"}}),
                         });
  // The row of 10018 is searched for as text by the award tests, so its arguments here and there
  // must stay the same.
  tables.files["tbtalent"] = Rows({
      Talent(10004, 3, "3|1", {"initHave"}),
      Talent(10005, 2, "1000", {"initHave"}),
      Talent(10013, 1, "20"),
      Talent(10018, 3, "50", {"initHave"}),
      Talent(10022, 1, ""),
      Talent(10024, 2, "10"),
      Talent(10026, 1, ""),
      Talent(10027, 1, ""),
      Talent(10028, 1, "30"),
      Talent(10031, 2, "5"),
      Talent(10033, 1, ""),
      Talent(10037, 3, "1"),
      Talent(10038, 4, "2"),
      Talent(10039, 1, ""),
      Talent(10040, 3, "20015|2$10001|100"),
      Talent(10044, 1, ""),
      Talent(10047, 3, "", {"blocked"}),
      Talent(10048, 4, "", {"blocked"}),
      Talent(10058, 2, ""),
      Talent(10059, 2, ""),
      Talent(10060, 2, ""),
      Talent(10138, 1, "30"),
  });
  // Scene 7 is the one that NPC 10010 below refers to in belongScene. The two rows with isPos
  // false carry no prefab name.
  tables.files["tbscene"] = Rows({
      SceneRow(1, "标题", false),
      SceneRow(2, "家", true, 10, {{"prefabName", Q("HomePanel")}}),
      SceneRow(3, "测试大街", true, 70,
               {{"prefabName", Q("CeShiDaJiePanel")},
                {"jingJieZhiAddPerPeriod", Q("0|3")},
                {"perPeriodJingJieZhiAddNum", Q("5")}}),
      SceneRow(6, "新东方", true, 0, {{"prefabName", Q("XinDongFangPanel")}}),
      SceneRow(7, "增福寺", true, 0, {{"prefabName", Q("ZengFuSiPanel")}}),
      SceneRow(14, "选天赋", false),
  });
  tables.files["tbnpc"] = Rows({
      Npc(10002, "杂货铺", {}),
      Npc(10003, "黑市商人", {}),
      Npc(10059, "卡尔", {}),
      Npc(10026, "大妈", {{"param1", Q("早上好|晚上好")}}),
      Npc(10010, "增福寺", {{"belongScene", "7"}}),
      Npc(10027, "垃圾桶", {{"type", "1"}, {"param5", Q("2|3")}}),
      Npc(10046, "马修", {{"showRate", "50"}}),
      Npc(10060, "傲天", {}),
      Npc(10067, "鸡哥", {{"abandon", "false"}}),
      Npc(10072, "玫瑰夫人", {{"abandon", "true"}}),
  });
  // Row 4 is the one ending that does not finish the game, which the NPC ending test relies on.
  tables.files["tbresult"] = Rows({Result(1, 1, true), Result(2, 2, true), Result(3, 3, true), Result(4, 0, false)});
  // Task 10003 names activity 5 and task 10038 names NPC 10046, so those rows must stay in the
  // tables of this function.
  tables.files["tbtask"] = Rows({
      Task(10004, 1, "1", true),
      Task(10001, 10, "3", true),
      Task(10003, 8, "2000", true, 5),
      Task(10038, 13, "1", true, 0, 10046),
      Task(10101, 1, "20", false),
      Task(10102, 2, "10", false),
      Task(10104, 4, "3|1", false),
      Task(10105, 5, "20012|3", false),
      Task(10106, 6, "2", false),
      Task(10111, 11, "1", false),
  });
  std::vector<std::string> zhanLing;
  for (int id = 1; id <= 3; ++id) zhanLing.push_back(Row("TbZhanLing", {{"id", std::to_string(id)}}));
  tables.files["tbzhanling"] = Rows(zhanLing);
  // Both upgrades have type 7 on purpose of the award cases: 8 comes first, and its amounts in
  // hundreds cannot be mistaken for the 7 or 9 of the other.
  AddRows(
      "tbupgrade",
      {
          Row("TbUpgrade", {{"id", "8"},
                            {"type", "7"},
                            {"nextLvNeedNum", Q("100|200|400")},
                            {"desParam", Q("100|200|400")},
                            {"param1", Q("100|200|400")}}),
          Row("TbUpgrade",
              {{"id", "9"}, {"type", "7"}, {"nextLvNeedNum", Q("1|2")}, {"desParam", Q("7|9")}, {"param1", Q("7|9")}}),
      });
  tables.files["tbsmallgamelevel"] = Rows({Row("TbSmallGameLevel", {{"id", "1"}, {"zhanLiNeed", "100"}}),
                                           Row("TbSmallGameLevel", {{"id", "2"}, {"zhanLiNeed", "500"}})});
  tables.files["tbbuilding"] = Rows({Row("TbBuilding", {{"id", "10005"}, {"name", Q("工作台")}})});
  AddRows("tbglobal", {cfg::test::GlobalRow(35, "农场", "3|5|8")});
  // Both recipes start unlocked and differ in the cooking level they need, 1 against 2.
  AddRows("tbcaipu", {Row("TbCaiPu", {{"id", "2"}, {"initUnlock", "true"}, {"needCookLevel", "1"}}),
                      Row("TbCaiPu", {{"id", "3"}, {"initUnlock", "true"}, {"needCookLevel", "2"}})});
  tables.files["tbactivity"] = Rows({
      Row("TbActivity", {{"id", "5"}, {"name", Q("外卖")}, {"remainDay", "3"}}),
      Row("TbActivity", {{"id", "14"}, {"name", Q("增福寺")}, {"remainDay", "2"}}),
  });
}

// The managers come second because they are initialised on the account that the base class sets
// up.
void RunTest::Load() {
  EconomyTest::Load();
  InitRunManagers();
}

// The managers are singletons and outlive a test, so they are initialised anew each time.
// CurGameInfo is set before the Init() calls, so one that reaches the account through RoleManager
// finds this test's account and not the previous one's. run is a plain pointer into the account
// and owns nothing.
void RunTest::InitRunManagers() {
  run = account->singleGameData.get();
  state::RoleManager::Instance().CurGameInfo = account;
  TalentManager::Instance().Init();
  TaskManager::Instance().Init();
  AchivementManager::Instance().Init();
  UpgradeManager::Instance().Init();
  world::NPCManager::Instance().Init();
  activities::ActivityManager::Instance().Init();
  activities::CookManager::Instance().Init();
  activities::FarmManager::Instance().Init();
  state::ItemManager::Instance().Init();
  state::PropertyManager::Instance().Init();
  state::WeatherManager::Instance().Init();
  state::RecordManager::Instance().Init();
  state::ShopManager::Instance().Init();
  SingleGameManager::Instance().Init();
  JudgeManager::Instance().Init();
  world::GameSceneManager::Instance().Init();
  world::BattleManager::Instance().Init();
  activities::SmallGameManager::Instance().Init();
  activities::BuildingManager::Instance().Init();
}

// Starting a game puts a new run into the account, so the old pointer must not be used any more
// and is fetched again here.
void RunTest::Start(const std::vector<int32_t>& talents) {
  sgm().StartNewGame(talents);
  run = account->singleGameData.get();
}

int64_t RunTest::Held(int32_t itemId) const { return state::ItemManager::Instance().FindItemNum(itemId); }

// Counts the lines that contain part, not the occurrences: a line that holds it twice still adds
// 1.
int RunTest::RecordLines(const std::string& part) const {
  int n = 0;
  for (const auto& line : state::RecordManager::Instance().recordList) n += line.find(part) != std::string::npos;
  return n;
}

// Counts the success message in the log, so clearing the log also sets this back to 0, and the
// text must match the logged message.
int RunTest::Saves() const { return log.Count("保存成功"); }

// Reads the archive back instead of looking at account, so a change that was made but not saved
// does not show up.
Ptr<state::GameInfo> RunTest::Saved() const { return state::ArchiveManager::Instance().Load().info; }

// Returns false when no hint is open, so a test that asserts the result also checks that the hint
// is there. On the two-button panel a name other than "Btn_Cancel" presses OK, while the
// one-button panel accepts only "Btn_Ok".
bool RunTest::ClickHint(const std::string& button) {
  auto& pm = ui::PanelManager::Instance();
  if (auto* hint = pm.GetPanel<ui::CommonHintPanel>())
    return (button == "Btn_Cancel" ? hint->btn_cancel : hint->btn_ok)->Click();
  if (auto* hint = pm.GetPanel<ui::OnlyOkHintPanel>()) return button == "Btn_Ok" && hint->btn_ok->Click();
  return false;
}

// Searches by the base class of the hint panels, and returns "" when none is open, which tests use
// to show that no prompt appeared.
std::string RunTest::HintText() const {
  auto& pm = ui::PanelManager::Instance();
  if (auto* hint = pm.GetPanel<ui::HintPanelBase>()) return hint->hintData.content;
  return std::string();
}

world::GameSceneManager::SceneType RunTest::Scene() const { return world::GameSceneManager::Instance().curSceneType; }

}  // namespace run::testing
