// Readers of the composite cells of single tables: upgrade ladders, the travel-cost matrix,
// opening-story rows, and the NPC, item, shop, plant, recipe and scene cells.
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "config/TableFileReader.h"
#include "config/readers/EconomyCells.h"
#include "config/readers/GlobalParam.h"
#include "config/readers/ItemParams.h"
#include "config/readers/NpcCells.h"
#include "config/readers/SceneCells.h"
#include "config/readers/StartStory.h"
#include "config/readers/TravelCostMatrix.h"
#include "config/readers/UpgradeLadder.h"

namespace cfg::readers {
namespace {

// Loads a single TbUpgrade row through the real table loader, so the readers get what they would
// get from a file. The arguments go between JSON quotes without escaping, so they must not hold
// quotes. The row is returned by value because the tables end with this function.
UpgradeSetting Upgrade(const std::string& costs, const std::string& des, const std::string& effects,
                       const std::string& target = "") {
  test::TableFixture fixture;
  fixture.files["tbupgrade"] = test::Rows({test::Row("TbUpgrade", {{"id", "1"},
                                                                   {"type", "1"},
                                                                   {"nextLvNeedNum", "\"" + costs + "\""},
                                                                   {"desParam", "\"" + des + "\""},
                                                                   {"param1", "\"" + effects + "\""},
                                                                   {"param2", "\"" + target + "\""}})});
  std::vector<LoadError> errors;
  // The options hold callbacks that point back into the fixture, so the fixture has to stay alive
  // until the load is done.
  LoadOptions options = fixture.Options();
  TableFileReader reader(options);
  auto tables = Tables::LoadEach(reader.AsLoader(), errors);
  return tables->TbUpgrade().Get(1);
}

// Costs are indexed by the current level and effects by the level reached: at level 2 the next
// step costs the third value, 30, while the effect is the second, 10.
TEST(TableCellReadersTest, UpgradeLadderGivesTopLevelNextCostAndLevelledEffect) {
  auto ladder = ReadUpgradeLadder(Upgrade("10|20|30", "+5|+10|+15", "5|10|15", "10004"));
  ASSERT_TRUE(ladder) << ladder.error();
  EXPECT_EQ(ladder->TopLevel(), 3);
  EXPECT_EQ(ladder->NextLevelCost(0), 10);
  EXPECT_EQ(ladder->NextLevelCost(2), 30);
  // Level 3 is the top of a three-step ladder, so there is no price, which is different from a
  // price of 0.
  EXPECT_EQ(ladder->NextLevelCost(3), std::nullopt);
  // Level 0 means not unlocked yet, and has no effect.
  EXPECT_EQ(ladder->Effect(0), 0);
  EXPECT_EQ(ladder->Effect(1), 5);
  EXPECT_EQ(ladder->Effect(2), 10);
  EXPECT_EQ(ladder->DesParam(0), "+5");  // before the unlock the first level is shown
  EXPECT_EQ(ladder->target, 10004);

  // The first row leaves all cells empty and still reports nextLvNeedNum: the costs set the number
  // of levels that the effects and display values are counted against. Value and level numbers in
  // the messages start at 1.
  const std::pair<UpgradeSetting, const char*> bad[] = {
      {Upgrade("", "", ""), "nextLvNeedNum: the upgrade has no levels"},
      {Upgrade("10|x", "a|b", "1|2"), "nextLvNeedNum: value 2 \"x\" is not an integer"},
      {Upgrade("10|0", "a|b", "1|2"), "nextLvNeedNum: the price of level 2 must be above 0, is 0"},
      {Upgrade("10|20", "a|b", "1"), "param1: 1 effect values for 2 levels"},
      {Upgrade("10|20", "a", "1|2"), "desParam: 1 display values for 2 levels"},
      {Upgrade("10", "a", "1", "x"), "param2: \"x\" is not an integer"},
  };
  for (const auto& [row, error] : bad) EXPECT_EQ(ReadUpgradeLadder(row).error(), error);
}

// The first group is the header: a corner value, then the location ids. Each further group is a
// location id followed by its costs in header order. For ids 3, 6 and 7 the row 3|0|2|4 puts the
// cost from 3 to 7 in its third cost column, which gives 4.
TEST(TableCellReadersTest, TravelCostMatrixLooksUpByHeaderPosition) {
  auto matrix = ReadTravelCostMatrix("0|3|6|7$3|0|2|4$6|2|0|1$7|4|1|0");
  ASSERT_TRUE(matrix) << matrix.error();
  EXPECT_EQ(matrix->Locations(), (std::vector<int>{3, 6, 7}));
  EXPECT_EQ(matrix->Cost(SceneType::CeShiDaJie, SceneType::ZengFuSi), 4);
  EXPECT_EQ(matrix->Cost(SceneType::ZengFuSi, SceneType::XinDongFang), 1);
  EXPECT_EQ(matrix->Cost(SceneType::Home, SceneType::Home), 0);  // itself, even when not in the header
  // A location missing from the header has no cost to any other place; the caller gets nullopt,
  // not 0.
  EXPECT_EQ(matrix->Cost(SceneType::Home, SceneType::ZengFuSi), std::nullopt);
  // At a repeated id the last position wins.
  auto repeated = ReadTravelCostMatrix("0|3|6|3$3|0|1|0$6|7|0|8$3|0|2|0");
  // Id 3 heads the first and third columns; the row 6|7|0|8 holds 7 and 8 there, and the later 8
  // counts.
  EXPECT_EQ(repeated->Cost(SceneType::XinDongFang, SceneType::CeShiDaJie), 8);
  // Rows follow the same rule: of the two rows for id 3, the later one, 3|0|2|0, gives 2.
  EXPECT_EQ(repeated->Cost(SceneType::CeShiDaJie, SceneType::XinDongFang), 2);

  EXPECT_EQ(ReadTravelCostMatrix("").error(), "the matrix is empty");
  EXPECT_EQ(ReadTravelCostMatrix("0").error(), "the header names no location");
  EXPECT_EQ(ReadTravelCostMatrix("0|3|6$3|0|5").error(), "the header names 2 locations but the matrix has 1 cost rows");
  // Both counts include the leading cell: "6|9" has 2 values, the header "0|3|6" has 3.
  EXPECT_EQ(ReadTravelCostMatrix("0|3|6$3|0|5$6|9").error(), "row 2 has 2 values, the header 3");
  // Errors in reading numbers count groups with the header as group 1, so this first cost row is
  // group 2. The size errors above count cost rows only.
  EXPECT_EQ(ReadTravelCostMatrix("0|3$3|x").error(), "group 2 \"3|x\": value 2 \"x\" is not an integer");
}

// Builds a TbStartStory row the same way as Upgrade. The tests pass type 1 for night stories and 2
// for morning stories; the background is fixed, and the night test reads it back.
StartStorySetting Story(int type, const std::string& dialog, const std::string& choose, const std::string& after,
                        const std::string& changes = "") {
  test::TableFixture fixture;
  fixture.files["tbstartstory"] = test::Rows({test::Row("TbStartStory", {{"id", "1"},
                                                                         {"type", std::to_string(type)},
                                                                         {"dialog1", "\"" + dialog + "\""},
                                                                         {"choose", "\"" + choose + "\""},
                                                                         {"afterChoose", "\"" + after + "\""},
                                                                         {"bg", "\"bg_dream_1\""},
                                                                         {"chooseProChange", "\"" + changes + "\""}})});
  std::vector<LoadError> errors;
  LoadOptions options = fixture.Options();
  TableFileReader reader(options);
  return Tables::LoadEach(reader.AsLoader(), errors)->TbStartStory().Get(1);
}

// Lines and choices are separated by "|". In the follow-ups "$" moves on to the next choice and
// "|" to the next line, so the second choice here gets two lines.
TEST(TableCellReadersTest, NightStoryNeedsAFollowUpPerChoice) {
  auto night = ReadNightStory(Story(1, "有人吗？|好冷", "我听见了|是梦吧", "你来了$是梦也好|活下去"));
  ASSERT_TRUE(night) << night.error();
  EXPECT_EQ(night->lines.size(), 2u);
  EXPECT_EQ(night->followUps[1], (std::vector<std::string>{"是梦也好", "活下去"}));
  EXPECT_EQ(night->background, "bg_dream_1");
  EXPECT_EQ(ReadNightStory(Story(1, "", "a", "b")).error(), "dialog1: the night story has no lines");
  EXPECT_EQ(ReadNightStory(Story(1, "a", "", "")).error(),
            "choose: a night story always shows its choices, and has none");
  // Each choice needs its own follow-up by default; passing false as the second argument relaxes
  // this, as below.
  EXPECT_EQ(ReadNightStory(Story(1, "a", "x|y", "b")).error(), "afterChoose: 1 follow-ups for 2 choices");
  // The game's read lets a short row play: the second button has no follow-up; more than one
  // per button still fails.
  auto shortRow = ReadNightStory(Story(1, "a", "x|y", "b"), false);
  ASSERT_TRUE(shortRow) << shortRow.error();
  EXPECT_EQ(shortRow->followUps.size(), 1u);
  // Two follow-ups for one choice: the relaxed read accepts too few, not too many.
  EXPECT_FALSE(ReadNightStory(Story(1, "a", "x", "b$c"), false));
}

// The dialog and the follow-ups are speaker-tagged scripts, so commas separate the choices here
// and "$" stays free for lines. The changes follow the same pattern: "10025|10$10005|5,10025|5"
// gives the first choice two changes and the second one.
TEST(TableCellReadersTest, MorningStoryReadsScriptsAndChangesPerChoice) {
  auto morning = ReadMorningStory(
      Story(2, "1|早上好！$2|早。", "摸摸头|做早饭", "2|乖。,1|我来洗菜！", "10025|10$10005|5,10025|5"));
  ASSERT_TRUE(morning) << morning.error();
  EXPECT_EQ(morning->script.lines[0].speaker, "1");
  EXPECT_EQ(morning->followUps.size(), 2u);
  EXPECT_EQ(morning->changes[0], (std::vector<IdAmount>{{10025, 10}, {10005, 5}}));
  // Without choices it is a plain dialog and the other cells are not read.
  auto plain = ReadMorningStory(Story(2, "1|早上好！", "", "junk", "junk"));
  ASSERT_TRUE(plain) << plain.error();
  EXPECT_TRUE(plain->choices.empty());

  EXPECT_EQ(ReadMorningStory(Story(2, "早上好", "", "")).error(), "dialog1: line 1 \"早上好\": needs speaker|text");
  EXPECT_EQ(ReadMorningStory(Story(2, "1|a", "x|y", "2|b", "10025|1,10025|2")).error(),
            "afterChoose: 1 follow-ups for 2 choices");
  EXPECT_EQ(ReadMorningStory(Story(2, "1|a", "x|y", "2|b,2|c", "10025|1")).error(),
            "chooseProChange: 1 parts for 2 choices");
  // The trailing comma makes a second part, so the count fits the two choices, but that part is
  // empty and the strict read refuses it.
  EXPECT_EQ(ReadMorningStory(Story(2, "1|a", "x|y", "2|b,2|c", "10025|1,")).error(),
            "chooseProChange: part 2 has no group");
  EXPECT_EQ(ReadMorningStory(Story(2, "1|a", "x", "2|b", "10025")).error(),
            "chooseProChange: part 1, group 1 \"10025\": needs two values (id|amount), has 1");
  // The relaxed read accepts both gaps. The empty part is kept as an empty list, so changes still
  // has one entry per choice and can be indexed by choice.
  auto shortRow = ReadMorningStory(Story(2, "1|a", "x|y", "2|b", "10025|1,"), false);
  ASSERT_TRUE(shortRow) << shortRow.error();
  EXPECT_EQ(shortRow->followUps.size(), 1u);
  EXPECT_EQ(shortRow->changes.size(), 2u);
  EXPECT_TRUE(shortRow->changes[1].empty());
}

// Loads one row of any table handled below. Row and property must mean the same table, and values
// must hold "id", or at() throws. A new row type needs its own branch ahead of the final else,
// which returns a TbGlobal row.
template <class Row>
Row Make(const char* property, const std::map<std::string, std::string>& values) {
  test::TableFixture fixture;
  // The file name is looked up by property because the two need not match.
  for (const TableInfo& info : Tables::Infos()) {
    if (std::string(info.property) == property)
      fixture.files[info.fileName] = test::Rows({test::Row(property, values)});
  }
  std::vector<LoadError> errors;
  LoadOptions options = fixture.Options();
  TableFileReader reader(options);
  auto tables = Tables::LoadEach(reader.AsLoader(), errors);
  // Catches a row that does not load here, before it can look like a failure of the reader under
  // test.
  EXPECT_TRUE(errors.empty());
  // The id is raw JSON, so it has to be passed as a bare number; in quotes, std::stoi would throw.
  const int id = std::stoi(values.at("id"));
  // The choice is made at compile time because the branches return different types, and only one
  // of them converts to Row.
  if constexpr (std::is_same_v<Row, NPCSetting>)
    return tables->TbNPC().Get(id);
  else if constexpr (std::is_same_v<Row, NPCStorySetting>)
    return tables->TbNPCStory().Get(id);
  else if constexpr (std::is_same_v<Row, item::ItemSetting>)
    return tables->TbItem().Get(id);
  else if constexpr (std::is_same_v<Row, PlantSetting>)
    return tables->TbPlant().Get(id);
  else if constexpr (std::is_same_v<Row, ShopSetting>)
    return tables->TbShop().Get(id);
  else if constexpr (std::is_same_v<Row, SceneSetting>)
    return tables->TbScene().Get(id);
  else
    return tables->TbGlobal().Get(id);
}

// Values given to Make are raw JSON, so text cells need these quotes while numbers go in bare.
// Nothing is escaped.
std::string Q(const std::string& text) { return "\"" + text + "\""; }

TEST(TableCellReadersTest, NpcCells) {
  auto store = Make<NPCSetting>("TbNPC", {{"id", "10002"}, {"param1", Q("100|300")}, {"param2", Q("6|8|10")}});
  EXPECT_EQ(*ReadShopSlots(store), (std::vector<int>{6, 8, 10}));
  // Two thresholds, 100 and 300, make three shop levels, so the slot list needs one value more
  // than the threshold list.
  auto shortSlots = Make<NPCSetting>("TbNPC", {{"id", "10002"}, {"param1", Q("100|300")}, {"param2", Q("6|8")}});
  EXPECT_EQ(ReadShopSlots(shortSlots).error(), "param2: 2 slot counts for 3 shop levels");
  auto falling = Make<NPCSetting>("TbNPC", {{"id", "10003"}, {"param1", Q("300|100")}});
  EXPECT_EQ(ReadShopLevelThresholds(falling).error(),
            "param1: experience thresholds must ascend, value 2 is not above value 1");

  // Both numbers are valid on their own; the interval fails because 3 is above 2.
  auto chest = Make<NPCSetting>("TbNPC", {{"id", "10027"}, {"param5", Q("3|2")}});
  EXPECT_EQ(ReadChestRefillDays(chest).error(), "param5: the refill interval 3|2 needs 1 <= a <= b");
  // "$" divides the success lines from the failure lines, and "|" the lines within each. A cell
  // without "$" has one part and fails below.
  auto temple = Make<NPCSetting>("TbNPC", {{"id", "10010"}, {"finishDialog", Q("灵验了|好运$没反应")}});
  auto dialog = ReadFinishDialog(temple, true);
  ASSERT_TRUE(dialog) << dialog.error();
  EXPECT_EQ(dialog->success.size(), 2u);
  EXPECT_EQ(dialog->failure, (std::vector<std::string>{"没反应"}));
  EXPECT_EQ(ReadFinishDialog(Make<NPCSetting>("TbNPC", {{"id", "10010"}, {"finishDialog", Q("a")}}), true).error(),
            "finishDialog: needs success lines$failure lines, has 1 parts");
  EXPECT_EQ(ReadPercent("101").error(), "the chance 101 is not a percentage");

  // Lessons and affection thresholds pair up one to one, so one lesson for the two thresholds 30
  // and 60 fails.
  auto story = Make<NPCSetting>("TbNPC", {{"id", "10046"}, {"param1", Q("7001")}, {"param2", Q("30|60")}});
  EXPECT_EQ(ReadStoryLessons(story).error(), "param1: 1 lessons for 2 affection thresholds");

  auto talk = Make<NPCStorySetting>("TbNPCStory", {{"id", "1"}, {"haoGan", Q("0|24")}});
  EXPECT_EQ(ReadTalkAffection(talk)->value(), (IntRange{0, 24}));
  // An empty cell is a successful read that holds no range. The arrow goes through the read
  // result, so has_value() asks the optional inside it.
  EXPECT_FALSE(ReadTalkAffection(Make<NPCStorySetting>("TbNPCStory", {{"id", "1"}}))->has_value());
  EXPECT_EQ(ReadTalkAffection(Make<NPCStorySetting>("TbNPCStory", {{"id", "1"}, {"haoGan", Q("30|10")}})).error(),
            "haoGan: min 30 is above max 10");
  EXPECT_EQ(*ReadLongStoryGift(Make<NPCStorySetting>("TbNPCStory", {{"id", "1"}, {"param1", Q("20016|2")}})),
            (IdAmount{20016, 2}));
}

TEST(TableCellReadersTest, ItemCells) {
  // Columns such as param1 have no format of their own; the reader called decides it. As property
  // gains, "10001|3$10005|-2" is two pairs, and an amount may be negative.
  auto food = Make<item::ItemSetting>(
      "TbItem", {{"id", "41001"}, {"type", "3"}, {"param1", Q("10001|3$10005|-2")}, {"param2", Q("10003")}});
  EXPECT_EQ(*ReadPropertyGains(food), (std::vector<IdAmount>{{10001, 3}, {10005, -2}}));
  EXPECT_EQ(*ReadMealBuff(food), 10003);
  // No buff is a valid state, so the empty cell gives an empty optional instead of an error.
  EXPECT_FALSE(ReadMealBuff(Make<item::ItemSetting>("TbItem", {{"id", "1"}}))->has_value());
  // The first three cells read well, so the error has to name the fourth.
  auto fish = Make<item::ItemSetting>(
      "TbItem", {{"id", "170001"}, {"param1", Q("1.5")}, {"param2", Q("0.8")}, {"param3", Q("4")}, {"param4", Q("x")}});
  EXPECT_EQ(ReadFishParams(fish).error(), "param4: \"x\" is not an integer");
  auto rod = Make<item::ItemSetting>("TbItem", {{"id", "190001"}, {"param2", Q("0")}});
  EXPECT_EQ(ReadRodFactor(rod).error(), "param2: the rod factor must be above 0 (it divides speeds)");
  // The comma separates the outer lists and "$" the entries inside one, so the first list has two
  // costs and the second one.
  auto made = Make<item::ItemSetting>("TbItem", {{"id", "30005"}, {"makeCost", Q("20001|2$20002|1,20003|4")}});
  EXPECT_EQ(*ReadMakeCost(made), (std::vector<std::vector<IdAmount>>{{{20001, 2}, {20002, 1}}, {{20003, 4}}}));
  auto addPro = Make<item::ItemSetting>("TbItem", {{"id", "110001"}, {"param1", Q("10001|5|9")}});
  EXPECT_EQ(*ReadAddProperty(addPro), (IdAmount{10001, 5}));  // further values ignored
}

TEST(TableCellReadersTest, ShopPlantAndSceneCells) {
  // Equal ends are a valid range, here exactly 2.
  EXPECT_EQ(*ReadShopStock(Make<ShopSetting>("TbShop", {{"id", "1"}, {"num", Q("2|2")}})), (IntRange{2, 2}));
  // The stock cell is required, unlike npcid below, where an empty cell means no NPC.
  EXPECT_EQ(ReadShopStock(Make<ShopSetting>("TbShop", {{"id", "1"}})).error(),
            "num: the cell is empty; it needs n or min|max");
  EXPECT_EQ(ReadShopNpc(Make<ShopSetting>("TbShop", {{"id", "1"}, {"npcid", Q("10059")}}))->value(), 10059);
  EXPECT_FALSE(ReadShopNpc(Make<ShopSetting>("TbShop", {{"id", "1"}}))->has_value());

  // Three growth values go with four pictures, and each cell's count is checked on its own.
  auto plant =
      ReadPlantPhases(Make<PlantSetting>("TbPlant", {{"id", "20001"}, {"zhouQi", Q("1|1|1")}, {"icon", Q("a|b|c|d")}}));
  ASSERT_TRUE(plant) << plant.error();
  EXPECT_EQ(plant->growth, (std::array<int, 3>{1, 1, 1}));
  EXPECT_EQ(plant->icons[3], "d");
  EXPECT_EQ(ReadPlantPhases(Make<PlantSetting>("TbPlant", {{"id", "1"}, {"zhouQi", Q("1|1")}, {"icon", Q("a|b|c|d")}}))
                .error(),
            "zhouQi: needs the growth of three phases a|b|c, has 2");
  EXPECT_EQ(ReadPlantPhases(Make<PlantSetting>("TbPlant", {{"id", "1"}, {"zhouQi", Q("1|1|1")}, {"icon", Q("a|b|c")}}))
                .error(),
            "icon: needs four pictures, one per phase, has 3");

  // A single rise applies to every listed day, so 5 becomes 5, 5, 5. With more than one, the
  // number has to fit: two rises for three days fail below.
  auto scene = Make<SceneSetting>(
      "TbScene",
      {{"id", "3"}, {"jingJieZhiAddPerPeriod", Q("3|6|9")}, {"perPeriodJingJieZhiAddNum", Q("5")}, {"bg", Q("a|b")}});
  auto plan = ReadAlertPlan(scene);
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_EQ(plan->amounts, (std::vector<int>{5, 5, 5}));
  // Of several pictures in the cell, the first is the background.
  EXPECT_EQ(ReadSceneBackground(scene), "a");
  EXPECT_EQ(ReadAlertPlan(Make<SceneSetting>("TbScene", {{"id", "3"}, {"jingJieZhiAddPerPeriod", Q("6|3")}})).error(),
            "jingJieZhiAddPerPeriod: the days must ascend, day 2 is not after day 1");
  EXPECT_EQ(ReadAlertPlan(Make<SceneSetting>("TbScene", {{"id", "3"},
                                                         {"jingJieZhiAddPerPeriod", Q("3|6|9")},
                                                         {"perPeriodJingJieZhiAddNum", Q("1|2")}}))
                .error(),
            "perPeriodJingJieZhiAddNum: 2 rises for 3 days");
  // Without days the plan is empty, which is not an error.
  EXPECT_TRUE(ReadAlertPlan(Make<SceneSetting>("TbScene", {{"id", "3"}}))->days.empty());
}

// Every global row keeps its value in the same text cell, so the caller has to choose the reader
// that matches the format.
TEST(TableCellReadersTest, GlobalParamsByFormat) {
  auto row = [](const std::string& param) {
    return Make<GlobalSetting>("TbGlobal", {{"id", "1"}, {"param", Q(param)}});
  };
  EXPECT_EQ(*ReadGlobalInt(row("5")), 5);
  EXPECT_EQ(*ReadGlobalInt(row("")), 0);  // blank reads as 0, as the game reads it
  // A fraction is refused, not cut down to 0.
  EXPECT_EQ(ReadGlobalInt(row("0.5")).error(), "\"0.5\" is not an integer");
  EXPECT_FLOAT_EQ(*ReadGlobalNumber(row("0.25")), 0.25f);
  // An empty cell gives a list with one 0, not an empty list, in line with ReadGlobalInt.
  EXPECT_EQ(*ReadGlobalList(row("")), (std::vector<int>{0}));
  EXPECT_EQ(*ReadGlobalList(row("10|10|10")), (std::vector<int>{10, 10, 10}));
  EXPECT_EQ(*ReadGlobalGroups(row("60|40$10|90")), (std::vector<std::vector<int>>{{60, 40}, {10, 90}}));
}

}  // namespace
}  // namespace cfg::readers
