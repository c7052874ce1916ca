/*
 * Builds a small game around each economy test and reads back what the economy did to it. SetUp
 * makes the fakes and fills the config tables as text; Load then parses that text, creates an
 * account with a run and starts the managers, so a table edit belongs between the two or needs
 * ReloadTables after it. Effects are gathered in two ways: listeners append to events and
 * itemEvents, while notices, awards and sounds are read on demand from the open panels and the
 * audio log. ClearSeen empties both kinds, so a test can look at one step alone. Some of the Give
 * helpers add a config row, put the matching entry in the account or run, and reload.
 */
#include "EconomyFixture.h"

#include "activities/ActivityManager.h"
#include "activities/BuildingManager.h"
#include "activities/CookManager.h"
#include "activities/FarmManager.h"
#include "activities/SmallGameManager.h"
#include "activities/WaiMaiManager.h"
#include "app/game/GameLinksBinding.h"
#include "child/AdoptionManager.h"
#include "child/ExamManager.h"
#include "child/ResultManager.h"
#include "child/SonTalentManager.h"
#include "child/StudyManager.h"
#include "core/AuditionManager.h"
#include "core/InstanceRegistry.h"
#include "core/LanguageUtil.h"
#include "engine/FileSource.h"
#include "run/AchivementManager.h"
#include "run/TalentManager.h"
#include "run/TaskManager.h"
#include "run/UpgradeManager.h"
#include "services/LimitADManager.h"
#include "state/EndDayManager.h"
#include "state/GameTimeManager.h"
#include "state/ShopManager.h"
#include "state/save/ArchiveManager.h"
#include "state/views/AwardPanel.h"
#include "ui/FloatWindowPanel.h"
#include "ui/SingleTongZhiView.h"
#include "ui/TongZhiPanel.h"
#include "world/BaoXiangManager.h"
#include "world/DialogManager.h"
#include "world/GameSceneManager.h"
#include "world/MapManager.h"
#include "world/NPCManager.h"
#include "world/StartStoryManager.h"

namespace state::testing {

using cfg::test::Row;
using cfg::test::Rows;
using core::TheEventType;

namespace {

// The kinds InitManagers subscribes to for the events log. Count stays at 0 for a kind missing
// here, however often it is posted, so add a kind before a test counts it.
const TheEventType kWatched[] = {
    TheEventType::AddProperty,       TheEventType::DeProperty,     TheEventType::RefreshProperty,
    TheEventType::OnSetRealProperty, TheEventType::GetItem,        TheEventType::LoseItem,
    TheEventType::UseItem,           TheEventType::OnAddBuff,      TheEventType::OnRemoveBuff,
    TheEventType::AddARecord,        TheEventType::RemoveARecord,  TheEventType::AddReputation,
    TheEventType::OnClickedNPC,      TheEventType::OnOpenBaoXiang, TheEventType::ReGenerateBaoXiangAward,
    TheEventType::OnLeaveNPCByData,  TheEventType::OnSuanMing,
};

// The four named arguments are written into the map last, so they win over the same keys in more.
// Values are raw row text: numbers go in bare, strings need Q around them.
std::string Pro(int id, const std::string& name, long initNum, long initLimit,
                std::map<std::string, std::string> more = {}) {
  more["id"] = std::to_string(id);
  more["name"] = Q(name);
  more["initNum"] = std::to_string(initNum);
  more["initLimit"] = std::to_string(initLimit);
  return Row("TbProperty", more);
}

// Unlike id, name and type, which overwrite what the caller passed, des is filled in just when the
// caller gave none.
std::string Item(int id, const std::string& name, int type, std::map<std::string, std::string> more = {}) {
  more["id"] = std::to_string(id);
  more["name"] = Q(name);
  more["type"] = std::to_string(type);
  if (!more.count("des")) more["des"] = Q(name + "的描述");
  return Row("TbItem", more);
}

}  // namespace

// Order matters: the world comes first, the preferences need the storage, and the sound manager
// needs the world's scene and resources. The tables are left as unparsed text at the end, which
// gives a test the chance to edit them before Load.
void EconomyTest::SetUp() {
  world = std::make_unique<uitest::UiWorld>();  // first: it starts from a reset of every global
  random = std::make_shared<BoundedRandom>();
  randomScope = std::make_unique<core::ScopedRandomSource>(random);
  storage = std::make_unique<engine::Storage>(std::make_shared<engine::MemoryFileSource>(), userDir.path());
  prefs = std::make_unique<engine::Prefs>(*storage);
  engine::Prefs::SetCurrent(prefs.get());
  audio = core::AuditionManager::CreateInScene(world->engine().GetScene(), world->engine().GetResources());
  // The name built here is the one the sound log is searched for: clip("BuyItem") is found by
  // Played("Audio/BuyItem").
  auto clip = [](const char* name) {
    return std::make_shared<engine::AudioClip>(
        engine::AudioClip{std::string("Audio/") + name, std::string(name) + ".wav", 1.0f});
  };
  audio->audioStructs = {{core::AudioClipType::GetAward, clip("GetAward")},
                         {core::AudioClipType::BuyItem, clip("BuyItem")},
                         {core::AudioClipType::GetMoney, clip("GetMoney")},
                         {core::AudioClipType::EndDay, clip("EndDay")},
                         {core::AudioClipType::BaoXiang_ZaWuDui, clip("BaoXiang_ZaWuDui")},
                         {core::AudioClipType::BaoXiang_TuDui, clip("BaoXiang_TuDui")},
                         {core::AudioClipType::BaoXiang_GuiZi, clip("BaoXiang_GuiZi")},
                         {core::AudioClipType::BaoXiang_KuFang, clip("BaoXiang_KuFang")}};
  // Runs after the list above is filled, so that the clips are in place when the manager starts.
  audio->Init();
  game::InstallGameLinks();
  StandardTables();
}

// The current preferences pointer is cleared while the prefs member is still alive; members are
// destroyed after TearDown, and the static would otherwise point at a dead object until the next
// test. The random scope ends first, before the world goes.
void EconomyTest::TearDown() {
  randomScope.reset();
  world.reset();
  engine::Prefs::SetCurrent(nullptr);
  core::InstanceRegistry::ResetAll();
}

// Each entry is the text of one table, under its table file name. Rows refer to each other by id,
// so removing one can leave another pointing at nothing.
void EconomyTest::StandardTables() {
  // The flags sort properties into groups: siWei marks 10013 to 10016 and lesson marks 10017. The
  // daily result screen tests expect these groups. 10026 names 10013 in talentPro, so the two rows
  // belong together.
  tables.files["tbproperty"] = Rows({
      Pro(10001, "行动力", 30, 60),
      Pro(10002, "精力", 100, 100),
      Pro(10003, "黑暗", 0, 0),
      Pro(10004, "健康", 100, 100),
      Pro(10005, "理智", 50, 100),
      Pro(10006, "力量", 10, 100),
      Pro(10007, "体能", 10, 100),
      Pro(10008, "敏捷", 10, 100),
      Pro(10013, "想象", 0, 0, {{"siWei", "true"}}),
      Pro(10014, "头脑", 0, 0, {{"siWei", "true"}}),
      Pro(10015, "感性", 0, 0, {{"siWei", "true"}}),
      Pro(10016, "体魄", 0, 0, {{"siWei", "true"}}),
      Pro(10017, "文学", 0, 0, {{"lesson", "true"}}),
      Pro(10025, "好感度", 0, 0),
      Pro(10026, "想象天赋", 3, 0, {{"talentPro", "10013"}}),
  });
  // Params that change properties are lists of pairs, with $ between pairs and | inside one:
  // "10002|5$10005|-3" is +5 on 10002 and -3 on 10005. An item given no price here has price 0,
  // and the selling screen leaves such items out.
  tables.files["item_tbitem"] = Rows({
      Item(10001, "钱", 1, {{"overLay", Q("1")}}),
      Item(20001, "塑料瓶", 2, {{"overLay", Q("1")}, {"limit", "99"}}),
      Item(20002, "易拉罐", 2),
      Item(20024, "鱼肉", 3, {{"overLay", Q("1")}, {"price", "20"}, {"smallType", "2"}}),
      Item(30001, "盒饭", 3,
           {{"overLay", Q("1")}, {"smallType", "3"}, {"param1", Q("10002|5$10005|-3")}, {"param2", Q("10001")}}),
      Item(30002, "饼干", 3, {{"overLay", Q("1")}, {"smallType", "1"}, {"param1", Q("10002|4")}}),
      Item(30003, "面包", 3, {{"overLay", Q("1")}, {"smallType", "1"}, {"param1", Q("10002|2")}}),
      Item(30004, "清粥", 3,
           {{"overLay", Q("1")}, {"smallType", "3"}, {"param1", Q("10002|10$10003|0")}, {"param2", Q("1")}}),
      Item(100001, "药片", 6, {{"overLay", Q("1")}, {"param1", Q("10001|10007")}}),
      Item(70001, "阿酷的饭盒", 7),
      Item(70002, "小当家的饭盒", 7),
      Item(190010, "鲫鱼", 10, {{"price", "40"}}),
      Item(110001, "体力药剂", 9, {{"overLay", Q("1")}, {"param1", Q("10001|5")}}),
      Item(110101, "锦旗", 21, {{"overLay", Q("1")}}),
      Item(90001, "纪念品", 17, {{"param1", Q("10013|2$10014|3")}}),
      Item(60001, "白菜种子", 8, {{"overLay", Q("1")}, {"param2", Q("3")}}),
      Item(80001, "菜谱", 12, {{"overLay", Q("1")}, {"param1", Q("1")}}),
      Item(120001, "撬棍", 16, {{"naiJiu", "30"}, {"functionDes", Q("可以撬开箱子")}}),
  });
  tables.files["tbbuff"] = Rows({
      Row("TbBuff", {{"id", "10001"}, {"name", Q("专注")}, {"des", Q("专注描述")}, {"param1", Q("2")}}),
      Row("TbBuff", {{"id", "10002"}, {"name", Q("斗志")}, {"param1", Q("15")}}),
      Row("TbBuff", {{"id", "10003"}, {"name", Q("幸福")}, {"param1", Q("5")}}),
      Row("TbBuff", {{"id", "10007"}, {"name", Q("灵光")}, {"bad", "true"}, {"param1", Q("1")}}),
  });
  tables.files["tbglobal"] = Rows({
      cfg::test::GlobalRow(27, "力量", "0.3"),
      cfg::test::GlobalRow(28, "敏捷", "0.2"),
      cfg::test::GlobalRow(29, "体能", "0.25"),
      cfg::test::GlobalRow(32, "等级", "100|100|100|100|100|100|100|100|100|100|100|100"),
  });
  tables.files["tbtalent"] = Rows({
      Row("TbTalent", {{"id", "10013"}, {"param1", Q("20")}}),
      Row("TbTalent", {{"id", "10044"}}),
      Row("TbTalent", {{"id", "10138"}, {"param1", Q("30")}}),
  });
  tables.files["tbupgrade"] = Rows({
      Row("TbUpgrade", {{"id", "1"},
                        {"type", "1"},
                        {"nextLvNeedNum", Q("1|2|3")},
                        {"desParam", Q("a|b|c")},
                        {"param1", Q("10|20|30")},
                        {"param2", Q("10001")}}),
      Row("TbUpgrade",
          {{"id", "2"}, {"type", "2"}, {"nextLvNeedNum", Q("1|2")}, {"desParam", Q("a|b")}, {"param1", Q("5|8")}}),
      Row("TbUpgrade", {{"id", "3"},
                        {"type", "1"},
                        {"nextLvNeedNum", Q("1")},
                        {"desParam", Q("a")},
                        {"param1", Q("7")},
                        {"param2", Q("10002")}}),
      // Fewer effect values than levels: the ladder does not read, so it gives no bonus.
      Row("TbUpgrade", {{"id", "4"},
                        {"type", "1"},
                        {"nextLvNeedNum", Q("1|2")},
                        {"desParam", Q("a|b")},
                        {"param1", Q("9")},
                        {"param2", Q("10001")}}),
  });
  std::vector<std::string> weather;
  // Every row gets its own rate, 10 for id 1 up to 110 for id 11, 660 in total, so a test can tell
  // from a number which weather it came from.
  for (int id = 1; id <= 11; ++id)
    weather.push_back(Row("TbWeather", {{"id", std::to_string(id)},
                                        {"name", Q("天气" + std::to_string(id))},
                                        {"rate", std::to_string(id * 10)},
                                        {"record", Q("今天是天气" + std::to_string(id))},
                                        {"des", Q("描述" + std::to_string(id))}}));
  tables.files["tbweather"] = Rows(weather);
  // Ids 1 here and 3 in the next table are the values that item 80001 carries in param1 and item
  // 60001 in param2; change them together.
  tables.files["tbcaipu"] = Rows({Row("TbCaiPu", {{"id", "1"}, {"needCookLevel", "2"}})});
  tables.files["tbplant"] = Rows({Row("TbPlant", {{"id", "3"}, {"name", Q("白菜")}, {"zhouQi", Q("1|2|3")}})});
}

// A failed assertion returns from this function alone. The account is then not created and run
// stays null on a first call, while a test that called Load from its body would carry on.
void EconomyTest::Load() {
  auto error = tables.Load();
  ASSERT_FALSE(error.has_value()) << error->ToString();
  NewAccount();
}

// The account is handed to RoleManager before the managers start, because they initialise on the
// current account. A second call replaces account and run, so pointers a test kept from the
// earlier run no longer describe the current one.
void EconomyTest::NewAccount() {
  account = Make<GameInfo>();
  account->singleGameData = Make<SingleGameData>();
  // A plain pointer into the account, which owns the run. It has to be taken again whenever
  // singleGameData is replaced.
  run = account->singleGameData.get();
  RoleManager::Instance().CurGameInfo = account;
  InitManagers();
}

// The listeners are registered after all the Init calls, so events posted while the managers start
// do not show up in the log and a test begins with an empty one.
void EconomyTest::InitManagers() {
  run::TalentManager::Instance().Init();
  run::TaskManager::Instance().Init();
  run::AchivementManager::Instance().Init();
  run::UpgradeManager::Instance().Init();
  world::NPCManager::Instance().Init();
  world::DialogManager::Instance().Init();
  world::BaoXiangManager::Instance().Init();
  world::MapManager::Instance().Init();
  activities::WaiMaiManager::Instance().Init();
  activities::ActivityManager::Instance().Init();
  child::AdoptionManager::Instance().Init();
  child::SonTalentManager::Instance().Init();
  child::StudyManager::Instance().Init();
  child::ExamManager::Instance().Init();
  activities::CookManager::Instance().Init();
  activities::FarmManager::Instance().Init();
  ItemManager::Instance().Init();
  BuffManager::Instance().Init();
  PropertyManager::Instance().Init();
  WeatherManager::Instance().Init();
  RecordManager::Instance().Init();
  ReputationManager::Instance().Init();
  ShopManager::Instance().Init();
  // The kind is captured by value, since each listener outlives its turn of the loop.
  for (TheEventType type : kWatched) {
    core::EventCenter::Register(type, core::EventListener(this, [this, type] { events.push_back(type); }));
  }
  // These two kinds have a second listener that takes the arguments. One gain therefore adds an
  // entry to events and another to itemEvents.
  for (TheEventType type : {TheEventType::GetItem, TheEventType::LoseItem}) {
    core::EventCenter::Register(type, core::EventListenerWithParam(this, [this, type](const core::BoxedArray& args) {
                                  const auto* slot = core::ArgAt<Ptr<ItemData>>(args, 0);
                                  // The count is read at the moment of the event, so later changes
                                  // to the slot do not alter the entry. -999 marks an event that
                                  // came without a slot or with a null one, a value no real count
                                  // would be mistaken for.
                                  itemEvents.emplace_back(type, slot && *slot ? (*slot)->num : -999);
                                }));
  }
}

// Needs the standard item table to be there already, because it extends that text, and has to run
// before Load, which parses it.
void EconomyTest::DayEndTables() {
  tables.files["tbscene"] = Rows(
      {Row("TbScene", {{"id", "2"}, {"prefabName", Q("HomePanel")}, {"isPos", "true"}, {"isSceneParent", "true"}})});
  auto npc = [](int id, int type, const std::string& param1) {
    return Row("TbNPC", {{"id", std::to_string(id)},
                         {"name", Q("店" + std::to_string(id))},
                         {"type", std::to_string(type)},
                         {"param1", Q(param1)},
                         {"param2", Q("7|9|11")}});
  };
  tables.files["tbnpc"] = Rows({npc(10002, 0, "100|300"), npc(10003, 0, "1|3"), npc(10059, 2, "")});
  std::vector<std::string> shop;
  std::string goods = tables.files["item_tbitem"];
  // Drops the closing bracket so rows can be appended to the array; it is put back once the loop
  // has added the goods.
  goods.pop_back();
  // Eight goods, each both an item and a shop row under the same id. The price is the id's last
  // two digits: 22001 costs 1 and 22008 costs 8.
  for (int id = 22001; id <= 22008; ++id) {
    goods += "," + Item(id, "货物" + std::to_string(id), 2, {{"overLay", Q("1")}, {"price", std::to_string(id % 100)}});
    shop.push_back(Row("TbShop", {{"id", std::to_string(id)}, {"num", Q("2|5")}, {"weight", "10"}}));
  }
  tables.files["item_tbitem"] = goods + "]";
  tables.files["tbshop"] = Rows(shop);
}

// Call it after Load: it reads the parsed NPC table and writes to the run. The shop NPCs join
// first, then the save is configured, and the day end and time managers start last, after the
// managers the day end reaches.
void EconomyTest::InitDayEnd() {
  for (int id : {10002, 10003, 10059}) {
    // Skipping an NPC that is already known keeps the run from listing the same shop twice.
    if (world::NPCManager::Instance().FindNPCData(id)) continue;  // linked by the NPC manager's Init
    auto npc = Make<NPCData>();
    npc->settingId = id;
    npc->setting.Set(cfg::DataTable::table->TbNPC().Get(id));
    run->npcList.push_back(npc);
  }
  auto& archive = ArchiveManager::Instance();
  ArchiveSettings settings;
  settings.saveKey = std::string(32, 'k');
  settings.password = "31415926";
  settings.kdfIterations = 1000;  // the smallest accepted: keeps the saves quick
  settings.versionText = "2.0.0";
  // A fixed clock, so nothing derived from the server time differs between two runs of a test.
  settings.serverTime = [] { return int64_t{0}; };
  // Configure comes before Init, which therefore starts with the storage, preferences and settings
  // in place.
  archive.Configure(*storage, prefs.get(), settings);
  archive.Init();
  world::GameSceneManager::Instance().Init();
  world::StartStoryManager::Instance().Init();
  activities::SmallGameManager::Instance().Init();
  activities::BuildingManager::Instance().Init();
  activities::WaiMaiManager::Instance().Init();
  child::ResultManager::Instance().Init();
  services::LimitADManager::Instance().Init();
  EndDayManager::Instance().Init();
  GameTimeManager::Instance().Init();
}

// Writes straight into the run's two lists, going round the managers. Values are stored as given:
// num is not held to limit, and no events are posted from here.
void EconomyTest::SetPro(int32_t id, int64_t num, int64_t limit) {
  const auto* row = cfg::DataTable::table->TbProperty().GetOrDefault(id);
  for (auto* list : {&run->proList, &run->realProList}) {
    Ptr<PropertyData> entry;
    for (auto& e : *list)
      if (e->id == id) entry = e;
    // A missing entry is created separately in each list. Base and current are then two objects,
    // and a later change to one leaves the other as it was. With no table row for the id, the
    // entry is still added but has no setting.
    if (!entry) {
      entry = Make<PropertyData>();
      entry->id = id;
      if (row) entry->setting.Set(*row);
      list->push_back(entry);
    }
    entry->num = num;
    entry->limit = limit;
  }
}

// Each call puts a new, blank child in place, so the talents of an earlier one are gone. Call it
// before GiveSonTalent, or let that do it.
void EconomyTest::Adopt() { run->curAdoptionP = Make<NPCData>(); }

// Throws when there is no entry, since a reference cannot be null; the message names the id. The
// result refers to the live entry, so a test can read it again after an action or write through
// it.
PropertyData& EconomyTest::Cur(int32_t id) {
  auto entry = pm().FindRealProperty(id);
  if (!entry) throw std::logic_error("no current entry " + std::to_string(id));
  return *entry;
}

// Same contract as Cur, on the base list. Comparing the two shows whether a change was permanent
// or touched the current value alone.
PropertyData& EconomyTest::Base(int32_t id) {
  auto entry = pm().FindProperty(id);
  if (!entry) throw std::logic_error("no base entry " + std::to_string(id));
  return *entry;
}

int EconomyTest::Count(TheEventType type) const {
  int n = 0;
  for (auto e : events) n += e == type;
  return n;
}

// Closes the panels on layer 4, where notices, floats and awards are looked for afterwards.
// Screens a test opened on other layers stay open, so a shop can be used across a call. The random
// script, its record of draws and the captured log are left alone.
void EconomyTest::ClearSeen() {
  events.clear();
  itemEvents.clear();
  ui::PanelManager& pm = ui::PanelManager::Instance();
  pm.CloseAllPanel(pm.trans_layer4);
  world->backend.Audio().ClearLog();
}

// Notices sit in two places: the views already on screen and a queue waiting for room. Shown ones
// come first, then the queued. A view holds finished text, while the queue holds keys, which are
// localised here so both read alike. Without a notice panel the list is empty.
std::vector<std::string> EconomyTest::Toasts() const {
  std::vector<std::string> out;
  auto* panel = ui::PanelManager::Instance().GetPanel<ui::TongZhiPanel>();
  if (!panel) return out;
  for (const auto& view : panel->tongZhiViewList)
    if (view && view->tongZhiType == ui::TongZhiType::Common) out.push_back(view->txt->GetText());
  for (size_t i = 0; i < panel->readyToShowTypeList.size(); ++i)
    if (panel->readyToShowTypeList[i] == ui::TongZhiType::Common)
      out.push_back(core::LanguageUtil::Localize(panel->readyToShowContentList[i]));
  return out;
}

std::vector<std::pair<std::string, int64_t>> EconomyTest::ItemToasts() const {
  std::vector<std::pair<std::string, int64_t>> out;
  auto* panel = ui::PanelManager::Instance().GetPanel<ui::TongZhiPanel>();
  if (!panel) return out;
  for (const auto& view : panel->tongZhiViewList) {
    if (!view || view->tongZhiType != ui::TongZhiType::Consume) continue;
    std::string text = view->txt_consumeNumTxt->GetText();
    // The view's text is the name followed by a signed amount, so it is cut at the first sign:
    // "饼干+2" gives "饼干", and the 2 comes from consumeNum.
    out.emplace_back(text.substr(0, text.find_first_of("+-")), view->consumeNum);
  }
  // The queue's lists run in parallel by index. Get yields null for an entry that is not an item
  // notice, which filters out the plain texts.
  for (size_t i = 0; i < panel->readyToShowTypeList.size(); ++i)
    if (const auto* n = panel->readyToShowItemList[i].Get<ui::ConsumeNotice>())
      out.emplace_back(core::LanguageUtil::GetLanguageStr(n->name), n->num);
  return out;
}

// Each float message is a panel of its own, so two messages give two entries, even with the same
// text.
std::vector<std::string> EconomyTest::Floats() const {
  std::vector<std::string> out;
  for (ui::PanelBase* p : ui::PanelManager::Instance().OpenPanels())
    if (auto* f = dynamic_cast<ui::FloatWindowPanel*>(p)) out.push_back(f->str_content);
  return out;
}

// One inner list per open award panel, holding item id and amount in the panel's order. Two
// separate awards can thus be told apart from one award of two items.
std::vector<std::vector<std::pair<int32_t, int64_t>>> EconomyTest::Awards() const {
  std::vector<std::vector<std::pair<int32_t, int64_t>>> out;
  for (ui::PanelBase* p : ui::PanelManager::Instance().OpenPanels())
    if (auto* a = dynamic_cast<AwardPanel*>(p)) {
      std::vector<std::pair<int32_t, int64_t>> shown;
      for (const auto& item : a->award) shown.emplace_back(item->settingId, item->num);
      out.push_back(shown);
    }
  return out;
}

int EconomyTest::Sounds() const { return Played("Audio/GetAward"); }

// Counts log lines that start a sound, either as a one-shot or as normal playback; other audio
// calls on the same clip are left out. The count runs from the last ClearSeen, which empties this
// log.
int EconomyTest::Played(const std::string& clip) const {
  int n = 0;
  for (const auto& r : world->backend.Audio().Log()) n += (r.what == "oneshot" || r.what == "play") && r.clip == clip;
  return n;
}

// The lookup reads the translations map at the time of each call, so texts added by a later
// Translate work too. A text with no translation is shown as its Chinese key. The language stays
// English for the rest of the test.
void EconomyTest::Translate(const std::string& cn, const std::string& en) {
  translations[cn] = en;
  core::LanguageUtil::GetLinks().findLanguage = [this](const std::string& text, bool chinese) {
    auto it = translations.find(text);
    return chinese || it == translations.end() ? text : it->second;
  };
  core::LanguageUtil::SetCurLanguage(core::LanguageType::English);
}

void EconomyTest::GiveTalents(std::initializer_list<int32_t> ids) {
  for (int32_t id : ids) run->choosedTalentList.push_back(id);
}

void EconomyTest::GiveBeiDong(std::initializer_list<NPCHaoGanBeiDongType> types) {
  for (auto t : types) run->npcBeiDongList.push_back(t);
}

// The child talent table is written anew from sonTalentRows each time, so text put directly into
// that table is lost here. The other tables keep the edits made to their text.
void EconomyTest::ReloadTables() {
  std::vector<std::string> rows;
  for (const auto& [id, param] : sonTalentRows)
    rows.push_back(Row("TbSonTalent", {{"id", std::to_string(id)}, {"param", Q(param)}}));
  tables.files["tbsontalent"] = Rows(rows);
  cfg::DataTable::Reset();
  auto error = tables.Load();
  ASSERT_FALSE(error.has_value()) << error->ToString();
  // The reset discards the parsed rows, and the account's entries were tied to those. This ties
  // them to the new rows; without it they would still refer to the old tables.
  RoleManager::RelinkLoaded(*account);
}

// The row goes into sonTalentRows before the reload, so the id on the child has a row when the
// account is linked again. Giving the same id twice replaces the param but lists the id twice.
void EconomyTest::GiveSonTalent(int32_t id, const std::string& param) {
  if (!run->curAdoptionP) Adopt();
  sonTalentRows[id] = param;
  run->curAdoptionP->sonTalentIdList.push_back(id);
  ReloadTables();
}

// Changes the table text and no more, so the caller has to reload. The row has a single level,
// with one entry in each list. A key of 0 or less leaves param2 out, for upgrades not tied to a
// property.
void EconomyTest::AddUpgradeRow(int32_t id, cfg::UpgradeType type, int64_t value, int32_t key) {
  std::map<std::string, std::string> row = {{"id", std::to_string(id)},
                                            {"type", std::to_string(static_cast<int>(type))},
                                            {"nextLvNeedNum", Q("1")},
                                            {"desParam", Q("a")},
                                            {"param1", Q(std::to_string(value))}};
  if (key > 0) row["param2"] = Q(std::to_string(key));
  std::string rows = tables.files["tbupgrade"];
  rows.pop_back();
  // A comma is needed just when rows are already there. An empty table "[]" is "[" after the pop,
  // size 1, so the new row follows the bracket directly. The text must already hold an array, as
  // pop_back needs something to remove.
  rows += std::string(rows.size() > 1 ? "," : "") + Row("TbUpgrade", row) + "]";
  tables.files["tbupgrade"] = rows;
}

void EconomyTest::GiveUpgrade(cfg::UpgradeType type, int64_t value) {
  // Ids from 800 up keep these rows apart from the standard ones, 1 to 4. The id depends on the
  // type alone, so use this once per type in a test.
  const int32_t id = 800 + static_cast<int32_t>(type);
  AddUpgradeRow(id, type, value, 0);
  auto upgrade = Make<SingleUpgradeData>();
  upgrade->id = id;
  upgrade->curLevel = 1;
  account->upgradeDataList.push_back(upgrade);
  ReloadTables();
}

// Works in the order row text, run entry, reload. The entry gets just the id of its setting at
// first; the row itself enters the parsed tables with the reload at the end.
void EconomyTest::GiveActivity(cfg::ActivityIdType id, const std::string& param1) {
  const auto rowId = static_cast<int32_t>(id);
  std::string rows = tables.files["tbactivity"];
  rows.pop_back();
  rows += std::string(rows.size() > 1 ? "," : "") +
          Row("TbActivity", {{"id", std::to_string(rowId)}, {"name", Q("活动")}, {"param1", Q(param1)}}) + "]";
  tables.files["tbactivity"] = rows;
  auto activity = Make<ActivityData>();
  activity->id = rowId;
  activity->setting.SetId(rowId);
  activity->remainDay = 3;
  run->activityList.push_back(activity);
  ReloadTables();
}

void EconomyTest::GiveEatBonus(int32_t proId, int64_t value) {
  // The property's last two digits choose the id: 10002 gives 902 and 10005 gives 905. Bonuses for
  // different properties can then be combined in one test.
  const int32_t id = 900 + proId % 100;
  AddUpgradeRow(id, cfg::UpgradeType::UseItemUltraAddPro, value, proId);
  auto upgrade = Make<SingleUpgradeData>();
  upgrade->id = id;
  upgrade->curLevel = 1;
  account->upgradeDataList.push_back(upgrade);
  ReloadTables();
}

void EconomyTest::GivePerk(const char* key) { prefs->SetInt(key, 1); }

int32_t EconomyTest::TaskCounter(cfg::TaskType type) const { return run::TaskManager::Instance().Counter(type); }

// A missing run, a missing achievement record and an item that was not used all count as 0, so a
// test may ask before anything has happened.
int32_t EconomyTest::ItemUses(int32_t itemId) const {
  if (!run || !run->achieveData || !run->achieveData->useItemNumDic.contains(itemId)) return 0;
  return run->achieveData->useItemNumDic[itemId];
}

}  // namespace state::testing
