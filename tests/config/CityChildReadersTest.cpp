// The typed readers of the enemy, weapon, city, building, ad, study, talk, talent, career and
// letter cells: each shape with good, empty and malformed cells.
#include <gtest/gtest.h>
#include <simdjson.h>

#include "CityChildContent.h"
#include "config/RowReader.h"
#include "config/readers/CareerReaders.h"
#include "config/readers/ChildReaders.h"
#include "config/readers/CityReaders.h"
#include "config/readers/FightReaders.h"
#include "config/readers/HomeReaders.h"
#include "config/readers/StudyReaders.h"

namespace cfg::readers {
namespace {

using test::Quoted;

// A row of `property` with the given members (raw JSON values), the rest at their defaults.
template <class R>
R MakeRow(const std::string& property, const std::map<std::string, std::string>& values) {
  // There is one parser per row type, reused between calls. A parsed document lives in the memory
  // of its parser and ends with the next parse, so the row is built here at once and the document
  // is not handed out.
  static simdjson::dom::parser parser;
  simdjson::dom::element root = parser.parse(test::Row(property, values));
  RowReader reader(root.get_object().value());
  return R(reader);
}

// The read failed on `field` ("field: \"cell\": problem"), and its problem holds `problem`.
template <class T>
void ExpectBad(const CellRead<T>& read, const std::string& field, const std::string& problem) {
  // The error text may be read only from a failed read, so a read that succeeded is reported and
  // left at once.
  if (read.ok()) {
    ADD_FAILURE() << "expected a bad " << field << " cell (" << problem << ")";
    return;
  }
  const std::string& error = read.error();
  // The prefix includes the opening quote of the cell text, so "param1" cannot pass for "param",
  // and an error on another field fails here.
  const std::string prefix = field + ": \"";
  ASSERT_EQ(error.substr(0, prefix.size()), prefix) << error;
  // Finds the end of the quoted cell text. In damage: "10|x": problem, the prefix is 9 characters
  // long, the closing quote is found at 13, and the problem starts at 16, three characters later.
  // Searching from there keeps a match inside the cell text from counting.
  const std::size_t textEnd = error.find("\": ", prefix.size());
  ASSERT_NE(textEnd, std::string::npos) << error;
  // An empty problem is found at any valid position, so passing "" checks just the field and the
  // form of the message.
  EXPECT_NE(error.find(problem, textEnd + 3), std::string::npos) << error;
}

TEST(CityChildReadersTest, WeaponDamageIsMinAndMax) {
  // Builds a weapon row that differs in the damage cell alone. The fixed weaponType 3 is the class
  // Qiang checked below.
  auto weapon = [](const std::string& damage) {
    return MakeRow<WeaponSetting>("TbWeapon", {{"id", "1"}, {"damage", Quoted(damage)}, {"weaponType", "3"}});
  };
  WeaponDamage damage = ReadWeaponDamage(weapon("10|21")).value();
  EXPECT_EQ(damage.min, 10);
  EXPECT_EQ(damage.max, 21);
  EXPECT_EQ(ReadWeaponType(weapon("1|2")).value(), WeaponType::Qiang);
  // In order: blank, one value, three values, a value that is no number, min above max, and a bar
  // with nothing behind it. The empty problem leaves the exact wording open.
  for (const char* bad : {"", "10", "10|20|30", "10|x", "20|10", "10|"}) {
    ExpectBad(ReadWeaponDamage(weapon(bad)), "damage", "");
  }
  // 4 is the first number past the known classes, 3 being the last one.
  ExpectBad(ReadWeaponType(MakeRow<WeaponSetting>("TbWeapon", {{"weaponType", "4"}})), "weaponType",
            "not a weapon class");
}

TEST(CityChildReadersTest, ActivityParametersByRow) {
  // The same three cells mean different things depending on the activity row, so the reader called
  // decides how they are understood.
  auto activity = [](const std::string& p1, const std::string& p2, const std::string& p3) {
    return MakeRow<ActivitySetting>("TbActivity",
                                    {{"param1", Quoted(p1)}, {"param2", Quoted(p2)}, {"param3", Quoted(p3)}});
  };
  EXPECT_FLOAT_EQ(ReadShopDiscountPercent(activity("12.5", "", "")).value(), 12.5f);
  // Blank means no discount and is not an error.
  EXPECT_FLOAT_EQ(ReadShopDiscountPercent(activity("", "", "")).value(), 0.0f);
  EXPECT_EQ(ReadSellBonusPoints(activity(" 15 ", "", "")).value(), 15);
  // The cell holds a bare number, so a percent sign makes it invalid. The second reader takes
  // whole numbers only and refuses 1.5, although the discount reader accepts fractions.
  ExpectBad(ReadShopDiscountPercent(activity("20%", "", "")), "param1", "is not a number");
  ExpectBad(ReadSellBonusPoints(activity("1.5", "", "")), "param1", "is not a whole number");

  // param3 packs the prize: the first value is the item 20012, and the other four become the
  // counts 5, 3, 2 and 1.
  ContestParams contest = ReadContest(activity("2", "10013", "20012|5|3|2|1")).value();
  EXPECT_EQ(contest.days, 2);
  EXPECT_EQ(contest.property, 10013);
  EXPECT_EQ(contest.prizeItem, 20012);
  EXPECT_EQ(contest.prizeCounts, (std::array<int, 4>{5, 3, 2, 1}));
  // A blank number of days reads as 0, and prize counts of 0 are allowed.
  EXPECT_EQ(ReadContest(activity("", "10013", "1|0|0|0|0")).value().days, 0);
  // Four values would leave one place without a count, so the cell is refused instead of being
  // filled up with 0.
  ExpectBad(ReadContest(activity("2", "10013", "20012|5|3|2")), "param3", "needs five values");
  ExpectBad(ReadContest(activity("2", "10013", "")), "param3", "needs five values");
  ExpectBad(ReadContest(activity("2", "", "1|1|1|1|1")), "param2", "judged property");
}

TEST(CityChildReadersTest, AccompanyGainReadsTheFirstTwoValues) {
  auto row = [](const std::string& cell) {
    return MakeRow<AccompanySetting>("TbAccompany", {{"proAdd", Quoted(cell)}});
  };
  // The third value, 99, is ignored. Values past the second are tolerated here, unlike in the
  // strict id|amount pairs, but fewer than two are an error.
  EXPECT_EQ(ReadAccompanyGain(row("10005|10|99")).value(), (IdAmount{10005, 10}));
  ExpectBad(ReadAccompanyGain(row("10005")), "proAdd", "propertyId|amount");
  ExpectBad(ReadAccompanyGain(row("")), "proAdd", "propertyId|amount");
}

TEST(CityChildReadersTest, SpotFishAndWeights) {
  auto spot = [](const std::string& fish, const std::string& weights) {
    return MakeRow<FishingPosSetting>("TbFishingPos", {{"fishId", Quoted(fish)}, {"fishWeight", Quoted(weights)}});
  };
  // The lists run in parallel, fish by fish. A weight of 0 is allowed, while a negative one is
  // refused below.
  SpotFish fish = ReadSpotFish(spot("170001|170002|170003", "50|30|0")).value();
  EXPECT_EQ(fish.fishIds, (std::vector<int>{170001, 170002, 170003}));
  EXPECT_EQ(fish.weights, (std::vector<int>{50, 30, 0}));
  // A blank FishWeight is the single weight 0: the draw returns the first fish.
  EXPECT_EQ(ReadSpotFish(spot("170001|170002", "")).value().weights, (std::vector<int>{0}));
  // More weights than fish is an error, whereas fewer are accepted, as the blank cell above shows
  // with one weight for two fish.
  ExpectBad(ReadSpotFish(spot("170001", "50|30")), "fishWeight", "2 weights for 1 fish");
  ExpectBad(ReadSpotFish(spot("", "")), "fishId", "at least one fish");
  ExpectBad(ReadSpotFish(spot("170001", "-5")), "fishWeight", "below 0");
  // An empty part is refused and not skipped, because skipping it would shift the later fish
  // against their weights.
  ExpectBad(ReadSpotFish(spot("170001||170002", "1")), "fishId", "empty part");
}

TEST(CityChildReadersTest, FishingLadderAndRingTossTiers) {
  test::TableFixture fixture;
  test::AddCityChildContent(fixture);
  // Load fills the shared DataTable::table, which the readers below use through t. The reference
  // is good until the Reset further down.
  ASSERT_FALSE(fixture.Load().has_value());
  const Tables& t = (*DataTable::table);
  FishingLadder ladder(t.TbFishingPos());
  EXPECT_EQ(ladder.Count(), 2);
  // Levels are indexes from 0, so the highest index is one less than the count. Spot(2) on this
  // ladder of two is out of range and throws.
  EXPECT_EQ(ladder.MaxLevelIndex(), 1);
  EXPECT_EQ(ladder.Spot(1).FishId, "20003");
  EXPECT_THROW(ladder.Spot(2), std::out_of_range);
  RingTossTiers tiers = ReadRingTossTiers(t.TbTaoQuan());
  for (const auto& tier : tiers) EXPECT_EQ(tier.size(), 3u);
  // Tiers are indexed from 0 while the level cells count from 1. Index 3 is level 4, whose prizes
  // begin with i = 9 and so with the id 20010.
  EXPECT_EQ(tiers[3].front()->Id, 20010);
  DataTable::Reset();

  test::TableFixture gaps;
  // The ids 0 and 2 leave out 1. The table still loads, as a gap breaks no single row, and only
  // the ladder notices it.
  gaps.files["tbfishingpos"] =
      test::Rows({test::Row("TbFishingPos", {{"id", "0"}}), test::Row("TbFishingPos", {{"id", "2"}})});
  gaps.files["tbtaoquan"] = test::Rows({test::Row("TbTaoQuan", {{"id", "1"}, {"level", "1"}})});
  ASSERT_FALSE(gaps.Load().has_value());
  EXPECT_THROW(FishingLadder((*DataTable::table).TbFishingPos()), TableShapeError);
  // A try block replaces EXPECT_THROW because the content of the exception is checked too. The
  // ADD_FAILURE is reached only when nothing was thrown.
  try {
    ReadRingTossTiers((*DataTable::table).TbTaoQuan());
    ADD_FAILURE();
  } catch (const TableShapeError& e) {
    EXPECT_EQ(e.table, "TbTaoQuan");
    EXPECT_EQ(e.problem, "tier 1 has 1 prizes, the board needs 3");
  }
  // The tables are shared by the whole process, so they are cleared before another test loads its
  // own.
  DataTable::Reset();
}

TEST(CityChildReadersTest, BuildingLevelsCostsAndExercise) {
  // Takes the map by value, so that quoting the values changes a private copy. The cells used here
  // are text cells, which the parser would reject without quotes.
  auto building = [](std::map<std::string, std::string> values) {
    for (auto& [key, value] : values) value = Quoted(value);
    return MakeRow<BuildingSetting>("TbBuilding", values);
  };
  // Three names give three levels and two steps between them. Costs and times are therefore given
  // per step, with two entries, and the exercise parameters per level, with three.
  BuildingPlan plan = ReadBuilding(building({{"upgradeName", "a|b|c"},
                                             {"upgradeCost", "10001|50$20003|2,10001|100"},
                                             {"upgradeCostTime", "1|2"},
                                             {"needMat", "20014|15"},
                                             {"upgradeUnlock", "10001|10003$10004"},
                                             {"param1", "10|10|8"},
                                             {"param2", "1|2|3"},
                                             {"param3", "30|60|100"}}))
                          .value();
  EXPECT_EQ(plan.LevelCount(), 3);
  // The argument is the current level counted from 0. From level 1 the last step leads to level 2,
  // and from there no step is left.
  EXPECT_TRUE(plan.CanUpgradeFrom(1));
  EXPECT_FALSE(plan.CanUpgradeFrom(2));
  // The comma separates the steps and the dollar sign the items of one step, so step 0 costs two
  // kinds of item and step 1 a single one.
  EXPECT_EQ(plan.UpgradeCostAt(0), (std::vector<IdAmount>{{10001, 50}, {20003, 2}}));
  EXPECT_EQ(plan.UpgradeCostAt(1), (std::vector<IdAmount>{{10001, 100}}));
  // Asking for the cost past the last step gives an empty list and not an error.
  EXPECT_TRUE(plan.UpgradeCostAt(2).empty());
  EXPECT_EQ(plan.unlockBuildings, (std::vector<std::vector<int>>{{10001, 10003}, {10004}}));
  ASSERT_TRUE(plan.exercise.has_value());
  EXPECT_EQ(plan.exercise->caps, (std::vector<int>{30, 60, 100}));

  // Blank cells: one level, no costs, no exercise; Param1 alone is the medicine chance.
  BuildingPlan bare = ReadBuilding(building({{"param1", "30"}})).value();
  EXPECT_EQ(bare.LevelCount(), 1);
  EXPECT_FALSE(bare.CanUpgradeFrom(0));
  EXPECT_TRUE(bare.needMat.empty());
  EXPECT_TRUE(bare.unlockItems.empty());
  EXPECT_FALSE(bare.exercise.has_value());
  EXPECT_EQ(bare.medicineChancePercent, 30);

  // Three levels need two times, one for each step, and the message names that number.
  ExpectBad(ReadBuilding(building({{"upgradeName", "a|b|c"}, {"upgradeCostTime", "1"}})), "upgradeCostTime", "needs 2");
  ExpectBad(ReadBuilding(building({{"needMat", "20014"}})), "needMat", "needs id|amount");
  // The two commas leave an empty list in the middle. It is refused, because dropping it would
  // move the cost 3|4 to another step.
  ExpectBad(ReadBuilding(building({{"upgradeName", "a|b"}, {"upgradeCostTime", "1"}, {"upgradeCost", "1|2,,3|4"}})),
            "upgradeCost", "empty list");
  // param2 and param3 are set but param1 is blank. A partly filled exercise is an error on the
  // missing cell, while leaving out both param2 and param3, as in the plan above, means no
  // exercise.
  ExpectBad(
      ReadBuilding(building({{"upgradeName", "a|b"}, {"upgradeCostTime", "1"}, {"param2", "1|2"}, {"param3", "5"}})),
      "param1", "one per level");
}

TEST(CityChildReadersTest, EquipRangesAndDailyAward) {
  auto level = [](const std::string& lo, const std::string& hi) {
    return MakeRow<SmallGameLevelSetting>("TbSmallGameLevel",
                                          {{"equipRateMin", Quoted(lo)}, {"equipRateMax", Quoted(hi)}});
  };
  // Entry i of the two cells belongs together: 0.5 to 1.5 first, then 0 to 0.
  std::vector<EquipRange> ranges = ReadEquipRanges(level("0.5|0", "1.5|0")).value();
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_FLOAT_EQ(ranges[0].max, 1.5f);
  EXPECT_EQ(ReadEquipRanges(level("", "")).value().size(), 1u);  // the single value 0: never any
  // The first of these cells has two entries against one, the second has six in both cells, one
  // more than the limit, and the third has its bounds the wrong way round.
  ExpectBad(ReadEquipRanges(level("1|1", "2")), "equipRateMax", "1 entries for 2 entries");
  ExpectBad(ReadEquipRanges(level("1|1|1|1|1|1", "2|2|2|2|2|2")), "equipRateMin", "at most 5");
  ExpectBad(ReadEquipRanges(level("2", "1")), "equipRateMax", "max below min");

  auto task = [](const std::string& award) {
    return MakeRow<DailyADTaskSetting>("TbDailyADTask", {{"award", Quoted(award)}});
  };
  EXPECT_EQ(ReadDailyAdAward(task("10001|100$20012|1")).value(), (std::vector<IdAmount>{{10001, 100}, {20012, 1}}));
  // The shared pair reader takes a blank cell and any amount, so this reader adds its own rules on
  // top: at least one entry, and no amount below 1.
  ExpectBad(ReadDailyAdAward(task("")), "award", "at least one entry");
  ExpectBad(ReadDailyAdAward(task("10001")), "award", "needs id|amount");
  ExpectBad(ReadDailyAdAward(task("10001|0")), "award", "below 1");
}

// Returns a valid course with the given cells replaced, so a test states just what it changes. The
// course cost, the unlock condition and the sub-kind are left at their defaults unless a test sets
// them.
StudySetting Course(std::map<std::string, std::string> values) {
  std::map<std::string, std::string> base = {{"type", "2"},
                                             {"bestPro", "10013|240$10015|160"},
                                             {"process", "5|20"},
                                             {"perTimeAddPro", "10013|55"},
                                             {"perTimeAddLessonPro", "10017|200"}};
  // Later values win: a key that is already in the base is overwritten, also by an empty text,
  // which is how a test blanks a required cell.
  for (auto& [key, value] : values) base[key] = value;
  std::map<std::string, std::string> json;
  // type and smallType are numbers in the row and go in as they are; the other cells are texts and
  // need quotes.
  for (const auto& [key, value] : base) json[key] = key == "type" || key == "smallType" ? value : Quoted(value);
  return MakeRow<StudySetting>("TbStudy", json);
}

TEST(CityChildReadersTest, StudyCourseCells) {
  StudyCourse course =
      ReadStudyCourse(Course({{"consumePro", "10002|10"}, {"haoGanAdd", "3"}, {"smallType", "1"}})).value();
  EXPECT_EQ(course.type, StudyType::WenKe);
  EXPECT_EQ(course.smallType, StudySmallType::WenXue);
  EXPECT_EQ(course.unlock.kind, StudyUnlock::Kind::ByLevel);
  // The sum comes from the base cell 10013|240$10015|160, which is 240 + 160 = 400.
  EXPECT_EQ(course.TargetSum(), 400);
  EXPECT_EQ(course.processMin, 5);
  EXPECT_EQ(course.processMax, 20);
  EXPECT_EQ(course.consumePro, (std::vector<IdAmount>{{10002, 10}}));
  EXPECT_TRUE(course.consumeItem.empty());
  EXPECT_EQ(course.haoGanAdd, 3);
  // The one cell decides between three kinds of unlock: blank means by level, the lone value 2
  // means by id only, and id|amount groups mean by properties. Spaces count as blank.
  EXPECT_EQ(ReadStudyCourse(Course({{"unlockProCondition", "2"}})).value().unlock.kind, StudyUnlock::Kind::ByIdOnly);
  EXPECT_EQ(ReadStudyCourse(Course({{"unlockProCondition", "  "}})).value().unlock.kind, StudyUnlock::Kind::ByLevel);
  StudyCourse gated = ReadStudyCourse(Course({{"unlockProCondition", "10017|800$10018|100"}})).value();
  EXPECT_EQ(gated.unlock.kind, StudyUnlock::Kind::ByProperties);
  EXPECT_EQ(gated.unlock.properties.size(), 2u);
  EXPECT_EQ(ReadStudyCourse(Course({{"haoGanAdd", ""}})).value().haoGanAdd, 0);

  // A rest entry reads only its plan-start changes.
  StudyCourse rest = ReadStudyCourse(Course({{"type", "6"},
                                             {"bestPro", ""},
                                             {"process", ""},
                                             {"perTimeAddLessonPro", ""},
                                             {"perTimeAddPro", "10002|25"}}))
                         .value();
  EXPECT_TRUE(rest.IsRelax());
  EXPECT_TRUE(rest.bestPro.empty());

  // Cells to change, the field to blame and a part of the problem. Since the base course is valid,
  // a failure can come from the changed cell alone, apart from the rest entry, which also changes
  // its type. "10013|0" has the right shape and fails later, because targets that sum to 0 leave
  // nothing to reach.
  const std::vector<std::tuple<std::map<std::string, std::string>, std::string, std::string>> bad = {
      {{{"perTimeAddPro", ""}}, "perTimeAddPro", "at least one entry"},
      {{{"type", "6"}, {"perTimeAddPro", ""}}, "perTimeAddPro", "at least one entry"},
      {{{"bestPro", ""}}, "bestPro", "at least one entry"},
      {{{"bestPro", "10013|0"}}, "bestPro", "sum to 0"},
      {{{"process", "5"}}, "process", "min|max"},
      {{{"perTimeAddLessonPro", "10017"}}, "perTimeAddLessonPro", "needs id|amount"},
      {{{"consumePro", "10002|-5"}}, "consumePro", "below 1"},
      {{{"consumeItem", "20001"}}, "consumeItem", "needs id|amount"},
      {{{"unlockProCondition", "10017"}}, "unlockProCondition", "needs id|amount"},
      {{{"haoGanAdd", "x"}}, "haoGanAdd", "not a whole number"},
      {{{"type", "7"}}, "type", "not a course type"},
      {{{"smallType", "9"}}, "smallType", "not a course sub-kind"},
  };
  for (const auto& [values, field, problem] : bad) ExpectBad(ReadStudyCourse(Course(values)), field, problem);
}

// The arguments are the option labels, the closing remarks, the changes and the cost, all as cell
// texts.
StudyEventsSetting Event(const std::string& choose, const std::string& finish, const std::string& proAdd,
                         const std::string& needPro) {
  return MakeRow<StudyEventsSetting>("TbStudyEvents", {{"choose", Quoted(choose)},
                                                       {"finishContent", Quoted(finish)},
                                                       {"proAdd", Quoted(proAdd)},
                                                       {"needPro", Quoted(needPro)}});
}

TEST(CityChildReadersTest, StudyEventOptionsAndCost) {
  // Three options with two lists of changes: a shorter list is filled up, so the last option
  // changes nothing. The remarks, in contrast, must match the options in number.
  StudyEvent event = ReadStudyEvent(Event("a|b|c", "x|y|z", "10013|5,10014|-3", "10001|-50")).value();
  ASSERT_EQ(event.options.size(), 3u);
  EXPECT_EQ(event.options[0].changes, (std::vector<IdAmount>{{10013, 5}}));
  EXPECT_EQ(event.options[1].changes, (std::vector<IdAmount>{{10014, -3}}));
  EXPECT_TRUE(event.options[2].changes.empty());
  ASSERT_TRUE(event.firstOptionCost.has_value());
  // The cell holds the change -50, and the event gives it as the positive cost 50. Item 10001 is
  // what makes it a money cost.
  EXPECT_EQ(event.firstOptionCost->cost, 50);
  EXPECT_TRUE(event.firstOptionCost->IsMoney());

  // Without labels the event has a single option under the standard label, and its remark and
  // changes come from the first entries.
  StudyEvent single = ReadStudyEvent(Event("", "done", "10013|5", "")).value();
  EXPECT_TRUE(single.continueOnly);
  ASSERT_EQ(single.options.size(), 1u);
  EXPECT_EQ(single.options[0].label, kContinueLabel);
  EXPECT_FALSE(single.firstOptionCost.has_value());

  ExpectBad(ReadStudyEvent(Event("a|b", "x", "1|1", "")), "finishContent", "1 remarks for 2 options");
  // With only a continue button there is no choice left to carry the meaning, so the changes may
  // not be blank here.
  ExpectBad(ReadStudyEvent(Event("", "x", "", "")), "proAdd", "at least one entry");
  ExpectBad(ReadStudyEvent(Event("a|b", "x|y", "1|1,,2|2", "")), "proAdd", "empty list");
  ExpectBad(ReadStudyEvent(Event("", "x", "1|1", "10001")), "needPro", "id|change");
  // A cost must take something away, so a positive change is refused. This is why the stored cost
  // can be given with its sign turned.
  ExpectBad(ReadStudyEvent(Event("", "x", "1|1", "10001|50")), "needPro", "below 0");
}

TEST(CityChildReadersTest, ExamReactionsTalksAndPocketMoney) {
  auto reaction = [](const std::string& cell) {
    return MakeRow<AfterExamDialogSetting>("TbAfterExamDialog", {{"isGood", "true"}, {"proChange", Quoted(cell)}});
  };
  // The money cost is taken from the changes: -100 on 10001 gives 100, while a gain of 50 in the
  // next case costs 0 and not -50.
  ExamReaction paid = ReadExamReaction(reaction("10001|-100$10013|20")).value();
  EXPECT_TRUE(paid.good);
  EXPECT_EQ(paid.MoneyCost(), 100);
  EXPECT_EQ(ReadExamReaction(reaction("10001|50")).value().MoneyCost(), 0);
  ExpectBad(ReadExamReaction(reaction("")), "proChange", "at least one entry");

  auto topic = [](const std::string& one, const std::string& two) {
    return MakeRow<TalkToChildSetting>(
        "TbTalkToChild", {{"type", "1"}, {"proChange1", Quoted(one)}, {"proChange2", Quoted(two)}, {"haoGan1", "3"}});
  };
  // One row holds both answers, each with its own cells. The second has two groups, and the
  // haoGan1 of the row goes to the first answer.
  auto answers = ReadTalkAnswers(topic("10013|2", "10014|-1$10005|1")).value();
  EXPECT_EQ(answers[0].changes, (std::vector<IdAmount>{{10013, 2}}));
  EXPECT_EQ(answers[0].haoGan, 3);
  EXPECT_EQ(answers[1].changes.size(), 2u);
  ExpectBad(ReadTalkAnswers(topic("10013|2", "")), "proChange2", "at least one entry");
  // Rows of type 2 are pocket-money lines and have no answers, so the reader blames the type cell
  // before anything else could be misread.
  ExpectBad(ReadTalkAnswers(MakeRow<TalkToChildSetting>("TbTalkToChild", {{"type", "2"}})), "type", "pocket-money row");

  test::TableFixture fixture;
  // The rows test the filter: a cell with a single space is dropped like a blank one, a row may
  // leave out some of its lines, and the text of the type 1 row must not turn up although it
  // stands in dialog1.
  fixture.files["tbtalktochild"] = test::Rows(
      {test::Row("TbTalkToChild", {{"id", "1"}, {"type", "2"}, {"dialog1", Quoted("a")}, {"dialog2", Quoted(" ")}}),
       test::Row("TbTalkToChild",
                 {{"id", "2"}, {"type", "2"}, {"dialog2", Quoted("b")}, {"gender2BlackDialog", Quoted("c")}}),
       test::Row("TbTalkToChild", {{"id", "3"}, {"type", "1"}, {"dialog1", Quoted("not a pocket line")}})});
  ASSERT_FALSE(fixture.Load().has_value());
  PocketMoneyLines lines = ReadPocketMoneyLines((*DataTable::table).TbTalkToChild());
  // The lines go by column: dialog1 to the boy and dialog2 to the girl, with the two dark lists
  // coming from the BlackDialog cells.
  EXPECT_EQ(lines.boy, (std::vector<std::string>{"a"}));
  EXPECT_EQ(lines.girl, (std::vector<std::string>{"b"}));
  EXPECT_TRUE(lines.darkBoy.empty());
  EXPECT_EQ(lines.darkGirl, (std::vector<std::string>{"c"}));
  // Only the third row has type 1, so the other two do not count as topics.
  EXPECT_EQ(TalkTopics((*DataTable::table).TbTalkToChild()).size(), 1u);
  DataTable::Reset();
}

TEST(CityChildReadersTest, SonTalentParamsByShape) {
  // The id chooses how the param cell is read, so the ids in this test are picked for their shape
  // and not at random.
  auto talent = [](int id, const std::string& param) {
    return MakeRow<SonTalentSetting>("TbSonTalent", {{"id", std::to_string(id)}, {"param", Quoted(param)}});
  };
  EXPECT_EQ(ReadTalentInt(talent(1, "20")).value(), 20);
  EXPECT_EQ(ReadTalentInt(talent(10, "1")).value(), 1);
  EXPECT_FLOAT_EQ(ReadTalentFloat(talent(17, "12.5")).value(), 12.5f);
  TalentPair pair = ReadTalentPair(talent(18, "5|10")).value();
  EXPECT_EQ(pair.a, 5);
  EXPECT_EQ(pair.b, 10);
  EXPECT_EQ(ReadTalentPair(talent(24, "5|10")).value().b, 10);
  // Some talents do not use the cell. Their shape is Unread, and then both a blank and an
  // arbitrary text pass.
  EXPECT_EQ(CheckTalentParam(talent(13, "")).value(), SonTalentParamShape::Unread);  // not read
  EXPECT_EQ(CheckTalentParam(talent(38, "anything")).value(), SonTalentParamShape::Unread);
  // Talent 24 has the Range shape and must have min below max. ReadTalentPair accepts it as well,
  // so that one reader serves both kinds of two-value cell.
  EXPECT_EQ(CheckTalentParam(talent(24, "5|10")).value(), SonTalentParamShape::Range);

  // 5|5 fails for talent 24 because min must be strictly below max. The id 39 lies outside the
  // child talents, so no shape can be chosen for it.
  const std::vector<std::tuple<int, std::string, std::string>> bad = {
      {1, "", "a whole number"}, {1, "2.5", "not a whole number"}, {17, "x", "not a number"},
      {18, "5", "a|b"},          {37, "5|10|15", "a|b"},           {24, "8|3", "min < max"},
      {24, "5|5", "min < max"},  {39, "1", "not a child talent"},
  };
  for (const auto& [id, param, problem] : bad) {
    // For the unknown id the error names the id field, as the param text 1 is not what is wrong
    // there.
    ExpectBad(CheckTalentParam(talent(id, param)), id == 39 ? "id" : "param", problem);
  }
  // 1|2 is a good pair as text, but talent 1 takes a whole number. The reader checks the shape of
  // the id first and refuses to read it as something else.
  ExpectBad(ReadTalentPair(talent(1, "1|2")), "param", "another reader");
}

TEST(CityChildReadersTest, TalentPoolsAndTrainingChains) {
  test::TableFixture fixture;
  test::AddCityChildContent(fixture);
  // Replaces the training table of the shared content, so it has to come after that call. Two
  // courses of type 3 stand around one of type 2, with ids that are not in order.
  fixture.files["tbpeixunjigou"] = test::Rows({test::Row("TbPeiXunJiGou", {{"id", "3"}, {"type", "3"}}),
                                               test::Row("TbPeiXunJiGou", {{"id", "1"}, {"type", "2"}}),
                                               test::Row("TbPeiXunJiGou", {{"id", "2"}, {"type", "3"}})});
  ASSERT_FALSE(fixture.Load().has_value());
  const Tables& t = (*DataTable::table);
  SonTalentPools pools = ReadSonTalentPools(t.TbSonTalent());
  std::vector<int> good, bad;
  for (const auto* row : pools.good) good.push_back(row->Id);
  for (const auto* row : pools.bad) bad.push_back(row->Id);
  // Talents with bad 0 are in both lists. 32 has the value 1 and is only in the good one, 33 has
  // the value 2 and is only in the bad one.
  EXPECT_EQ(good, (std::vector<int>{1, 15, 24, 32}));
  EXPECT_EQ(bad, (std::vector<int>{1, 15, 24, 33}));
  TrainingChains chains(t.TbPeiXunJiGou());
  // Type 3 is tab 1 and type 2 is tab 0. A chain keeps the order of the table, so course 3 comes
  // before course 2. A tab without rows gives an empty chain.
  ASSERT_EQ(chains.ChainOfTab(1).size(), 2u);
  EXPECT_EQ(chains.ChainOfTab(1)[0]->Id, 3);
  EXPECT_EQ(chains.ChainOfTab(0).size(), 1u);
  EXPECT_TRUE(chains.ChainOfTab(3).empty());
  DataTable::Reset();

  test::TableFixture few;
  // One good and one bad talent are too few to fill the pools, which is an error of the whole
  // table and so an exception, not a failed cell read.
  few.files["tbsontalent"] = test::Rows(
      {test::Row("TbSonTalent", {{"id", "1"}, {"bad", "1"}}), test::Row("TbSonTalent", {{"id", "2"}, {"bad", "2"}})});
  ASSERT_FALSE(few.Load().has_value());
  EXPECT_THROW(ReadSonTalentPools((*DataTable::table).TbSonTalent()), TableShapeError);
  DataTable::Reset();
}

TEST(CityChildReadersTest, LetterAwardsPoemsAndCareerLetters) {
  auto letter = [](const std::string& item) { return MakeRow<SonMailSetting>("TbSonMail", {{"item", Quoted(item)}}); };
  // A lone number is an amount of item 10001, so 500 becomes the pair {10001, 500}. A blank cell
  // gives the same pair with 0 and not an empty list, so a caller finds one entry in both cases.
  EXPECT_EQ(ReadLetterAward(letter("500")).value(), (std::vector<IdAmount>{{10001, 500}}));
  EXPECT_EQ(ReadLetterAward(letter("")).value(), (std::vector<IdAmount>{{10001, 0}}));
  EXPECT_EQ(ReadLetterAward(letter("10001|300$160002|1")).value(), (std::vector<IdAmount>{{10001, 300}, {160002, 1}}));
  ExpectBad(ReadLetterAward(letter("1|2|3")), "item", "itemId|count");
  ExpectBad(ReadLetterAward(letter("x")), "item", "not a whole number");
  EXPECT_EQ(ReadPoem(MakeRow<ResultSetting>("TbResult", {{"poem", Quoted("a|b|c")}})),
            (std::vector<std::string>{"a", "b", "c"}));

  // Makes rows from pairs of career and order, with ids counted up from 1, so the expectations can
  // name a row by its position in the list.
  auto mails = [](const std::vector<std::pair<int, int>>& orders) {
    std::vector<std::string> rows;
    int id = 1;
    for (const auto& [career, order] : orders) {
      rows.push_back(test::Row(
          "TbSonMail",
          {{"id", std::to_string(id++)}, {"resultId", std::to_string(career)}, {"order", std::to_string(order)}}));
    }
    return test::Rows(rows);
  };
  test::TableFixture fixture;
  // Career 2 gets the rows 1, 2 and 4, stored out of order, and row 3 belongs to career 3 and must
  // be left out.
  fixture.files["tbsonmail"] = mails({{2, -1}, {2, 2}, {3, 3}, {2, 1}});
  ASSERT_FALSE(fixture.Load().has_value());
  CareerLetters letters = ReadCareerLetters((*DataTable::table).TbSonMail(), 2).value();
  ASSERT_EQ(letters.ordered.size(), 2u);
  // Letters are sorted by order and not by id: row 4 has order 1 and comes before row 2 with order
  // 2. Row 1 with order -1 is kept apart as the repeating letter.
  EXPECT_EQ(letters.ordered[0]->Id, 4);
  EXPECT_EQ(letters.ordered[1]->Id, 2);
  ASSERT_NE(letters.repeating, nullptr);
  EXPECT_EQ(letters.repeating->Id, 1);
  // A career may start at order 3 and may lack a repeating letter, in which case the pointer is
  // null and has to be tested before use.
  CareerLetters once = ReadCareerLetters((*DataTable::table).TbSonMail(), 3).value();
  EXPECT_EQ(once.ordered.size(), 1u);
  EXPECT_EQ(once.repeating, nullptr);
  // A career without rows is not an error but an empty result, so a caller that needs letters must
  // ask for Empty itself.
  EXPECT_TRUE(ReadCareerLetters((*DataTable::table).TbSonMail(), 9).value().Empty());
  DataTable::Reset();

  // Three contradictions within one career: the same order twice, two repeating letters, and an
  // order below -1. Each table loads without an error, since the rows are fine one by one, and
  // only reading them together shows the problem.
  for (const auto& orders : {std::vector<std::pair<int, int>>{{2, 1}, {2, 1}}, {{2, -1}, {2, -1}}, {{2, -2}}}) {
    test::TableFixture broken;
    broken.files["tbsonmail"] = mails(orders);
    ASSERT_FALSE(broken.Load().has_value());
    ExpectBad(ReadCareerLetters((*DataTable::table).TbSonMail(), 2), "order", "");
    // Clears the tables inside the loop, so the next round starts without those of the round
    // before.
    DataTable::Reset();
  }
}

}  // namespace
}  // namespace cfg::readers
