// The translation rule: every shown table text needs an English text under its exact Chinese
// key, part by part for composite cells; texts that are never shown are not asked for.
#include <gtest/gtest.h>

#include <algorithm>

#include "TableFixture.h"
#include "config/TableFileReader.h"
#include "config/validate/RuleSet.h"

namespace cfg::validate {
namespace {

using test::Row;
using test::Rows;

std::string QuoteText(const std::string& text) { return "\"" + text + "\""; }

std::string Language(int id, const std::string& cn, const std::string& en) {
  return Row("TbLanguage", {{"id", std::to_string(id)}, {"Cn", QuoteText(cn)}, {"En", QuoteText(en)}});
}

std::vector<std::string> TranslationViolations(test::TableFixture& fixture) {
  std::vector<LoadError> errors;
  LoadOptions options = fixture.Options();
  TableFileReader reader(options);
  auto tables = Tables::LoadEach(reader.AsLoader(), errors);
  EXPECT_TRUE(errors.empty()) << errors.front().ToString();
  RuleSet rules;
  RegisterTranslationRules(rules);
  ValidationReport report;
  EXPECT_TRUE(rules.Run(*tables, report).empty());
  std::vector<std::string> lines;
  for (const Violation& v : report.Violations()) lines.push_back(v.ToString());
  return lines;
}

// An item, a short talk of two lines and a tutorial task, all shown.
test::TableFixture Shown() {
  test::TableFixture f;
  f.files["item_tbitem"] = Rows({Row("TbItem", {{"id", "20001"},
                                                {"name", QuoteText("面包")},
                                                {"des", QuoteText("硬得能砸核桃。")},
                                                {"icon", QuoteText("图标")}})});
  f.files["tbnpcstory"] = Rows({Row("TbNPCStory", {{"id", "1"},
                                                   {"npcId", "10046"},
                                                   {"haoGan", QuoteText("0|24")},
                                                   {"content", QuoteText("1|你好[x]$2|第一行\\\\n第二行")}})});
  f.files["tbtask"] = Rows({Row("TbTask", {{"id", "10001"}, {"des", QuoteText("卖掉一件东西")}, {"xinShou", "true"}}),
                            Row("TbTask", {{"id", "10002"}, {"des", QuoteText("不在教学里的任务")}})});
  return f;
}

TEST(TranslationRulesTest, PassesWhenEveryShownTextHasItsEnglish) {
  auto f = Shown();
  f.files["tblanguage"] =
      Rows({Language(1, "面包", "Bread"), Language(2, "硬得能砸核桃。", "Hard enough to crack nuts."),
            Language(3, "你好[x]", "Hello [x]"), Language(4, "第一行\\n第二行", "One\\nTwo"),
            Language(5, "卖掉一件东西", "Sell something")});
  const auto lines = TranslationViolations(f);
  EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST(TranslationRulesTest, EachMissingTextNamesTableRowAndField) {
  auto f = Shown();
  // The first row of a Cn wins, so a later English text does not help; the key is the exact
  // template, not the text with "[x]" filled in.
  f.files["tblanguage"] = Rows({Language(1, "面包", " "), Language(2, "面包", "Bread"), Language(3, "你好", "Hello"),
                                Language(4, "第一行\\n第二行", "One\\nTwo")});
  // Tables report in load order.
  const std::vector<std::string> expected = {
      "TbItem row 0 (id 20001), field \"name\": \"面包\" has no English text in TbLanguage",
      "TbItem row 0 (id 20001), field \"des\": \"硬得能砸核桃。\" has no English text in TbLanguage",
      "TbTask row 0 (id 10001), field \"des\": \"卖掉一件东西\" has no English text in TbLanguage",
      "TbNPCStory row 0 (id 1), field \"content\": \"你好[x]\" has no English text in TbLanguage",
  };
  EXPECT_EQ(TranslationViolations(f), expected);
}

TEST(TranslationRulesTest, PartsOfCompositeCellsAreCheckedOnTheirOwn) {
  test::TableFixture f;
  f.files["tblanguage"] =
      Rows({Language(1, "小屋", "Hut"), Language(2, "石屋", "Stone house"), Language(3, "成功了", "It worked")});
  f.files["tbbuilding"] = Rows({Row(
      "TbBuilding", {{"id", "10005"}, {"name", QuoteText("小屋")}, {"upgradeName", QuoteText("小屋|石屋|堡垒")}})});
  // The temple's closing lines: success part, then failure part.
  f.files["tbnpc"] =
      Rows({Row("TbNPC",
                {{"id", "10010"}, {"name", QuoteText("小屋")}, {"finishDialog", QuoteText("成功了$失败了|又失败了")}}),
            Row("TbNPC", {{"id", "10099"}, {"name", QuoteText("没人见过的人")}, {"abandon", "true"}})});
  f.files["tbresult"] =
      Rows({Row("TbResult", {{"id", "1"}, {"name", QuoteText("小屋")}, {"poem", QuoteText("石屋|一行诗")}})});
  const std::vector<std::string> expected = {
      "TbNPC row 0 (id 10010), field \"finishDialog\": \"失败了\" has no English text in TbLanguage",
      "TbNPC row 0 (id 10010), field \"finishDialog\": \"又失败了\" has no English text in TbLanguage",
      "TbResult row 0 (id 1), field \"poem\": \"一行诗\" has no English text in TbLanguage",
      "TbBuilding row 0 (id 10005), field \"upgradeName\": \"堡垒\" has no English text in TbLanguage",
  };
  EXPECT_EQ(TranslationViolations(f), expected);
}

TEST(TranslationRulesTest, TextsThatAreNeverShownOrNeedNoTranslationAreSkipped) {
  test::TableFixture f;
  f.files["tbcaipu"] =
      Rows({Row("TbCaiPu", {{"id", "1"}, {"name", QuoteText("Lv.3")}, {"des", QuoteText("没人读的说明")}})});
  f.files["tbrdmname"] =
      Rows({Row("TbRdmName", {{"id", "1"}, {"familyName", QuoteText("王")}, {"male", QuoteText("伟")}})});
  f.files["tbupgrade"] =
      Rows({Row("TbUpgrade", {{"id", "1"}, {"name", QuoteText("废弃的升级")}, {"abandon", "true"}})});
  f.files["tbshop"] = Rows({Row("TbShop", {{"id", "20001"}, {"name", QuoteText("商品")}})});
  // A story line that does not read is left to the NPC-story rule.
  f.files["tbnpcstory"] = Rows({Row("TbNPCStory", {{"id", "1"}, {"content", QuoteText("没有说话人")}})});
  EXPECT_TRUE(TranslationViolations(f).empty());
}

}  // namespace
}  // namespace cfg::validate
