// The reference and translation rules take their fields from the marks of the field lists
// (Ref, OptRef, Text): a broken copy of a table with an unknown id or an untranslated text in a
// marked field fails, naming table, row and field.
#include <gtest/gtest.h>

#include <algorithm>

#include "TableFixture.h"
#include "config/TableFileReader.h"
#include "config/validate/RuleSet.h"

namespace cfg::validate {
namespace {

using test::Row;
using test::Rows;

// Adds the quotes a text cell needs but escapes nothing, so callers pass text without quotes or
// backslashes of its own.
std::string QuoteMarked(const std::string& text) { return "\"" + text + "\""; }

// Loads the fixture's tables, runs the reference and translation rules over them and returns each
// violation as its full message. Load errors and rule run problems are reported as test failures
// here, so callers only look at the lines.
std::vector<std::string> MarkedViolations(test::TableFixture& fixture) {
  std::vector<LoadError> errors;
  LoadOptions options = fixture.Options();
  TableFileReader reader(options);
  auto tables = Tables::LoadEach(reader.AsLoader(), errors);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(errors.empty()) << errors.front().ToString();
  // Only these two rule families are registered, so findings of other rules cannot appear in the
  // returned lines.
  RuleSet rules;
  RegisterReferenceRules(rules);
  RegisterTranslationRules(rules);
  ValidationReport report;
  // What Run returns is kept apart from the findings: it must be empty even for a broken table,
  // whose violations go into the report.
  EXPECT_TRUE(rules.Run(*tables, report).empty());
  std::vector<std::string> lines;
  for (const Violation& v : report.Violations()) lines.push_back(v.ToString());
  return lines;
}

// Used for failure messages only: one indented line per violation, or an empty string when there
// are none.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "  " + line + "\n";
  return all;
}

// Compares whole lines, so a changed word, row number or id in a message counts as missing.
bool HasMarked(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The id a broken row carries: its own id, unless the marked field is the id itself.
std::string IdOf(const FieldInfo& field, const std::string& value) {
  // With value 987654, a marked "id" field gives 987654 and any other field gives 1. The same call
  // builds both the row and the expected message, which keeps the two in step.
  return std::string(field.key) == "id" ? value : "1";
}

// Walks the field lists themselves, so a newly marked reference is covered without touching this
// test.
TEST(MarkedFieldRulesTest, EveryMarkedReferenceReportsAnUnknownId) {
  int marked = 0;
  for (const TableInfo& info : Tables::Infos()) {
    for (const FieldInfo& field : info.fields) {
      if (field.use != FieldUse::Reference) continue;
      ++marked;
      test::TableFixture fixture;
      // The fixture supplies just this one row, so 987654 has no target. When the marked field is
      // the id, both cells carry the same key, and IdOf makes them agree so that it does not
      // matter which one counts.
      fixture.files[info.fileName] = Rows({Row(info.property, {{"id", IdOf(field, "987654")}, {field.key, "987654"}})});
      const auto lines = MarkedViolations(fixture);
      // For a TbShop id that refers to TbItem, this reads: TbShop row 0 (id 987654), field "id":
      // names TbItem id 987654, which does not exist.
      const std::string expected = std::string(info.property) + " row 0 (id " + IdOf(field, "987654") + "), field \"" +
                                   field.key + "\": names " + field.target + " id 987654, which does not exist";
      // Looks for the expected line among the others instead of demanding a single one, since a
      // nearly empty row may break further rules.
      EXPECT_TRUE(HasMarked(lines, expected)) << expected << "\ngot:\n" << Joined(lines);
    }
  }
  // Without this count the test would pass with nothing checked if no field were marked as a
  // reference.
  EXPECT_GT(marked, 0);
}

// Checks both directions for each reference: a zero must be reported where zeroIsNone is false and
// must not be reported where it is true.
TEST(MarkedFieldRulesTest, ZeroNamesNoRowOnlyUnderOptRef) {
  for (const TableInfo& info : Tables::Infos()) {
    for (const FieldInfo& field : info.fields) {
      if (field.use != FieldUse::Reference) continue;
      test::TableFixture fixture;
      // For a marked id the row's own id becomes 0 as well; other fields keep row id 1, and the
      // expected message follows the same choice.
      fixture.files[info.fileName] = Rows({Row(info.property, {{"id", IdOf(field, "0")}, {field.key, "0"}})});
      const auto lines = MarkedViolations(fixture);
      const std::string zero = std::string(info.property) + " row 0 (id " + IdOf(field, "0") + "), field \"" +
                               field.key + "\": names " + field.target + " id 0, which does not exist";
      EXPECT_EQ(HasMarked(lines, zero), !field.zeroIsNone) << info.property << "." << field.key;
    }
  }
}

// Runs the rules twice per marked text: first without a translation, where the violation must
// appear, then with one, where it must be gone. The second run shows that the missing English row
// was the cause.
TEST(MarkedFieldRulesTest, EveryMarkedTextAsksForItsEnglish) {
  int marked = 0;
  for (const TableInfo& info : Tables::Infos()) {
    for (const FieldInfo& field : info.fields) {
      if (field.use != FieldUse::ShownText) continue;
      ++marked;
      test::TableFixture fixture;
      // The Chinese text has no TbLanguage row at this point, because the fixture supplies only
      // the table under test.
      fixture.files[info.fileName] =
          Rows({Row(info.property, {{"id", "1"}, {field.key, QuoteMarked("没有译文的字")}})});
      const auto lines = MarkedViolations(fixture);
      const std::string expected = std::string(info.property) + " row 0 (id 1), field \"" + field.key +
                                   "\": \"没有译文的字\" has no English text in TbLanguage";
      EXPECT_TRUE(HasMarked(lines, expected)) << expected << "\ngot:\n" << Joined(lines);
      // With its English row the text passes.
      fixture.files["tblanguage"] = Rows(
          {Row("TbLanguage", {{"id", "1"}, {"Cn", QuoteMarked("没有译文的字")}, {"En", QuoteMarked("Untranslated")}})});
      // The fixture still holds the row from the first run. Only this one message must vanish;
      // other violations of the sparse row are ignored.
      EXPECT_FALSE(HasMarked(MarkedViolations(fixture), expected)) << expected;
    }
  }
  // Guards against a loop that finds no marked text and so passes without a check.
  EXPECT_GT(marked, 0);
}

// The fields the rules checked from hand-written lists before the marks: each is still checked.
struct Case {
  // Key into the fixture's files map, which is the table's file name and not its property name:
  // item_tbitem for TbItem.
  std::string file;
  // A complete row as built by Row; it becomes the only row of its table, which is why the
  // expected messages say row 0.
  std::string row;
  // The whole message, compared for equality and not as a fragment.
  std::string violation;
};

// Spells out tables, fields and targets by hand, where the tests above read them from the field
// lists. A mark that is dropped or aimed at another table therefore fails here, though the loops
// above would simply follow the change.
TEST(MarkedFieldRulesTest, BrokenCopiesOfTheTablesFail) {
  const std::string untranslated = QuoteMarked("未译");
  // The caller passes the table, row and field part of the message. The quoted text must stay the
  // same as in untranslated, or no case using it can match.
  const auto noEnglish = [](const std::string& where) {
    return where + ": \"未译\" has no English text in TbLanguage";
  };
  // The id is passed as text, so it appears in the message just as written in the row, such as -7
  // for talentPro.
  const auto unknown = [](const std::string& where, const std::string& table, const std::string& id) {
    return where + ": names " + table + " id " + id + ", which does not exist";
  };
  // Each row breaks the one field its message names, though it may cause other violations too. The
  // npcid case holds its id as quoted text and is still checked as a reference. The dialog1 and
  // dialog2 cases set type 2, because whether a line needs English depends on the talk type: the
  // last test expects silence for dialog1 under type 1.
  const std::vector<Case> cases = {
      // Ids that name no row.
      {"tbshop", Row("TbShop", {{"id", "5"}}), unknown("TbShop row 0 (id 5), field \"id\"", "TbItem", "5")},
      {"tbplant", Row("TbPlant", {{"id", "5"}}), unknown("TbPlant row 0 (id 5), field \"id\"", "TbItem", "5")},
      {"tbweapon", Row("TbWeapon", {{"id", "5"}}), unknown("TbWeapon row 0 (id 5), field \"id\"", "TbItem", "5")},
      {"tbtaoquan", Row("TbTaoQuan", {{"id", "5"}}), unknown("TbTaoQuan row 0 (id 5), field \"id\"", "TbItem", "5")},
      {"tbpeixunjigou", Row("TbPeiXunJiGou", {{"id", "5"}}),
       unknown("TbPeiXunJiGou row 0 (id 5), field \"id\"", "TbStudy", "5")},
      {"tbnpcstory", Row("TbNPCStory", {{"id", "1"}, {"npcId", "7"}}),
       unknown("TbNPCStory row 0 (id 1), field \"npcId\"", "TbNPC", "7")},
      {"tbbaoxiang", Row("TbBaoXiang", {{"id", "1"}, {"baoXiangType", "7"}}),
       unknown("TbBaoXiang row 0 (id 1), field \"baoXiangType\"", "TbNPC", "7")},
      {"tbbaoxiang", Row("TbBaoXiang", {{"id", "1"}, {"itemId", "7"}}),
       unknown("TbBaoXiang row 0 (id 1), field \"itemId\"", "TbItem", "7")},
      {"tbtask", Row("TbTask", {{"id", "1"}, {"accomplishAppearActivityNextDay", "7"}}),
       unknown("TbTask row 0 (id 1), field \"accomplishAppearActivityNextDay\"", "TbActivity", "7")},
      {"tbtask", Row("TbTask", {{"id", "1"}, {"accomplishNPCAppear", "7"}}),
       unknown("TbTask row 0 (id 1), field \"accomplishNPCAppear\"", "TbNPC", "7")},
      {"tbsonmail", Row("TbSonMail", {{"id", "1"}, {"resultId", "7"}}),
       unknown("TbSonMail row 0 (id 1), field \"resultId\"", "TbResult", "7")},
      {"tbcaipu", Row("TbCaiPu", {{"id", "1"}, {"buff", "7"}}),
       unknown("TbCaiPu row 0 (id 1), field \"buff\"", "TbBuff", "7")},
      {"tbproperty", Row("TbProperty", {{"id", "1"}, {"talentPro", "-7"}}),
       unknown("TbProperty row 0 (id 1), field \"talentPro\"", "TbProperty", "-7")},
      {"tbnpc", Row("TbNPC", {{"id", "1"}, {"belongScene", "7"}}),
       unknown("TbNPC row 0 (id 1), field \"belongScene\"", "TbScene", "7")},
      {"tbsontalent", Row("TbSonTalent", {{"id", "1"}, {"maoDun", "7"}}),
       unknown("TbSonTalent row 0 (id 1), field \"maoDun\"", "TbSonTalent", "7")},
      {"tbshop", Row("TbShop", {{"id", "5"}, {"npcid", QuoteMarked("7")}}),
       unknown("TbShop row 0 (id 5), field \"npcid\"", "TbNPC", "7")},
      // Texts without an English row.
      {"item_tbitem", Row("TbItem", {{"id", "1"}, {"functionDes", untranslated}}),
       noEnglish("TbItem row 0 (id 1), field \"functionDes\"")},
      {"tbupgrade", Row("TbUpgrade", {{"id", "1"}, {"des", untranslated}}),
       noEnglish("TbUpgrade row 0 (id 1), field \"des\"")},
      {"tbnpc", Row("TbNPC", {{"id", "1"}, {"name", untranslated}}), noEnglish("TbNPC row 0 (id 1), field \"name\"")},
      {"tbweather", Row("TbWeather", {{"id", "1"}, {"record", untranslated}}),
       noEnglish("TbWeather row 0 (id 1), field \"record\"")},
      {"tbactivity", Row("TbActivity", {{"id", "1"}, {"pos", untranslated}}),
       noEnglish("TbActivity row 0 (id 1), field \"pos\"")},
      {"tblimitad", Row("TbLimitAD", {{"id", "1"}, {"label", untranslated}}),
       noEnglish("TbLimitAD row 0 (id 1), field \"label\"")},
      {"tbstudy", Row("TbStudy", {{"id", "1"}, {"commentStr", untranslated}}),
       noEnglish("TbStudy row 0 (id 1), field \"commentStr\"")},
      {"tbafterexamdialog", Row("TbAfterExamDialog", {{"id", "1"}, {"answer", untranslated}}),
       noEnglish("TbAfterExamDialog row 0 (id 1), field \"answer\"")},
      {"tbstudyevents", Row("TbStudyEvents", {{"id", "1"}, {"content", untranslated}}),
       noEnglish("TbStudyEvents row 0 (id 1), field \"content\"")},
      {"tbtalktochild", Row("TbTalkToChild", {{"id", "1"}, {"type", "2"}, {"dialog2", untranslated}}),
       noEnglish("TbTalkToChild row 0 (id 1), field \"dialog2\"")},
      {"tbtalktochild", Row("TbTalkToChild", {{"id", "1"}, {"type", "2"}, {"dialog1", untranslated}}),
       noEnglish("TbTalkToChild row 0 (id 1), field \"dialog1\"")},
      {"tbtalktochild", Row("TbTalkToChild", {{"id", "1"}, {"gender2BlackDialog", untranslated}}),
       noEnglish("TbTalkToChild row 0 (id 1), field \"gender2BlackDialog\"")},
      {"tbresult", Row("TbResult", {{"id", "1"}, {"chooseStr", untranslated}}),
       noEnglish("TbResult row 0 (id 1), field \"chooseStr\"")},
      {"tbsontalent", Row("TbSonTalent", {{"id", "1"}, {"functionDes", untranslated}}),
       noEnglish("TbSonTalent row 0 (id 1), field \"functionDes\"")},
  };
  for (const Case& c : cases) {
    // A new fixture per case keeps rows apart; otherwise one case's row could supply an id that
    // another case needs to be unknown.
    test::TableFixture fixture;
    fixture.files[c.file] = Rows({c.row});
    const auto lines = MarkedViolations(fixture);
    EXPECT_TRUE(HasMarked(lines, c.violation)) << c.violation << "\ngot:\n" << Joined(lines);
  }
}

// The counterpart to the broken copies: rows with untranslated texts or unmatched ids that must
// still pass, because the row is abandoned, the text is not shown or the id is an exception.
TEST(MarkedFieldRulesTest, AbandonedRowsAndUnshownFieldsAskForNothing) {
  test::TableFixture fixture;
  // Without the abandon flag this name would be reported, as the TbNPC name case above shows.
  fixture.files["tbnpc"] =
      Rows({Row("TbNPC", {{"id", "1"}, {"name", QuoteMarked("废弃的人")}, {"abandon", "true"}, {"belongScene", "0"}})});
  fixture.files["tbupgrade"] =
      Rows({Row("TbUpgrade", {{"id", "1"}, {"des", QuoteMarked("废弃的升级")}, {"abandon", "true"}})});
  // A talk topic does not show the pocket-money line, nor a tutorial-free task its text.
  fixture.files["tbtalktochild"] =
      Rows({Row("TbTalkToChild", {{"id", "1"}, {"type", "1"}, {"dialog1", QuoteMarked("零花钱")}})});
  // The row sets neither a type nor any tutorial cell, so its untranslated des must go unreported.
  fixture.files["tbtask"] = Rows({Row("TbTask", {{"id", "1"}, {"des", QuoteMarked("不教的任务")}})});
  // Bare hands need not be an item, and a blank shop NPC is the general store.
  fixture.files["tbweapon"] = Rows({Row("TbWeapon", {{"id", "160042"}, {"name", QuoteMarked("Fist")}})});
  // All five tables are checked in one run and the result must be empty, not just free of certain
  // lines. A row added here has to satisfy both rule families in full, including any reference
  // fields it leaves at their defaults.
  const auto lines = MarkedViolations(fixture);
  EXPECT_TRUE(lines.empty()) << Joined(lines);
}

}  // namespace
}  // namespace cfg::validate
