/*
 * Fills a TableFixture with a small set of rows that fit together, so a test can load them and
 * then break one cell at a time. AppendRows adds to a table text the fixture already holds, while
 * the other tables are overwritten whole. The rows refer to each other by id, as prizes, costs and
 * fish name the items added first, so changing an id means changing the cells that name it. A
 * caller runs AddCityChildContent before the fixture is loaded, and puts its own replacements of a
 * table after that call.
 */
#pragma once
// Small content of the enemy, weapon, activity, company, ring-toss, fishing, building, ad, study,
// talk, talent, training, result and letter tables that passes every rule. It adds the items
// 20001 to 20012 and the properties it names, and replaces the fishing spots and idle levels.
#include <string>
#include <vector>

#include "TableFixture.h"

namespace cfg::test {

// Appends rows to a table file of the fixture ("[]" or an array of rows).
inline void AppendRows(TableFixture& fixture, const std::string& file, const std::vector<std::string>& rows) {
  // The index operator creates an empty text for a file the fixture does not hold yet. Such a text
  // and "[]" are both at most two characters long, so both count as no rows.
  std::string& text = fixture.files[file];
  // Cuts off the outer brackets, which must be the first and the last character: whitespace around
  // the array would break the result. With "[a]" and the new row b, the inner text goes from "a"
  // to "a,b", and the table becomes "[a,b]".
  std::string inner = text.size() > 2 ? text.substr(1, text.size() - 2) : "";
  // The comma is left out before the first row of an empty table, since a leading comma is not
  // valid JSON.
  for (const std::string& row : rows) inner += (inner.empty() ? "" : ",") + row;
  text = "[" + inner + "]";
}

// To be called once per fixture: a second call would append the same items and properties again,
// while the tables that are assigned would just be replaced.
inline void AddCityChildContent(TableFixture& f) {
  std::vector<std::string> items;
  for (int id = 20001; id <= 20012; ++id) items.push_back(Row("TbItem", {{"id", std::to_string(id)}}));
  AppendRows(f, "item_tbitem", items);
  AppendRows(f, "tbproperty",
             {Row("TbProperty", {{"id", "10002"}}), Row("TbProperty", {{"id", "10005"}}),
              Row("TbProperty", {{"id", "10013"}}), Row("TbProperty", {{"id", "10014"}})});

  f.files["tbenemy"] = Rows({Row("TbEnemy", {{"id", "1"}}), Row("TbEnemy", {{"id", "4"}})});
  f.files["tbweapon"] = Rows({Row("TbWeapon", {{"id", "160042"}, {"rarity", "1"}, {"damage", Quoted("2|5")}})});
  f.files["tbwujin"] = Rows({Row("TbWuJin", {{"id", "1"}, {"enemyNum", "2"}})});

  // Row 101 has type 1, which marks a contest: param1 is the number of days, param2 the judged
  // property, and param3 the prize item followed by four prize counts. The rows with type left at
  // the default are fixed activities, and the first two carry a number in param1.
  f.files["tbactivity"] = Rows({
      Row("TbActivity", {{"id", "1"}, {"param1", Quoted("20")}}),
      Row("TbActivity", {{"id", "2"}, {"param1", Quoted("15")}}),
      Row("TbActivity", {{"id", "3"}}),
      Row("TbActivity", {{"id", "4"}}),
      Row("TbActivity", {{"id", "5"}}),
      Row("TbActivity", {{"id", "14"}}),
      Row("TbActivity", {{"id", "101"},
                         {"type", "1"},
                         {"param1", Quoted("3")},
                         {"param2", Quoted("10013")},
                         {"param3", Quoted("20001|5|3|2|1")}}),
  });
  f.files["tbaccompany"] = Rows({Row("TbAccompany", {{"id", "1"}, {"proAdd", Quoted("10005|10")}})});
  std::vector<std::string> prizes;
  // Twelve prizes fill four tiers of three, the number the ring-toss reader requires. The integer
  // division gives level 1 for i from 0 to 2 and level 4 for i from 9 to 11, and the ids run along
  // the items 20001 to 20012.
  for (int i = 0; i < 12; ++i) {
    prizes.push_back(Row("TbTaoQuan", {{"id", std::to_string(20001 + i)}, {"level", std::to_string(1 + i / 3)}}));
  }
  f.files["tbtaoquan"] = Rows(prizes);
  // The ids must follow each other without a gap, because the fishing ladder refuses a table with
  // one. The blank weight of the second spot reads as the single weight 0.
  f.files["tbfishingpos"] = Rows({
      Row("TbFishingPos", {{"id", "0"}, {"fishId", Quoted("20001|20002")}, {"fishWeight", Quoted("50|30")}}),
      Row("TbFishingPos", {{"id", "1"}, {"fishId", Quoted("20003")}, {"fishWeight", Quoted("")}}),
  });
  // Two upgrade names mean two levels and so one step between them, which is why the time cell has
  // one entry and the cost cell one list. Building 10005 unlocks 10006, so both rows are needed.
  // The second row has no upgrade names and therefore one level, and its three parameter cells
  // hold one value each to match.
  f.files["tbbuilding"] = Rows({
      Row("TbBuilding", {{"id", "10005"},
                         {"upgradeName", Quoted("a|b")},
                         {"upgradeCost", Quoted("20001|2")},
                         {"upgradeCostTime", Quoted("1")},
                         {"upgradeUnlock", Quoted("10006")},
                         {"upgradeUnlockItem", Quoted("20004")}}),
      Row("TbBuilding", {{"id", "10006"},
                         {"needMat", Quoted("20001|3$20002|1")},
                         {"param1", Quoted("10")},
                         {"param2", Quoted("1")},
                         {"param3", Quoted("30")}}),
  });
  f.files["tbsmallgamelevel"] = Rows(
      {Row("TbSmallGameLevel",
           {{"id", "1"}, {"equipRateMin", Quoted("0.5")}, {"equipRateMax", Quoted("1.5")}, {"zhanLiNeed", "100"}})});
  f.files["tblimitad"] = Rows({Row("TbLimitAD", {{"id", "5"}, {"key", Quoted("limitAD_sellItemPrice")}}),
                               Row("TbLimitAD", {{"id", "12"}, {"key", Quoted("limitAD_graduatedReward")}})});
  f.files["tbdailyadtask"] =
      Rows({Row("TbDailyADTask", {{"id", "1"}, {"needADNum", "1"}, {"award", Quoted("10001|100$20001|1")}})});

  // The three rows cover the kinds of course. 1001 fills the cells of a normal course, 6001 is a
  // rest entry of type 6 and needs only perTimeAddPro, and 2201 shares its id with the training
  // course in tbpeixunjigou further down.
  f.files["tbstudy"] = Rows({
      Row("TbStudy", {{"id", "1001"},
                      {"type", "1"},
                      {"smallType", "1"},
                      {"bestPro", Quoted("10013|90")},
                      {"process", Quoted("10|25")},
                      {"perTimeAddPro", Quoted("10013|33")},
                      {"perTimeAddLessonPro", Quoted("10014|120")},
                      {"consumePro", Quoted("10002|8")},
                      {"haoGanAdd", Quoted("3")}}),
      Row("TbStudy", {{"id", "6001"}, {"type", "6"}, {"perTimeAddPro", Quoted("10002|25")}}),
      Row("TbStudy", {{"id", "2201"},
                      {"type", "2"},
                      {"unlockProCondition", Quoted("1")},
                      {"bestPro", Quoted("10013|480")},
                      {"process", Quoted("6|15")},
                      {"perTimeAddPro", Quoted("10013|83")},
                      {"perTimeAddLessonPro", Quoted("10014|320")}}),
  });
  // The option cells run in parallel: two labels, two remarks, and two lists of changes split by
  // the comma. needPro is the cost of the first option and is written as a negative change.
  f.files["tbstudyevents"] = Rows({Row("TbStudyEvents", {{"id", "1"},
                                                         {"lessonEvent", "1"},
                                                         {"choose", Quoted("x|y")},
                                                         {"finishContent", Quoted("a|b")},
                                                         {"proAdd", Quoted("10014|40,10013|60")},
                                                         {"needPro", Quoted("10001|-30")}})});
  std::vector<std::string> reactions;
  // Ids 1 to 3 are good reactions and 4 to 6 bad ones, so both halves hold three rows.
  for (int i = 0; i < 6; ++i) {
    reactions.push_back(Row("TbAfterExamDialog", {{"id", std::to_string(1 + i)},
                                                  {"isGood", i < 3 ? "true" : "false"},
                                                  {"proChange", Quoted("10001|-100$10005|8")}}));
  }
  f.files["tbafterexamdialog"] = Rows(reactions);
  // The type decides which cells are read. This type 2 row gives the four pocket-money lines, and
  // the type 1 rows added below are talk topics with two lists of changes.
  std::vector<std::string> talks = {Row("TbTalkToChild", {{"id", "1"},
                                                          {"type", "2"},
                                                          {"dialog1", Quoted("a")},
                                                          {"dialog2", Quoted("b")},
                                                          {"gender1BlackDialog", Quoted("c")},
                                                          {"gender2BlackDialog", Quoted("d")}})};
  for (int i = 0; i < 3; ++i) {
    talks.push_back(Row("TbTalkToChild", {{"id", std::to_string(101 + i)},
                                          {"type", "1"},
                                          {"proChange1", Quoted("10013|6$10005|2")},
                                          {"proChange2", Quoted("10014|6")}}));
  }
  f.files["tbtalktochild"] = Rows(talks);
  // The values of bad sort talents into pools: 0 goes into both, 1 into the good pool and 2 into
  // the bad pool. This gives four rows on each side, enough for the pool reader, which throws when
  // a pool is too small. Talents 1 and 15 name each other in maoDun, so neither can be removed
  // alone.
  f.files["tbsontalent"] = Rows({
      Row("TbSonTalent", {{"id", "1"}, {"param", Quoted("20")}, {"maoDun", "15"}, {"bad", "0"}}),
      Row("TbSonTalent", {{"id", "15"}, {"param", Quoted("20")}, {"maoDun", "1"}, {"bad", "0"}}),
      Row("TbSonTalent", {{"id", "24"}, {"param", Quoted("3|8")}, {"bad", "0"}}),
      Row("TbSonTalent", {{"id", "32"}, {"param", Quoted("20")}, {"bad", "1"}}),
      Row("TbSonTalent", {{"id", "33"}, {"param", Quoted("20")}, {"bad", "2"}}),
  });
  f.files["tbpeixunjigou"] = Rows({Row("TbPeiXunJiGou", {{"id", "2201"}, {"type", "2"}, {"needMoney", "200"}})});

  std::vector<std::string> results;
  // 54 rows, the same number that the offered careers and the collection-only results add up to.
  for (int id = 1; id <= 54; ++id) results.push_back(Row("TbResult", {{"id", std::to_string(id)}}));
  f.files["tbresult"] = Rows(results);
  // Order 1 is the first letter in sequence and -1 marks the repeating one. In the second award
  // the lone 150 stands for an amount of item 10001, next to a normal id|amount group.
  f.files["tbsonmail"] = Rows({
      Row("TbSonMail", {{"id", "101"}, {"resultId", "1"}, {"order", "1"}, {"item", Quoted("10001|250")}}),
      Row("TbSonMail", {{"id", "102"}, {"resultId", "1"}, {"order", "-1"}, {"item", Quoted("150$20001|1")}}),
  });
}

}  // namespace cfg::test
