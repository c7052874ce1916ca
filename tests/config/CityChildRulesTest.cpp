// The content rules of the enemy, weapon, city, building, ad, study, talk, talent, career and
// letter tables: a small good set passes, and a broken copy of each table fails with a message
// naming the table, the row and the field.
#include <gtest/gtest.h>

#include <algorithm>

#include "CityChildContent.h"
#include "config/TableFileReader.h"
#include "config/validate/RuleSet.h"
#include "tests/config/RuleViolations.h"

namespace cfg::validate {
namespace {

using test::Quoted;
using test::Row;
using test::Rows;

// Tests the content rules by running them over an in-memory set of table files and reading the
// lines they report. Each test starts from the same good set, replaces whole files in its own
// copy, and passes the copy to RuleViolations, which returns one string per broken rule. The tests
// then look at how those strings start, because a line opens with the name of the table it is
// about. No state is shared between tests or cases, so they can run in any order.
test::TableFixture Good() {
  test::TableFixture fixture;
  // Keys of files are table file names, while the reported lines use table names: the file
  // item_tbitem is called TbItem there. A key must match the file name exactly to replace a table.
  fixture.files["item_tbitem"] = Rows({Row("TbItem", {{"id", "10001"}})});
  test::AddCityChildContent(fixture);
  return fixture;
}

// Guards the base of the other tests: if the good set already broke one of these rules, a case
// below could find its line without its own change causing it.
TEST(CityChildRulesTest, TheSmallSetPasses) {
  auto fixture = Good();
  // The rules of the other tables may speak here (their tables are nearly empty); ours may not.
  const std::vector<std::string> ours = {
      "TbEnemy",       "TbWeapon",   "TbWuJin",          "TbActivity",        "TbAccompany",   "TbTaoQuan",
      "TbFishingPos",  "TbBuilding", "TbSmallGameLevel", "TbBaoXiang",        "TbLimitAD",     "TbDailyADTask",
      "TbStudy ",      "TbStudy:",   "TbStudyEvents",    "TbAfterExamDialog", "TbTalkToChild", "TbSonTalent",
      "TbPeiXunJiGou", "TbResult",   "TbSonMail"};
  // Reported lines have two forms, "TbX row N (id I), field ..." for one row and "TbX: ..." for
  // the table as a whole. TbStudy is therefore listed with a space and with a colon, so that it
  // does not also match a longer name that begins the same way.
  for (const std::string& line : test::RuleViolations(fixture)) {
    // rfind with position 0 can only match at the start of the line, so this is a starts-with
    // test. A line that merely mentions one of our tables further on, such as a reference from
    // another table, does not count.
    for (const std::string& table : ours) EXPECT_NE(line.rfind(table, 0), 0u) << line;
  }
}

// One case: the table file to replace, its new rows, and the line the rules must then report.
struct Broken {
  // Key into the fixture's files. It need not be the table the message names: replacing
  // item_tbitem with a weapon item 160099 is reported under TbWeapon, which lacks that row.
  std::string file;
  // The complete new content of the file, not an addition to the good rows. An empty list gives a
  // table without rows, as in the "has no stage" and "has no spot" cases.
  std::vector<std::string> rows;
  // The start of the expected line, not necessarily all of it. The last case stops after the field
  // name and so leaves the reason open.
  std::string violation;
};

// Runs every case on its own and asks only that the expected line is among those reported. Because
// a case replaces a whole file, dropping the other good rows can break further rules, and those
// extra lines are accepted. A new case therefore doesn't have to keep the rest of the table
// complete, unless it expects a certain row number.
TEST(CityChildRulesTest, EachBrokenTableNamesTableRowAndField) {
  // Row numbers in the messages count from 0 in file order, and the id follows in brackets. In the
  // talent case with id 18, rows 32 and 33 come first, so the broken one is row 2. Values split at
  // the bar: damage "5" gives one number where two are needed, and "9|5" gives two but 9 is above
  // 5. Order can matter too: study levels 2 then 1 fail at row 1, since the unlock scan stops
  // before reaching it.
  const std::vector<Broken> cases = {
      {"tbenemy", {Row("TbEnemy", {{"id", "1"}})}, "TbEnemy: fixed enemy 4 has no row"},
      {"tbweapon",
       {Row("TbWeapon", {{"id", "160042"}, {"rarity", "1"}, {"damage", Quoted("2|5")}}),
        Row("TbWeapon", {{"id", "160001"}, {"rarity", "1"}, {"damage", Quoted("5")}})},
       "TbWeapon row 1 (id 160001), field \"damage\": \"5\": needs two whole numbers min|max"},
      {"tbweapon",
       {Row("TbWeapon", {{"id", "160042"}, {"rarity", "1"}, {"damage", Quoted("2|5")}}),
        Row("TbWeapon", {{"id", "160001"}, {"rarity", "1"}, {"damage", Quoted("9|5")}})},
       "TbWeapon row 1 (id 160001), field \"damage\": \"9|5\": needs 0 <= min <= max"},
      {"item_tbitem",
       {Row("TbItem", {{"id", "10001"}}), Row("TbItem", {{"id", "160099"}, {"isWeapon", "true"}})},
       "TbWeapon: weapon item 160099 has no row"},
      {"tbscene",
       {Row("TbScene", {{"id", "3"},
                        {"isPos", "true"},
                        {"name", Quoted("中心大街")},
                        {"prefabName", Quoted("CeShiDaJiePanel")},
                        {"enemyGroup", Quoted("1|77")}})},
       "TbScene row 0 (id 3), field \"enemyGroup\": names TbEnemy id 77, which does not exist"},
      {"tbglobal",
       {Row("TbGlobal", {{"id", "39"}, {"param", Quoted("3")}})},
       "TbGlobal row 0 (id 39), field \"param\": the death ending 3 needs finishGame true and resLevel 3"},
      {"tbweapon",
       {Row("TbWeapon", {{"id", "160042"}, {"rarity", "0"}, {"damage", Quoted("2|5")}})},
       "TbWeapon row 0 (id 160042), field \"rarity\": 0 is not a rarity (1 to 5)"},
      {"tbweapon",
       {Row("TbWeapon", {{"id", "5"}, {"rarity", "1"}, {"damage", Quoted("2|5")}})},
       "TbWeapon: bare hands (160042) has no row"},
      {"tbwujin", {}, "TbWuJin: has no stage; the last row is the final stage"},
      {"tbactivity",
       {Row("TbActivity", {{"id", "1"}}), Row("TbActivity", {{"id", "2"}}), Row("TbActivity", {{"id", "3"}}),
        Row("TbActivity",
            {{"id", "4"}, {"type", "1"}, {"param2", Quoted("10013")}, {"param3", Quoted("20001|1|1|1|1")}}),
        Row("TbActivity", {{"id", "5"}}), Row("TbActivity", {{"id", "14"}})},
       "TbActivity row 3 (id 4), field \"type\": a fixed activity must have type 0"},
      {"tbactivity",
       {Row("TbActivity", {{"id", "1"}}), Row("TbActivity", {{"id", "2"}}), Row("TbActivity", {{"id", "3"}}),
        Row("TbActivity", {{"id", "4"}}), Row("TbActivity", {{"id", "5"}}), Row("TbActivity", {{"id", "14"}}),
        Row("TbActivity",
            {{"id", "101"}, {"type", "1"}, {"param2", Quoted("10013")}, {"param3", Quoted("99|5|3|2|1")}})},
       "TbActivity row 6 (id 101), field \"param3\": names TbItem id 99, which does not exist"},
      {"tbactivity", {Row("TbActivity", {{"id", "1"}})}, "TbActivity: fixed activity 14 has no row"},
      {"tbactivity",
       {Row("TbActivity", {{"id", "1"}}), Row("TbActivity", {{"id", "2"}}), Row("TbActivity", {{"id", "3"}}),
        Row("TbActivity", {{"id", "4"}}), Row("TbActivity", {{"id", "5"}}), Row("TbActivity", {{"id", "14"}})},
       "TbActivity: has no contest (type 1) for the daily draw"},
      {"tbaccompany",
       {Row("TbAccompany", {{"id", "1"}, {"proAdd", Quoted("10099|10")}})},
       "TbAccompany row 0 (id 1), field \"proAdd\": names TbProperty id 10099, which does not exist"},
      {"tbtaoquan",
       {Row("TbTaoQuan", {{"id", "20001"}, {"level", "2"}})},
       "TbTaoQuan: tier 1 has 0 prizes, the board needs 3"},
      {"tbfishingpos",
       {Row("TbFishingPos", {{"id", "0"}, {"fishId", Quoted("20001")}, {"fishWeight", Quoted("1|2")}})},
       "TbFishingPos row 0 (id 0), field \"fishWeight\": \"1|2\": 2 weights for 1 fish"},
      {"tbfishingpos",
       {Row("TbFishingPos", {{"id", "0"}, {"fishId", Quoted("20001|77")}})},
       "TbFishingPos row 0 (id 0), field \"fishId\": names TbItem id 77, which does not exist"},
      {"tbfishingpos", {}, "TbFishingPos: has no spot; the ladder needs at least one"},
      {"tbbuilding",
       {Row("TbBuilding", {{"id", "10005"}, {"upgradeName", Quoted("a|b")}})},
       "TbBuilding row 0 (id 10005), field \"upgradeCostTime\": \"\": 0 entries, needs 1 (one per upgrade)"},
      {"tbbuilding",
       {Row("TbBuilding", {{"id", "10005"}, {"upgradeUnlock", Quoted("10001")}})},
       "TbBuilding row 0 (id 10005), field \"upgradeUnlock\": names TbBuilding id 10001, which does not exist"},
      {"tbbuilding", {Row("TbBuilding", {{"id", "10006"}})}, "TbBuilding: the base building 10005 has no row"},
      {"tbsmallgamelevel",
       {Row("TbSmallGameLevel", {{"id", "1"}, {"equipRateMin", Quoted("1|1")}, {"equipRateMax", Quoted("2")}})},
       "TbSmallGameLevel row 0 (id 1), field \"equipRateMax\": \"2\": 1 entries for 2 entries of equipRateMin"},
      {"tbbaoxiang",
       {Row("TbBaoXiang", {{"id", "1"}, {"itemId", "20001"}, {"baoXiangType", "10059"}})},
       "TbBaoXiang row 0 (id 1), field \"baoXiangType\": names TbNPC id 10059, which is not a chest (type 1)"},
      {"tblimitad",
       {Row("TbLimitAD", {{"id", "5"}, {"key", Quoted("k")}}), Row("TbLimitAD", {{"id", "6"}, {"key", Quoted("k")}})},
       "TbLimitAD row 1 (id 6), field \"key\": \"k\" is also the key of row id 5"},
      {"tblimitad",
       {Row("TbLimitAD", {{"id", "13"}, {"key", Quoted("k")}})},
       "TbLimitAD row 0 (id 13), field \"id\": 13 is not an ad perk (5 to 12)"},
      {"tbdailyadtask",
       {Row("TbDailyADTask", {{"id", "1"}, {"needADNum", "0"}, {"award", Quoted("10001|100")}})},
       "TbDailyADTask row 0 (id 1), field \"needADNum\": 0 is below 1"},
      {"tbdailyadtask",
       {Row("TbDailyADTask", {{"id", "2"}, {"needADNum", "1"}})},
       "TbDailyADTask row 0 (id 2), field \"award\": \"\": needs at least one entry id|amount"},
      {"tbstudy",
       {Row("TbStudy", {{"id", "1001"}, {"type", "6"}, {"perTimeAddPro", Quoted("10002")}})},
       "TbStudy row 0 (id 1001), field \"perTimeAddPro\": \"10002\": entry \"10002\" has 1 value, needs id|amount"},
      {"tbstudy",
       {Row("TbStudy", {{"id", "1"}, {"type", "6"}, {"unlockHaoGanNeed", "2"}, {"perTimeAddPro", Quoted("10002|1")}}),
        Row("TbStudy", {{"id", "2"}, {"type", "6"}, {"unlockHaoGanNeed", "1"}, {"perTimeAddPro", Quoted("10002|1")}})},
       "TbStudy row 1 (id 2), field \"unlockHaoGanNeed\": level 1 after a row of level 2; the unlock scan stops before "
       "it"},
      {"tbstudy",
       {Row("TbStudy",
            {{"id", "1"}, {"type", "6"}, {"perTimeAddPro", Quoted("10002|1")}, {"consumeItem", Quoted("55|1")}})},
       "TbStudy row 0 (id 1), field \"consumeItem\": names TbItem id 55, which does not exist"},
      {"tbstudyevents",
       {Row("TbStudyEvents",
            {{"id", "1"}, {"choose", Quoted("a|b")}, {"finishContent", Quoted("x")}, {"proAdd", Quoted("10013|1")}})},
       "TbStudyEvents row 0 (id 1), field \"finishContent\": \"x\": 1 remarks for 2 options"},
      {"tbstudyevents", {}, "TbStudyEvents: has no event; every day plan draws two"},
      {"tbafterexamdialog",
       {Row("TbAfterExamDialog", {{"id", "1"}, {"isGood", "true"}, {"proChange", Quoted("10001|-5")}})},
       "TbAfterExamDialog: 0 bad reactions, the dialog needs 3"},
      {"tbafterexamdialog",
       {Row("TbAfterExamDialog", {{"id", "7"}, {"proChange", Quoted("")}})},
       "TbAfterExamDialog row 0 (id 7), field \"proChange\": \"\": needs at least one entry id|amount"},
      {"tbtalktochild",
       {Row("TbTalkToChild",
            {{"id", "101"}, {"type", "1"}, {"proChange1", Quoted("10013|1")}, {"proChange2", Quoted("")}})},
       "TbTalkToChild row 0 (id 101), field \"proChange2\": \"\": needs at least one entry id|amount"},
      {"tbtalktochild",
       {Row("TbTalkToChild", {{"id", "1"}, {"type", "2"}, {"dialog1", Quoted("a")}})},
       "TbTalkToChild: no pocket-money line in gender2BlackDialog"},
      {"tbsontalent",
       {Row("TbSonTalent", {{"id", "32"}, {"param", Quoted("20")}, {"bad", "0"}}),
        Row("TbSonTalent", {{"id", "33"}, {"param", Quoted("20")}, {"bad", "0"}}),
        Row("TbSonTalent", {{"id", "18"}, {"param", Quoted("5")}, {"bad", "0"}, {"maoDun", "10"}})},
       "TbSonTalent row 2 (id 18), field \"param\": \"5\": talent 18 needs a|b"},
      {"tbsontalent",
       {Row("TbSonTalent", {{"id", "32"}, {"param", Quoted("20")}, {"bad", "0"}}),
        Row("TbSonTalent", {{"id", "33"}, {"param", Quoted("20")}, {"bad", "0"}}),
        Row("TbSonTalent", {{"id", "1"}, {"param", Quoted("5")}, {"bad", "0"}, {"maoDun", "15"}})},
       "TbSonTalent row 2 (id 1), field \"maoDun\": names TbSonTalent id 15, which does not exist"},
      {"tbsontalent",
       {Row("TbSonTalent", {{"id", "32"}, {"param", Quoted("20")}, {"bad", "1"}})},
       "TbSonTalent: talent 33 has no row; every letter award reads it"},
      {"tbpeixunjigou",
       {Row("TbPeiXunJiGou", {{"id", "2201"}, {"type", "1"}})},
       "TbPeiXunJiGou row 0 (id 2201), field \"type\": 1 is not a training tab (course types 2 to 5)"},
      {"tbresult", {Row("TbResult", {{"id", "1"}})}, "TbResult: career 54 can be offered at graduation but has no row"},
      {"tbresult",
       {Row("TbResult", {{"id", "55"}})},
       "TbResult row 0 (id 55), field \"id\": 55 is not a result (1 to 54)"},
      {"tbsonmail",
       {Row("TbSonMail", {{"id", "1"}, {"resultId", "1"}, {"order", "1"}}),
        Row("TbSonMail", {{"id", "2"}, {"resultId", "1"}, {"order", "1"}})},
       "TbSonMail row 1 (id 2), field \"order\": order 1 repeats in career 1 (letter 1)"},
      {"tbsonmail",
       {Row("TbSonMail", {{"id", "1"}, {"resultId", "1"}, {"item", Quoted("1|2|3")}})},
       "TbSonMail row 0 (id 1), field \"item\": \"1|2|3\": entry \"1|2|3\" needs itemId|count or an amount of money"},
      {"tbsonmail",
       {Row("TbSonMail", {{"id", "1"}, {"resultId", "1"}, {"content", Quoted("1|hi$no bar")}})},
       "TbSonMail row 0 (id 1), field \"content\": "},
  };
  for (const Broken& broken : cases) {
    // A fresh good set for each case keeps one case's broken table from showing up in the next.
    auto fixture = Good();
    // This rule joins two tables: the loot row points at NPC 10059, and the message expected is
    // that the NPC is not a chest. The NPC must therefore exist with a type other than 1, here 2,
    // so the NPC table is replaced as well.
    if (broken.file == "tbbaoxiang") {
      fixture.files["tbnpc"] = Rows({Row("TbNPC", {{"id", "10059"}, {"type", "2"}})});
    }
    // Assigning by key swaps the whole file. That is how the "has no row" cases work: with enemy 1
    // as the only row, the fixed enemy 4 is gone.
    fixture.files[broken.file] = Rows(broken.rows);
    std::vector<std::string> lines = test::RuleViolations(fixture);
    // Matches the expected text at the start of a line, so a violation that says the same later in
    // its text is not taken for it.
    bool found = std::any_of(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.rfind(broken.violation, 0) == 0; });
    // The failed case does not end the loop, so one run shows every case that fails. The text
    // after the check, including the call of the lambda, is only evaluated on failure.
    EXPECT_TRUE(found) << broken.file << ": expected \"" << broken.violation << "\"; got:\n"
                       << [&] {
                            std::string all;
                            // Lists everything that was reported, one indented line each, so a
                            // changed wording can be told from a rule that did not fire.
                            for (const std::string& l : lines) all += "  " + l + "\n";
                            return all;
                          }();
  }
}

// Checks the link from the other side: the cases above start at a loot row and look for its NPC,
// while this starts at the chest NPCs and looks for their loot.
TEST(CityChildRulesTest, AChestNpcWithoutLootIsReported) {
  auto fixture = Good();
  // Both NPCs have type 1, so both count as chests, but the loot table below serves only 10027.
  fixture.files["tbnpc"] =
      Rows({Row("TbNPC", {{"id", "10027"}, {"type", "1"}}), Row("TbNPC", {{"id", "10038"}, {"type", "1"}})});
  fixture.files["tbbaoxiang"] =
      Rows({Row("TbBaoXiang", {{"id", "1"}, {"itemId", "20001"}, {"baoXiangType", "10027"}})});
  std::vector<std::string> lines = test::RuleViolations(fixture);
  // Compares the whole line, unlike the prefix match of the case table.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "TbBaoXiang: chest NPC 10038 has no loot row"), lines.end());
  // Exactly one line may start with TbBaoXiang. This shows that 10027, which has loot, is not
  // reported along with 10038, and that the loot row itself breaks no rule.
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("TbBaoXiang", 0) == 0; }), 1);
}

}  // namespace
}  // namespace cfg::validate
