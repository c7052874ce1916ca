// The lookup helpers over loaded tables.
#include <gtest/gtest.h>
#include "core/InstanceRegistry.h"

#include "TableFixture.h"

namespace cfg {
namespace {

using test::Row;
using test::Rows;

// Builds one TbItem row from plain numbers. Row takes its cells as text, so each number goes
// through std::to_string and stays unquoted, unlike the text cells below, which carry their own
// quotes.
std::string Item(int id, int type, int smallType, int rarity) {
  return Row("TbItem", {{"id", std::to_string(id)},
                        {"type", std::to_string(type)},
                        {"smallType", std::to_string(smallType)},
                        {"rarity", std::to_string(rarity)}});
}

// Works for any row type with an Id because the auto parameter makes it a template. The elements
// must be non-null pointers to rows. Input order is kept, so comparing the result checks order as
// well as content.
std::vector<int> Ids(const auto& rows) {
  std::vector<int> ids;
  for (const auto* row : rows) ids.push_back(row->Id);
  return ids;
}

// Draws scripted values and records the bounds asked for.
struct Script {
  // The parameter hides the member of the same name, so std::move here empties the parameter and
  // fills the member.
  explicit Script(std::vector<int> values) : values(std::move(values)) {}
  std::vector<int> values;
  std::vector<std::pair<int, int>> asked;
  // The returned callable captures this, so the Script must outlive it, and callables from the
  // same Script draw from one shared queue.
  RandomNext Next() {
    return [this](int min, int max) {
      asked.emplace_back(min, max);
      // Once the scripted values run out, the draw falls back to min. A scripted value is returned
      // as it stands, without being held within the bounds.
      int value = values.empty() ? min : values.front();
      if (!values.empty()) values.erase(values.begin());
      return value;
    };
  }
};

// The tables are reached through static DataTable calls, so the registry is reset before and after
// each test to keep one test's rows out of the next.
class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::InstanceRegistry::ResetAll();
    test::TableFixture fixture;
    // The ids are out of numeric order on purpose of the order checks: file order 30, 10, 20
    // differs from sorted order.
    fixture.files["item_tbitem"] = Rows({
        Item(30, 6, 0, 2),   // medicine
        Item(10, 3, 1, 1),   // lunch-box food
        Item(20, 6, 0, 1),   // medicine
        Item(40, 3, 3, 1),   // meal
        Item(50, 3, 1, 3),   // lunch-box food
        Item(60, 13, 3, 5),  // small-game equipment
        Item(61, 13, 2, 4),  // small-game goods, not equipment
        Item(62, 13, 3, 4),
        Item(63, 13, 3, 4),
    });
    fixture.files["tbscreening"] = Rows({Row("TbScreening", {{"id", "1"}, {"screeningStr", "\"坏\""}}),
                                         Row("TbScreening", {{"id", "2"}, {"screeningStr", "\"abc\""}})});
    // Blank cells sit in different columns, so a position in a name pool need not equal the row's
    // position: 芳 is in the second row but first among the female names.
    fixture.files["tbrdmname"] = Rows({
        Row("TbRdmName", {{"id", "1"}, {"familyName", "\"王\""}, {"male", "\"伟\""}, {"female", "\" \""}}),
        Row("TbRdmName", {{"id", "2"}, {"familyName", "\"\u3000\""}, {"male", "\"\""}, {"female", "\"芳\""}}),
        Row("TbRdmName", {{"id", "3"}, {"familyName", "\"李\""}, {"male", "\"强\""}, {"female", "\"\""}}),
    });
    // Row 2 leaves out jiBing and must be filtered out, which covers the value a missing cell
    // gets.
    fixture.files["tbbuff"] = Rows({Row("TbBuff", {{"id", "1"}, {"jiBing", "true"}}), Row("TbBuff", {{"id", "2"}}),
                                    Row("TbBuff", {{"id", "3"}, {"jiBing", "true"}})});
    fixture.files["tbtask"] =
        Rows({Row("TbTask", {{"id", "7"}, {"type", "5"}}), Row("TbTask", {{"id", "3"}, {"type", "4"}}),
              Row("TbTask", {{"id", "5"}, {"type", "5"}})});
    fixture.files["tbsonmail"] =
        Rows({Row("TbSonMail", {{"id", "1"}, {"resultId", "2"}}), Row("TbSonMail", {{"id", "2"}, {"resultId", "9"}}),
              Row("TbSonMail", {{"id", "3"}, {"resultId", "2"}})});
    fixture.files["tbactivity"] =
        Rows({Row("TbActivity", {{"id", "1"}}), Row("TbActivity", {{"id", "20"}, {"type", "1"}}),
              Row("TbActivity", {{"id", "21"}, {"type", "1"}})});
    // Rows 2 and 3 share NPC and period, so a lookup has to choose between them. NPC 10060 has a
    // row but no long story period.
    fixture.files["tbnpcstory"] = Rows({
        Row("TbNPCStory", {{"id", "1"}, {"npcId", "10059"}, {"haoGan", "\"0|50\""}}),
        Row("TbNPCStory", {{"id", "2"}, {"npcId", "10059"}, {"longStoryPeriod", "30"}}),
        Row("TbNPCStory", {{"id", "3"}, {"npcId", "10059"}, {"longStoryPeriod", "30"}}),
        Row("TbNPCStory", {{"id", "4"}, {"npcId", "10060"}, {"haoGan", "\"0|50\""}}),
    });
    fixture.files["tblanguage"] = Rows({Row("TbLanguage", {{"id", "1"}, {"Cn", "\"开始\""}, {"En", "\"Start\""}})});
    // Load returns a value only on failure. A fatal failure in SetUp makes gtest skip the test
    // body, so no lookup runs on tables that did not load.
    ASSERT_FALSE(fixture.Load().has_value());
  }
  void TearDown() override { core::InstanceRegistry::ResetAll(); }
};

// Two ways to miss: FindItemSetting throws for the absent id 41, while GetOrDefault returns null.
// Comparing addresses shows that both access paths hand out the same row, not copies.
TEST_F(LookupTest, FindItemSettingByIdOrKeyNotFound) {
  EXPECT_EQ(DataTable::FindItemSetting(40).SmallType, 3);
  EXPECT_THROW(DataTable::FindItemSetting(41), KeyNotFound);
  EXPECT_EQ(DataTable::table->TbItem().GetOrDefault(41), nullptr);
  EXPECT_EQ(&DataTable::table->TbItem()[40], &DataTable::FindItemSetting(40));
}

TEST_F(LookupTest, DataListKeepsFileOrder) {
  EXPECT_EQ(Ids(DataTable::table->TbItem().DataList()), (std::vector<int>{30, 10, 20, 40, 50, 60, 61, 62, 63}));
  EXPECT_EQ(DataTable::table->TbItem().DataMap().size(), 9u);
}

TEST_F(LookupTest, FindRarityTypeItemSettingTreatsZeroAsAny) {
  EXPECT_EQ(Ids(DataTable::FindRarityTypeItemSetting(ItemType::Medicine, 0)), (std::vector<int>{30, 20}));
  EXPECT_EQ(Ids(DataTable::FindRarityTypeItemSetting(ItemType::Medicine, 1)), (std::vector<int>{20}));
  EXPECT_TRUE(DataTable::FindRarityTypeItemSetting(ItemType::Fish, 0).empty());
  EXPECT_EQ(Ids(DataTable::FindRarityTypeItemSetting(ItemType::Food, ItemSmallType::Food, 0)),
            (std::vector<int>{10, 50}));
  // ItemSmallType::None is a wildcard too: with rarity 1 it returns food of small types 1 and 3.
  EXPECT_EQ(Ids(DataTable::FindRarityTypeItemSetting(ItemType::Food, ItemSmallType::None, 1)),
            (std::vector<int>{10, 40}));
  EXPECT_TRUE(DataTable::FindRarityTypeItemSetting(ItemType::Food, ItemSmallType::Food, 2).empty());
}

TEST_F(LookupTest, RdmGetTypeItemDrawsAmongExactMatches) {
  Script script({1});
  const item::ItemSetting* row = DataTable::RdmGetTypeItem(ItemType::SmallGameItem, 4, script.Next());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Id, 62);
  // The upper bound is exclusive: rows 61, 62 and 63 match, so the draw asks for 0 to 3, and the
  // scripted 1 picks the second, 62.
  EXPECT_EQ(script.asked, (std::vector<std::pair<int, int>>{{0, 3}}));
  // Rarity 0 is no wildcard here: nothing matches.
  EXPECT_EQ(DataTable::RdmGetTypeItem(ItemType::Medicine, 0, script.Next()), nullptr);
}

// Row 61 comes first among the rarity 4 rows but has small type 2, so the purple lookup must pass
// over it and stop at 62, ahead of 63.
TEST_F(LookupTest, FindSmallGameEquipTakesTheFirstEquipmentOfTheRarity) {
  ASSERT_NE(DataTable::FindSmallGameEquip(Rarity::PURPLE), nullptr);
  EXPECT_EQ(DataTable::FindSmallGameEquip(Rarity::PURPLE)->Id, 62);
  EXPECT_EQ(DataTable::FindSmallGameEquip(Rarity::GOLD)->Id, 60);
  EXPECT_EQ(DataTable::FindSmallGameEquip(Rarity::WHITE), nullptr);
}

TEST_F(LookupTest, IsScreeningMatchesSubstringsCaseSensitively) {
  EXPECT_TRUE(DataTable::IsScreening("好坏人"));
  EXPECT_TRUE(DataTable::IsScreening("xabcx"));
  EXPECT_FALSE(DataTable::IsScreening("ABC"));
  EXPECT_FALSE(DataTable::IsScreening("好人"));
}

// The task result 7, 5 tells file order from id order, and a filter without matches gives an empty
// list.
TEST_F(LookupTest, FiltersKeepFileOrder) {
  EXPECT_EQ(Ids(DataTable::FindIllBuffList()), (std::vector<int>{1, 3}));
  EXPECT_EQ(Ids(DataTable::FindTypeTaskSettingList(TaskType::BuyCertainItemNum)), (std::vector<int>{7, 5}));
  EXPECT_TRUE(DataTable::FindTypeTaskSettingList(TaskType::QiFu).empty());
  EXPECT_EQ(Ids(DataTable::FindSonMailSettingListByResult(2)), (std::vector<int>{1, 3}));
  EXPECT_TRUE(DataTable::FindSonMailSettingListByResult(5).empty());
  EXPECT_EQ(Ids(DataTable::FindActivityListByType(ActivityType::Match)), (std::vector<int>{20, 21}));
}

TEST_F(LookupTest, FindLanguageTranslatesOnlyWhenNotChinese) {
  EXPECT_EQ(DataTable::FindLanguage("开始", false), "Start");
  EXPECT_EQ(DataTable::FindLanguage("开始", true), "开始");
  // A text without a language row comes back unchanged, even when translation is asked for.
  EXPECT_EQ(DataTable::FindLanguage("没有", false), "没有");
}

TEST_F(LookupTest, RdmNameJoinsAFamilyNameAndAGivenNameFromNonBlankPools) {
  // Index 1 of the family pool (王, 李) gives 李, and index 0 of the male pool (伟, 强) gives 伟. The
  // family name is drawn first.
  Script script({1, 0});
  EXPECT_EQ(DataTable::rdmName(Gender::Male, script.Next()), "李伟");
  // Blank cells (also the ideographic space) stay out of the pools: 2 family, 2 male, 1 female.
  EXPECT_EQ(script.asked, (std::vector<std::pair<int, int>>{{0, 2}, {0, 2}}));
  Script female({0, 0});
  EXPECT_EQ(DataTable::rdmName(Gender::Female, female.Next()), "王芳");
  // The single female name still takes a draw, with bounds 0 and 1.
  EXPECT_EQ(female.asked, (std::vector<std::pair<int, int>>{{0, 2}, {0, 1}}));
  // Gender::None adds no given name, so the result is the family name at index 1 alone.
  Script none({1});
  EXPECT_EQ(DataTable::rdmName(Gender::None, none.Next()), "李");
}

TEST_F(LookupTest, LongStoryLookups) {
  const NPCStorySetting* row = DataTable::FindLongStorySetting(10059, 30);
  ASSERT_NE(row, nullptr);
  // Rows 2 and 3 both fit NPC 10059 and period 30; the earlier one in the file wins.
  EXPECT_EQ(row->Id, 2);
  EXPECT_EQ(DataTable::FindLongStorySetting(10059, 60), nullptr);
  EXPECT_TRUE(DataTable::CheckIfHaveLongStory(10059));
  EXPECT_FALSE(DataTable::CheckIfHaveLongStory(10060));  // only short talks
  EXPECT_FALSE(DataTable::CheckIfHaveLongStory(1));
}

// A plain TEST gets no SetUp from LookupTest, so it resets DataTable itself, both to start without
// earlier rows and to reach the unloaded state at the end.
TEST(LookupEmptyTest, EmptyTablesGiveNoneNotAFault) {
  DataTable::Reset();
  test::TableFixture fixture;
  fixture.files["tbscreening"] = Rows({Row("TbScreening", {{"id", "1"}, {"screeningStr", "\"\""}})});
  ASSERT_FALSE(fixture.Load().has_value());
  EXPECT_TRUE(DataTable::IsScreening("任何名字"));  // an empty screening text matches everything
  EXPECT_EQ(DataTable::rdmName(Gender::Male, [](int min, int) { return min; }), "");
  EXPECT_EQ(DataTable::FindSmallGameEquip(Rarity::GOLD), nullptr);
  // With no tables loaded at all, a lookup throws instead of returning an empty result as the
  // loaded but empty tables do above.
  DataTable::Reset();
  EXPECT_THROW(DataTable::FindItemSetting(1), std::logic_error);
}

}  // namespace
}  // namespace cfg
