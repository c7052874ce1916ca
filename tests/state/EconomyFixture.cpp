#include "EconomyFixture.h"

namespace state::testing {

using cfg::test::Row;
using cfg::test::Rows;
using core::TheEventType;

namespace {

const TheEventType kWatched[] = {
    TheEventType::AddProperty, TheEventType::DeProperty,   TheEventType::RefreshProperty,
    TheEventType::OnSetRealProperty, TheEventType::GetItem, TheEventType::LoseItem,
    TheEventType::UseItem,     TheEventType::OnAddBuff,    TheEventType::OnRemoveBuff,
    TheEventType::AddARecord,  TheEventType::RemoveARecord, TheEventType::AddReputation,
};

std::string Pro(int id, const std::string& name, long initNum, long initLimit, std::map<std::string, std::string> more = {}) {
  more["id"] = std::to_string(id);
  more["name"] = Q(name);
  more["initNum"] = std::to_string(initNum);
  more["initLimit"] = std::to_string(initLimit);
  return Row("TbProperty", more);
}

std::string Item(int id, const std::string& name, int type, std::map<std::string, std::string> more = {}) {
  more["id"] = std::to_string(id);
  more["name"] = Q(name);
  more["type"] = std::to_string(type);
  if (!more.count("des")) more["des"] = Q(name + "的描述");
  return Row("TbItem", more);
}

}  // namespace

void UninstallSeams() {
  SeamSlot<child::SonTalentSeam>::Install(nullptr);
  SeamSlot<run::TalentSeam>::Install(nullptr);
  SeamSlot<child::AdoptionSeam>::Install(nullptr);
  SeamSlot<child::StudySeam>::Install(nullptr);
  SeamSlot<world::NPCSeam>::Install(nullptr);
  SeamSlot<run::TaskSeam>::Install(nullptr);
  SeamSlot<run::UpgradeSeam>::Install(nullptr);
  SeamSlot<activities::CookSeam>::Install(nullptr);
  SeamSlot<activities::FarmSeam>::Install(nullptr);
  SeamSlot<services::LimitADSeam>::Install(nullptr);
}

void EconomyTest::SetUp() {
  cfg::DataTable::Reset();
  core::EventCenter::RemoveAll();
  notifier = std::make_shared<RecordingNotifier>();
  EconomyNotifier::Install(notifier);
  random = std::make_shared<BoundedRandom>();
  randomScope = std::make_unique<core::ScopedRandomSource>(random);
  SeamSlot<child::SonTalentSeam>::Install(&sonTalents);
  SeamSlot<run::TalentSeam>::Install(&talents);
  SeamSlot<child::AdoptionSeam>::Install(&adoption);
  SeamSlot<child::StudySeam>::Install(&study);
  SeamSlot<world::NPCSeam>::Install(&npcs);
  SeamSlot<run::TaskSeam>::Install(&tasks);
  SeamSlot<run::UpgradeSeam>::Install(&upgrades);
  SeamSlot<activities::CookSeam>::Install(&cook);
  SeamSlot<activities::FarmSeam>::Install(&farm);
  SeamSlot<services::LimitADSeam>::Install(&ads);
  StandardTables();
}

void EconomyTest::TearDown() {
  core::EventCenter::RemoveAll();
  EconomyNotifier::Install(nullptr);
  randomScope.reset();
  UninstallSeams();
  PropertyManager::DestroyInstance();
  ItemManager::DestroyInstance();
  BuffManager::DestroyInstance();
  RecordManager::DestroyInstance();
  WeatherManager::DestroyInstance();
  ReputationManager::DestroyInstance();
  RoleManager::Instance().CurGameInfo.reset();
  cfg::DataTable::Reset();
}

void EconomyTest::StandardTables() {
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
  tables.files["item_tbitem"] = Rows({
      Item(10001, "钱", 1, {{"overLay", Q("1")}}),
      Item(20001, "塑料瓶", 2, {{"overLay", Q("1")}, {"limit", "99"}}),
      Item(20002, "易拉罐", 2),
      Item(20024, "鱼肉", 3, {{"overLay", Q("1")}, {"price", "20"}, {"smallType", "2"}}),
      Item(30001, "盒饭", 3, {{"overLay", Q("1")}, {"smallType", "3"}, {"param1", Q("10002|5$10005|-3")},
                              {"param2", Q("10001")}}),
      Item(30002, "饼干", 3, {{"overLay", Q("1")}, {"smallType", "1"}, {"param1", Q("10002|4")}}),
      Item(30003, "面包", 3, {{"overLay", Q("1")}, {"smallType", "1"}, {"param1", Q("10002|2")}}),
      Item(30004, "清粥", 3, {{"overLay", Q("1")}, {"smallType", "3"}, {"param1", Q("10002|10$10003|0")},
                              {"param2", Q("1")}}),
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
      Row("TbUpgrade", {{"id", "1"}, {"type", "1"}, {"nextLvNeedNum", Q("1|2|3")}, {"desParam", Q("a|b|c")},
                        {"param1", Q("10|20|30")}, {"param2", Q("10001")}}),
      Row("TbUpgrade", {{"id", "2"}, {"type", "2"}, {"nextLvNeedNum", Q("1|2")}, {"desParam", Q("a|b")},
                        {"param1", Q("5|8")}}),
      Row("TbUpgrade", {{"id", "3"}, {"type", "1"}, {"nextLvNeedNum", Q("1")}, {"desParam", Q("a")},
                        {"param1", Q("7")}, {"param2", Q("10002")}}),
      // Fewer effect values than levels: the ladder does not read, so it gives no bonus.
      Row("TbUpgrade", {{"id", "4"}, {"type", "1"}, {"nextLvNeedNum", Q("1|2")}, {"desParam", Q("a|b")},
                        {"param1", Q("9")}, {"param2", Q("10001")}}),
  });
  std::vector<std::string> weather;
  for (int id = 1; id <= 11; ++id)
    weather.push_back(Row("TbWeather", {{"id", std::to_string(id)},
                                        {"name", Q("天气" + std::to_string(id))},
                                        {"rate", std::to_string(id * 10)},
                                        {"record", Q("今天是天气" + std::to_string(id))},
                                        {"des", Q("描述" + std::to_string(id))}}));
  tables.files["tbweather"] = Rows(weather);
  tables.files["tbcaipu"] = Rows({Row("TbCaiPu", {{"id", "1"}, {"needCookLevel", "2"}})});
  tables.files["tbplant"] = Rows({Row("TbPlant", {{"id", "3"}, {"name", Q("白菜")}})});
}

void EconomyTest::Load() {
  auto error = tables.Load();
  ASSERT_FALSE(error.has_value()) << error->ToString();
  NewAccount();
}

void EconomyTest::NewAccount() {
  account = Make<GameInfo>();
  account->singleGameData = Make<SingleGameData>();
  run = account->singleGameData.get();
  RoleManager::Instance().CurGameInfo = account;
  InitManagers();
}

void EconomyTest::InitManagers() {
  ItemManager::Instance().Init();
  BuffManager::Instance().Init();
  PropertyManager::Instance().Init();
  WeatherManager::Instance().Init();
  RecordManager::Instance().Init();
  ReputationManager::Instance().Init();
  for (TheEventType type : kWatched) {
    core::EventCenter::Register(type, core::EventListener(this, [this, type] { events.push_back(type); }));
  }
  for (TheEventType type : {TheEventType::GetItem, TheEventType::LoseItem}) {
    core::EventCenter::Register(type, core::EventListenerWithParam(this, [this, type](const core::BoxedArray& args) {
      const auto* slot = core::ArgAt<Ptr<ItemData>>(args, 0);
      itemEvents.emplace_back(type, slot && *slot ? (*slot)->num : -999);
    }));
  }
}

void EconomyTest::SetPro(int32_t id, int64_t num, int64_t limit) {
  const auto* row = cfg::DataTable::table->TbProperty().GetOrDefault(id);
  for (auto* list : {&run->proList, &run->realProList}) {
    Ptr<PropertyData> entry;
    for (auto& e : *list)
      if (e->id == id) entry = e;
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

void EconomyTest::Adopt() { run->curAdoptionP = Make<NPCData>(); }

PropertyData& EconomyTest::Cur(int32_t id) {
  auto entry = pm().FindRealProperty(id);
  if (!entry) throw std::logic_error("no current entry " + std::to_string(id));
  return *entry;
}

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

void EconomyTest::ClearSeen() {
  events.clear();
  itemEvents.clear();
  notifier->toasts.clear();
  notifier->itemToasts.clear();
  notifier->floats.clear();
  notifier->awards.clear();
  notifier->sounds = 0;
}

}  // namespace state::testing
