// The shipped content of the global, text, progression, item, character, economy, NPC and
// scene tables: it loads enciphered from the streaming assets, passes every content rule and
// holds the rows the fixed-id constants name. A broken copy of each table kind fails with a
// message that names the table, the row and the field.
#include <gtest/gtest.h>
#include "core/InstanceRegistry.h"

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "ContentBuild.h"
#include "config/DataTable.h"
#include "config/TableFileReader.h"
#include "config/enums/SceneType.h"
#include "config/enums/StartStoryType.h"
#include "config/enums/WeatherType.h"
#include "config/ids/BuffIdType.h"
#include "config/ids/GlobalId.h"
#include "config/ids/ItemIdType.h"
#include "config/ids/NpcIds.h"
#include "config/ids/StartStoryIds.h"
#include "config/ids/TalentParams.h"
#include "config/ids/TaskIds.h"
#include "config/readers/CostAcquireString.h"
#include "config/readers/GlobalParam.h"
#include "config/readers/StoryScript.h"
#include "config/readers/TravelCostMatrix.h"
#include "config/validate/RuleSet.h"
#include "tests/config/RuleViolations.h"
#include "tests/support/AssetsLoad.h"
#include "tests/support/ContentFiles.h"

namespace cfg {
namespace {

namespace fs = std::filesystem;

// Builds the shipped content into a temporary streaming-assets folder once and loads it
// through the real loader.
class ShippedContentTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite, as building and loading all content for every test would be
  // wasteful. A failed ASSERT only returns from this function and may leave no table behind, so
  // each test checks DataTable::table before it calls T().
  static void SetUpTestSuite() {
    // Instances left by earlier suites in the same process must not mix with the tables loaded
    // here.
    core::InstanceRegistry::ResetAll();
    const fs::path content = testsupport::ShippedContent();
    // The process id keeps test processes running at the same time from writing into, or deleting,
    // each other's folder.
    out_ = fs::temp_directory_path() / ("ruincity-shipped-" + std::to_string(::getpid()));
    // The build and the load share these settings, since content enciphered with one set cannot be
    // read with another.
    auto settings = testsupport::ContentCryptoSettings(content);
    auto built = contentbuild::Build({content.string(), out_.string(), settings, {}});
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty error list.
    ASSERT_TRUE(built.Ok()) << built.errors.front();
    ASSERT_TRUE(built.missing.empty());
    auto error = DataTable::LoadTableData(testsupport::AssetsLoadOptions(out_, settings));
    ASSERT_FALSE(error.has_value()) << error->ToString();
  }
  static void TearDownTestSuite() {
    core::InstanceRegistry::ResetAll();
    // remove_all accepts a path that does not exist, so this also works when the build stopped
    // before creating the folder.
    fs::remove_all(out_);
  }
  // Dereferences without a check, so it may be called only once the table is known to be loaded.
  const Tables& T() const { return *DataTable::table; }

  // Static because the suite-level set-up and tear-down have no fixture object to keep the path
  // in.
  static inline fs::path out_;
};

TEST_F(ShippedContentTest, PassesEveryContentRule) {
  ASSERT_TRUE(DataTable::table);
  validate::ValidationReport report;
  const auto rules = validate::DefaultRules();
  // What Run returns is checked apart from the violations it writes to the report; both must be
  // empty.
  EXPECT_TRUE(rules.Run(T(), report).empty());
  // Each violation becomes a failure of its own, so one run lists them all instead of stopping at
  // the first.
  for (const auto& v : report.Violations()) ADD_FAILURE() << v.ToString();
}

TEST_F(ShippedContentTest, FixedItemsHaveTheKindsTheCodeExpects) {
  ASSERT_TRUE(DataTable::table);
  // Ties an id constant used in code to the type its row must have. Two ids may share a type, as
  // the two FanHe items do. When a fixed item changes its type in the table, this list has to
  // follow.
  const std::pair<ItemIdType, ItemType> kinds[] = {
      {ItemIdType::Money, ItemType::Money},
      {ItemIdType::LunHuiBi, ItemType::LunHuiBi},
      {ItemIdType::AKuDeFanHe, ItemType::FanHe},
      {ItemIdType::XiaoDangJiaDeFanHe, ItemType::FanHe},
      {ItemIdType::ShenMaoKuangSha, ItemType::YuGan},
      {ItemIdType::YaoPian, ItemType::Medicine},
      {ItemIdType::QiuYin, ItemType::YuEr},
      {ItemIdType::NongJiaFei, ItemType::FeiLiao},
      {ItemIdType::ChuanShuoZhuangBei, ItemType::SmallGameItem},
  };
  for (const auto& [id, type] : kinds) {
    EXPECT_EQ(T().TbItem().Get(static_cast<int>(id)).Type, type) << static_cast<int>(id);
  }
  // This item is held to a positive price, not to a type.
  EXPECT_GT(T().TbItem().Get(static_cast<int>(ItemIdType::YuRou)).Price, 0);
  // GetOrDefault gives a null pointer for an absent id, so a missing row is reported with its id
  // and the loop goes on.
  for (int id : ids::kTutorialStartItems) EXPECT_NE(T().TbItem().GetOrDefault(id), nullptr) << id;
}

TEST_F(ShippedContentTest, FixedRowsOfTheOtherTablesExist) {
  ASSERT_TRUE(DataTable::table);
  for (const auto& entry : ids::kGlobalFormats)
    EXPECT_NE(T().TbGlobal().GetOrDefault(static_cast<int>(entry.id)), nullptr);
  // The two bounds point in opposite ways: the grade steps may be fewer than the grades the code
  // counts but not more, while the delivery weights need at least one group per courier level and
  // may have spare ones.
  EXPECT_LE(readers::GlobalList(T(), GlobalId::SiWeiGradeSteps)->size(), std::size_t{ids::kSiWeiGradeCount});
  EXPECT_GE(readers::GlobalGroups(T(), GlobalId::DeliveryLevelWeights)->size(), std::size_t{ids::kCourierLevelCount});

  // Walks the numbers between the two enum members, both included, so every id in that range needs
  // a row, even one without a named constant.
  for (int id = static_cast<int>(BuffIdType::ZhuanZhu); id <= static_cast<int>(BuffIdType::LingGuang); ++id) {
    EXPECT_NE(T().TbBuff().GetOrDefault(id), nullptr) << id;
  }
  for (const auto& p : ids::kTalentParams) EXPECT_NE(T().TbTalent().GetOrDefault(static_cast<int>(p.id)), nullptr);
  for (int id :
       {ids::kTaskUnlockXinDongFang, ids::kTaskChestSellHint, ids::kTaskUnlockZengFuSi, ids::kTaskStoryNpcOpensShop}) {
    EXPECT_NE(T().TbTask().GetOrDefault(id), nullptr) << id;
  }
  for (const auto& kind : ids::kNpcKinds) {
    const auto* npc = T().TbNPC().GetOrDefault(static_cast<int>(kind.id));
    // Fatal because npc is dereferenced below; a missing kind therefore also ends the remaining
    // checks of this test.
    ASSERT_NE(npc, nullptr) << static_cast<int>(kind.id);
    // The row keeps its type as a plain integer, so the enum value is cast for the comparison.
    EXPECT_EQ(npc->Type, static_cast<int>(kind.type)) << static_cast<int>(kind.id);
    EXPECT_TRUE(readers::ReadCost(npc->Cost)) << npc->Id;
    EXPECT_TRUE(readers::ReadAcquire(npc->Acquire)) << npc->Id;
  }
  // This cost is a constant in code rather than a table cell, but it has to parse with the same
  // reader as the NPC costs.
  EXPECT_TRUE(readers::ReadCost(ids::kStoryTalkCost));
  // End is a bound and not a weather, so unlike the buff range above this one leaves out its last
  // value.
  for (int w = static_cast<int>(WeatherType::DongYu); w < static_cast<int>(WeatherType::End); ++w) {
    EXPECT_NE(T().TbWeather().GetOrDefault(w), nullptr) << w;
  }
  EXPECT_FALSE(T().TbScene().Get(static_cast<int>(SceneType::Main)).IsPos);
  EXPECT_FALSE(T().TbScene().Get(static_cast<int>(SceneType::ChooseTalent)).IsPos);
  EXPECT_TRUE(T().TbScene().Get(static_cast<int>(SceneType::Home)).IsPos);
  // The whole matrix is packed into the Param text of the table's first row, so the table must not
  // be empty.
  auto matrix = readers::ReadTravelCostMatrix(T().TbPosCostXingDongLi().DataList().front()->Param);
  // Cost is called on the result next, so an unreadable matrix has to stop the test here and show
  // the reader's error.
  ASSERT_TRUE(matrix) << matrix.error();
  EXPECT_TRUE(matrix->Cost(SceneType::Home, SceneType::ZengFuSi).has_value());
  for (const auto* story : T().TbNPCStory().DataList()) EXPECT_TRUE(readers::ReadStoryScript(story->Content));
  // Only rows of type Dream count as nights. The comparison is exact, so both a missing and a
  // surplus night fail until the constant and the table agree.
  int nights = 0;
  for (const auto* row : T().TbStartStory().DataList()) nights += row->Type == StartStoryType::Dream ? 1 : 0;
  EXPECT_EQ(nights, ids::kStartStoryDays);
}

// --- Broken copies ---------------------------------------------------------------------

using test::Row;
using test::Rows;

// file is the fixture's key for the table to replace, rows its entire new content, and expected
// one complete violation line. An empty rows list stands for a table with no rows, as the
// tbzhanling case needs.
struct Broken {
  const char* file;
  std::vector<std::string> rows;
  const char* expected;
};

TEST(SchemaBrokenCopyTest, EachTableKindNamesTableRowAndField) {
  // Values are JSON text, so strings go through Quoted; Row fills in the members not listed. Rows
  // count from 0 in the messages, but groups, values and lines count from 1: "1|2$x" splits at $
  // into "1|2" and "x", so the fault is in group 2, and "10001|x" fails at value 2 of group 1. In
  // the travel matrix "0|3|6$3|0|1" the header's first cell is a corner, which leaves 2 locations,
  // 3 and 6, against a single cost row. Days "3|6|9" with rises "5|5" give 2 rises for 3 days.
  const Broken cases[] = {
      {"tbglobal",
       {Row("TbGlobal", {{"id", "34"}, {"param", test::Quoted("1|2$x")}})},
       "TbGlobal row 0 (id 34), field \"param\": group 2 \"x\": the value \"x\" is not an integer"},
      {"tblanguage",
       {Row("TbLanguage", {{"id", "1"}, {"Cn", test::Quoted("开始")}})},
       "TbLanguage row 0 (id 1), field \"En\": a translation needs its English text"},
      {"tbscreening",
       {Row("TbScreening", {{"id", "1"}})},
       "TbScreening row 0 (id 1), field \"screeningStr\": an empty forbidden part refuses every name"},
      {"tbrdmname",
       {Row("TbRdmName", {{"id", "1"}, {"familyName", test::Quoted("王")}})},
       "TbRdmName: no male given name (male) in any row"},
      {"tbnewguide",
       {Row("TbNewGuide", {{"id", "1"}, {"txt", test::Quoted("点这里")}})},
       "TbNewGuide row 0 (id 1), field \"objPath\": the guide highlights nothing and finishes at once"},
      {"tbtask",
       {Row("TbTask", {{"id", "7"}, {"type", "5"}, {"param", test::Quoted("20001")}})},
       "TbTask row 0 (id 7), field \"param\": needs two values a|b, has 1"},
      {"tbupgrade",
       {Row("TbUpgrade", {{"id", "3"},
                          {"type", "5"},
                          {"name", test::Quoted("砍价")},
                          {"nextLvNeedNum", test::Quoted("10|20")},
                          {"desParam", test::Quoted("1|2")},
                          {"param1", test::Quoted("1")}})},
       "TbUpgrade row 0 (id 3), field \"param1\": 1 effect values for 2 levels"},
      {"tbupgrade",
       {Row("TbUpgrade", {{"id", "5"},
                          {"type", "8"},
                          {"name", test::Quoted("打工")},
                          {"nextLvNeedNum", test::Quoted("10")},
                          {"desParam", test::Quoted("1")},
                          {"param1", test::Quoted("1")}})},
       "TbUpgrade row 0 (id 5), field \"type\": WorkMoneyAdd: no feature applies this value; the upgrade would sell "
       "nothing"},
      {"tbzhanling", {}, "TbZhanLing: no battle-pass level for talents 10047 and 10048"},
      {"item_tbitem",
       {Row("TbItem", {{"id", "41001"},
                       {"type", "3"},
                       {"rarity", "1"},
                       {"name", test::Quoted("粥")},
                       {"param1", test::Quoted("10001|x")}})},
       "TbItem row 0 (id 41001), field \"param1\": group 1 \"10001|x\": value 2 \"x\" is not an integer"},
      {"tbproperty",
       {Row("TbProperty", {{"id", "10001"}, {"name", test::Quoted("行动力")}, {"initNum", "90"}, {"initLimit", "60"}})},
       "TbProperty row 0 (id 10001), field \"initNum\": starts above its limit"},
      {"tbbuff",
       {Row("TbBuff", {{"id", "10002"}, {"name", test::Quoted("斗志")}, {"param1", test::Quoted("x")}})},
       "TbBuff row 0 (id 10002), field \"param1\": \"x\" is not an integer"},
      {"tbtalent",
       {Row("TbTalent", {{"id", "10004"}, {"rarity", "1"}, {"param1", test::Quoted("3")}})},
       "TbTalent row 0 (id 10004), field \"param1\": needs two values a|b, has 1"},
      {"tbshop",
       {Row("TbShop", {{"id", "10001"}, {"num", test::Quoted("4|2")}})},
       "TbShop row 0 (id 10001), field \"num\": min 4 is above max 2"},
      {"tbshop",
       {Row("TbShop", {{"id", "20012"}, {"num", test::Quoted("2|5")}, {"npcid", test::Quoted("10003")}})},
       "TbShop row 0 (id 20012), field \"id\": item 20012 is the black market's extra entry of talent 10008; no "
       "shop row may list it"},
      {"tbweather",
       {Row("TbWeather", {{"id", "3"}, {"name", test::Quoted("多云")}, {"rate", "-1"}})},
       "TbWeather row 0 (id 3), field \"rate\": a weight cannot be negative"},
      {"tbplant",
       {Row("TbPlant", {{"id", "20001"}, {"zhouQi", test::Quoted("1|1")}, {"icon", test::Quoted("a|b|c|d")}})},
       "TbPlant row 0 (id 20001), field \"zhouQi\": needs the growth of three phases a|b|c, has 2"},
      {"tbcaipu",
       {Row("TbCaiPu", {{"id", "1"}, {"resItem", test::Quoted("1|2")}})},
       "TbCaiPu row 0 (id 1), field \"resItem\": needs three items outer|middle|inner, has 2"},
      {"tbnpc",
       {Row("TbNPC", {{"id", "10008"}, {"name", test::Quoted("健身器材")}, {"cost", test::Quoted("2|10001")}})},
       "TbNPC row 0 (id 10008), field \"cost\": group 1 \"2|10001\": a property group needs type|id|amount"},
      {"tbnpcstory",
       {Row("TbNPCStory", {{"id", "5"},
                           {"npcId", "10046"},
                           {"haoGan", test::Quoted("0|24")},
                           {"content", test::Quoted("1|你好$没有说话人")}})},
       "TbNPCStory row 0 (id 5), field \"content\": line 2 \"没有说话人\": needs speaker|text"},
      {"tbscene",
       {Row("TbScene", {{"id", "3"},
                        {"name", test::Quoted("街")},
                        {"prefabName", test::Quoted("StreetPanel")},
                        {"isPos", "true"},
                        {"jingJieZhiAddPerPeriod", test::Quoted("6|3")},
                        {"perPeriodJingJieZhiAddNum", test::Quoted("1")}})},
       "TbScene row 0 (id 3), field \"jingJieZhiAddPerPeriod\": the days must ascend, day 2 is not after day 1"},
      {"tbscene",
       {Row("TbScene", {{"id", "3"},
                        {"name", test::Quoted("街")},
                        {"prefabName", test::Quoted("StreetPanel")},
                        {"isPos", "true"},
                        {"jingJieZhiAddPerPeriod", test::Quoted("3|6|9")},
                        {"perPeriodJingJieZhiAddNum", test::Quoted("5|5")}})},
       "TbScene row 0 (id 3), field \"perPeriodJingJieZhiAddNum\": 2 rises for 3 days"},
      {"tbposcostxingdongli",
       {Row("TbPosCostXingDongLi", {{"id", "1"}, {"param", test::Quoted("0|3|6$3|0|1")}})},
       "TbPosCostXingDongLi row 0 (id 1), field \"param\": the header names 2 locations but the matrix has 1 cost "
       "rows"},
      {"tbstartstory",
       {Row("TbStartStory",
            {{"id", "1"}, {"type", "1"}, {"dialog1", test::Quoted("有人吗？")}, {"bg", test::Quoted("b")}})},
       "TbStartStory row 0 (id 1), field \"choose\": a night story always shows its choices, and has none"},
  };
  for (const Broken& c : cases) {
    // A new fixture for each case keeps one broken table from leaking into the next; tbupgrade,
    // tbshop and tbscene each appear twice with different faults.
    test::TableFixture fixture;
    fixture.files[c.file] = Rows(c.rows);
    // The rows must still load, as this helper fails the test on any load error. A case can
    // therefore break only the content of a row, not the kind or presence of its members.
    const auto lines = test::RuleViolations(fixture);
    // The expected line must match in full but need not be the only one, because a lone row with
    // default members may break other rules as well. On failure only the number of findings is
    // printed, not their text.
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.expected), lines.end())
        << c.file << ": expected\n  " << c.expected << "\namong " << lines.size() << " findings";
  }
}

}  // namespace
}  // namespace cfg
