// The content rules: cross-table ids, ladders and the pools the lookups draw from.
#include <gtest/gtest.h>

#include <algorithm>

#include "TableFixture.h"
#include "config/TableFileReader.h"
#include "config/validate/RuleSet.h"

namespace cfg::validate {
namespace {

using test::Row;
using test::Rows;

// Loads the fixture's files table by table and runs the default rules.
struct Checked {
  std::vector<LoadError> loadErrors;
  std::vector<std::string> violations;
  std::vector<std::string> skipped;
};

// Loading collects errors instead of stopping at the first, so the tables that did load still go
// through the rules. One call therefore yields load errors, violations and skipped rules together.
Checked Check(test::TableFixture& fixture) {
  Checked out;
  LoadOptions options = fixture.Options();
  TableFileReader reader(options);
  auto tables = Tables::LoadEach(reader.AsLoader(), out.loadErrors);
  ValidationReport report;
  // The rules of cross-table ids, ladders and pools; the schema rules have their own tests.
  RuleSet rules;
  RegisterReferenceRules(rules);
  RegisterLadderRules(rules);
  RegisterPoolRules(rules);
  // Run hands back the rules it could not apply; they are kept as "table: name" so a test can look
  // one up by its text.
  for (const Rule* rule : rules.Run(*tables, report)) out.skipped.push_back(rule->table + ": " + rule->name);
  for (const Violation& v : report.Violations()) out.violations.push_back(v.ToString());
  return out;
}

// Matches a whole line exactly, so a changed word in a message fails the test.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Content that passes every rule.
test::TableFixture GoodContent() {
  test::TableFixture fixture;
  std::vector<std::string> items;
  // One item of type 13, smallType 3 for each rarity from 1 to 5, ids 130001 to 130005; leaving
  // out a rarity breaks a pool rule.
  for (int rarity = 1; rarity <= 5; ++rarity) {
    items.push_back(Row("TbItem", {{"id", std::to_string(130000 + rarity)},
                                   {"type", "13"},
                                   {"smallType", "3"},
                                   {"rarity", std::to_string(rarity)}}));
  }
  // The item that the shop row below names by its own id.
  items.push_back(Row("TbItem", {{"id", "10001"}}));
  fixture.files["item_tbitem"] = Rows(items);
  fixture.files["tbrdmname"] =
      Rows({Row("TbRdmName", {{"id", "1"}, {"familyName", "\"王\""}, {"male", "\"伟\""}, {"female", "\"芳\""}})});
  // The npcid column holds text, so its JSON value carries its own quotes, while id is a bare
  // number.
  fixture.files["tbshop"] = Rows({Row("TbShop", {{"id", "10001"}, {"npcid", "\"10059\""}})});
  fixture.files["tbnpc"] = Rows({Row("TbNPC", {{"id", "10059"}})});
  // Stored as 1, 0 on purpose: the ids must fill 0 to count - 1, but their order does not matter.
  fixture.files["tbfishingpos"] = Rows({Row("TbFishingPos", {{"id", "1"}}), Row("TbFishingPos", {{"id", "0"}})});
  // Here order does matter: row i must have id i + 1.
  fixture.files["tbsmallgamelevel"] =
      Rows({Row("TbSmallGameLevel", {{"id", "1"}}), Row("TbSmallGameLevel", {{"id", "2"}})});
  return fixture;
}

TEST(ValidateTest, GoodContentPasses) {
  auto fixture = GoodContent();
  Checked checked = Check(fixture);
  EXPECT_TRUE(checked.loadErrors.empty());
  // The streamed message is evaluated only when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(checked.violations.empty()) << checked.violations.front();
  EXPECT_TRUE(checked.skipped.empty());
}

TEST(ValidateTest, EachViolationNamesTableRowAndField) {
  auto fixture = GoodContent();
  // Row 0 stays valid. Row 1 breaks both references, and row 2 names an existing item, so only its
  // npcid is reported.
  fixture.files["tbshop"] = Rows({Row("TbShop", {{"id", "10001"}, {"npcid", "\"10059\""}}),
                                  Row("TbShop", {{"id", "777"}, {"npcid", "\"10060\""}}),
                                  Row("TbShop", {{"id", "130001"}, {"npcid", "\"x1\""}})});
  // A value of 0 names no NPC and passes, so only the first task is reported.
  fixture.files["tbtask"] = Rows({Row("TbTask", {{"id", "1"}, {"accomplishNPCAppear", "5"}}),
                                  Row("TbTask", {{"id", "2"}, {"accomplishNPCAppear", "0"}})});
  // Two rows allow the ids 0 and 1, which puts 2 out of range.
  fixture.files["tbfishingpos"] = Rows({Row("TbFishingPos", {{"id", "0"}}), Row("TbFishingPos", {{"id", "2"}})});
  fixture.files["tbsmallgamelevel"] =
      Rows({Row("TbSmallGameLevel", {{"id", "2"}}), Row("TbSmallGameLevel", {{"id", "1"}})});
  // No row has a female name, so the violation belongs to the table and carries no row number.
  fixture.files["tbrdmname"] = Rows({Row("TbRdmName", {{"id", "1"}, {"familyName", "\"王\""}, {"male", "\"伟\""}})});
  Checked checked = Check(fixture);
  const std::vector<std::string> expected = {
      "TbShop row 1 (id 777), field \"id\": names TbItem id 777, which does not exist",
      "TbShop row 1 (id 777), field \"npcid\": names TbNPC id 10060, which does not exist",
      "TbShop row 2 (id 130001), field \"npcid\": \"x1\" is not an NPC id",
      "TbTask row 0 (id 1), field \"accomplishNPCAppear\": names TbNPC id 5, which does not exist",
      "TbFishingPos row 1 (id 2), field \"id\": fishing-spot ids must run from 0 to 1",
      "TbSmallGameLevel row 0 (id 2), field \"id\": level at row 0 must have id 1",
      "TbSmallGameLevel row 1 (id 1), field \"id\": level at row 1 must have id 2",
      "TbRdmName: no female given name (female) in any row",
  };
  for (const std::string& line : expected) EXPECT_TRUE(HasLine(checked.violations, line)) << line;
  // Together with the lookups above, the equal count shows that nothing else was reported; the
  // order is left open.
  EXPECT_EQ(checked.violations.size(), expected.size());
}

TEST(ValidateTest, ATableThatDoesNotLoadIsReportedAndItsRulesSkipped) {
  auto fixture = GoodContent();
  fixture.files.erase("tbnpc");
  fixture.files["tbscene"] = "{}";
  Checked checked = Check(fixture);
  ASSERT_EQ(checked.loadErrors.size(), 2u);
  EXPECT_EQ(checked.loadErrors[0].ToString(), "res/DataTable/tbnpc.json: the file is missing");
  EXPECT_EQ(checked.loadErrors[1].ToString(), "res/DataTable/tbscene.json: the root is not an array but an object");
  // A rule is skipped when the table it points to did not load, even though TbShop itself did.
  EXPECT_TRUE(HasLine(checked.skipped, "TbShop: npcid names a row of TbNPC"));
  EXPECT_TRUE(HasLine(checked.skipped, "TbNPC: belongScene names a row of TbScene"));
  // Shop npcid 10059 has no table to be found in, yet a skipped rule adds no violation on top of
  // the load error.
  EXPECT_TRUE(checked.violations.empty());
}

TEST(ValidateTest, MissingSmallGameEquipmentIsReportedPerRarity) {
  auto fixture = GoodContent();
  // Only rarity 2 is present, so rarities 1, 3, 4 and 5 give the four violations.
  fixture.files["item_tbitem"] =
      Rows({Row("TbItem", {{"id", "1"}, {"type", "13"}, {"smallType", "3"}, {"rarity", "2"}})});
  // The usual shop row names item 10001, which this item table lacks; it would add a fifth
  // violation.
  fixture.files["tbshop"] = "[]";
  Checked checked = Check(fixture);
  EXPECT_EQ(checked.violations.size(), 4u);
  EXPECT_TRUE(HasLine(checked.violations, "TbItem: no small-game equipment (type 13, smallType 3) of rarity 5"));
}

}  // namespace
}  // namespace cfg::validate
