// The NPC rows whose data would break the run: lessons past the end of Param1 or missing from
// TbStudy, a chest wait a > b, a random gain whose max is not above its min, and a story NPC
// without a long story for each stage. Each names table, row and field; a story NPC with bond
// tiers in Param4 is not read for lessons.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "config/TableFileReader.h"
#include "config/validate/RuleSet.h"
#include "tests/config/RuleViolations.h"

namespace cfg::validate {
namespace {

using test::Quoted;
using test::Row;
using test::Rows;

std::string Npc(int id, int type, std::map<std::string, std::string> more) {
  more["id"] = std::to_string(id);
  more["name"] = Quoted("人" + std::to_string(id));
  more["type"] = std::to_string(type);
  return Row("TbNPC", more);
}

// Long stories of every stage, and a short talk, for each story NPC id.
std::string Stories(std::initializer_list<int> npcs) {
  std::vector<std::string> rows;
  int id = 1;
  for (int npc : npcs) {
    rows.push_back(Row("TbNPCStory", {{"id", std::to_string(id++)},
                                      {"npcId", std::to_string(npc)},
                                      {"haoGan", Quoted("0|100")},
                                      {"content", Quoted("1|你好")}}));
    for (int stage : {10, 30, 60, 100})
      rows.push_back(Row("TbNPCStory", {{"id", std::to_string(id++)},
                                        {"npcId", std::to_string(npc)},
                                        {"longStoryPeriod", std::to_string(stage)},
                                        {"content", Quoted("1|很久以前")},
                                        {"param1", Quoted("10001|1")}}));
  }
  return Rows(rows);
}

bool HasNpcLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(NpcRulesTest, DataThatWouldBreakTheRunIsNamedByTableRowAndField) {
  test::TableFixture fixture;
  fixture.files["item_tbitem"] = Rows({Row("TbItem", {{"id", "10001"}}), Row("TbItem", {{"id", "180001"}})});
  fixture.files["tbproperty"] = Rows({Row("TbProperty", {{"id", "10005"}})});
  fixture.files["tbstudy"] =
      Rows({Row("TbStudy", {{"id", "7001"}, {"type", "6"}, {"perTimeAddPro", Quoted("10005|1")}})});
  fixture.files["tbnpc"] = Rows({
      Npc(10046, 2, {{"param1", Quoted("7001")}, {"param2", Quoted("30|60")}}),  // two needs, one lesson
      Npc(10047, 2, {{"param1", Quoted("7001|7999")}, {"param2", Quoted("30|60")}}),
      Npc(10048, 2,
          {{"param1", Quoted("7001|7999|1|2")},
           {"param2", Quoted("1|2|3|4")},
           {"param3", Quoted("a|b|c|d")},
           {"param4", Quoted("A|B|C|D")}}),  // bond tiers, not lessons
      Npc(10027, 1, {{"param5", Quoted("3|2")}, {"jiaoHuIcon", Quoted("i")}}),
      Npc(10008, 0, {{"acquire", Quoted("2|10005|3|3")}}),
      Npc(10009, 0, {{"acquire", Quoted("1|180001|5|2")}}),
      Npc(10049, 2, {}),
      Npc(10090, 2, {{"param1", Quoted("10|20")}, {"param2", Quoted("25|26")}, {"param4", Quoted("A|B")}}),
      Npc(10089, 2,
          {{"param1", Quoted("10|20|30|40")},
           {"param2", Quoted("21|22|23|1")},
           {"param3", Quoted("a|b|c|d")},
           {"param4", Quoted("A|B|C|D")}}),
  });
  fixture.files["tbnpcstory"] = Stories({10046, 10047, 10048});
  const auto lines = test::RuleViolations(fixture);
  for (const char* expected : {
           "TbNPC row 0 (id 10046), field \"param1\": 1 lessons for 2 affection thresholds",
           "TbNPC row 1 (id 10047), field \"param1\": names TbStudy id 7999, which does not exist",
           "TbNPC row 3 (id 10027), field \"param5\": the refill interval 3|2 needs 1 <= a <= b",
           "TbNPC row 4 (id 10008), field \"acquire\": a random amount 3|3 needs max above min (max is never drawn)",
           "TbNPC row 5 (id 10009), field \"acquire\": group 1 \"1|180001|5|2\": min 5 is above max 2",
           "TbNPC row 6 (id 10049), field \"id\": story NPC has no long story for affection stage 10",
           "TbNPC row 6 (id 10049), field \"id\": story NPC has no long story for affection stage 100",
           "TbNPC row 7 (id 10090), field \"param4\": param1 to param4: bond tiers of unequal length (2, 2, 0, 2)",
           "TbNPC row 8 (id 10089), field \"param2\": bond tiers of more than one character (21|22|23|1)",
       })
    EXPECT_TRUE(HasNpcLine(lines, expected)) << expected;
  for (const std::string& line : lines)
    EXPECT_EQ(line.find("TbNPC row 2 (id 10048), field \"param"), std::string::npos)
        << "bond tiers are not lessons: " << line;
}

}  // namespace
}  // namespace cfg::validate
