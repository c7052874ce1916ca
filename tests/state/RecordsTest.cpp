/*
 * Exercises the in-memory record types directly, with no save text involved: default state, value
 * arithmetic, copying, danger and alertness sums, filling an NPC from a config row, the graduation
 * reset and OrderedMap. The tests build their records locally, so they can run in any order.
 * Several loop over a table of inputs and expected results and print the inputs when a check
 * fails.
 */
#include <gtest/gtest.h>

#include <set>

#include "TestRows.h"
#include "core/RandomManager.h"
#include "state/records/GameInfo.h"
#include "state/records/SingleChatData.h"
#include "state/records/YunCunDang.h"
#include "state/save/RecordCompare.h"

namespace state {
namespace {

// GameInfo starts with its run and time data null, while SingleGameData creates its achievement,
// agency, farm, fishing and delivery records itself. Code that fills a run, such as
// MakeSampleAccount, writes through those pointers without a check.
TEST(RecordsTest, ConstructorsGiveTheDeclaredDefaults) {
  GameInfo g;
  // Empty and absent are different states: these two texts start empty, versionName and recordData
  // start absent, and the save keeps the difference.
  EXPECT_EQ(g.nickName, std::string());
  EXPECT_EQ(g.theGuid, std::string());
  EXPECT_FALSE(g.versionName.has_value());
  EXPECT_EQ(g.singleGameData, nullptr);
  EXPECT_EQ(g.timeData, nullptr);
  EXPECT_FALSE(g.recordData.has_value());
  EXPECT_EQ(g.curLanguage, LanguageType::None);
  EXPECT_TRUE(g.itemList.empty());

  SingleGameData r;
  // ASSERT rather than EXPECT, because farmData is dereferenced below and a null would crash the
  // whole test program.
  ASSERT_NE(r.achieveData, nullptr);
  ASSERT_NE(r.zuFangZhongJieData, nullptr);
  ASSERT_NE(r.farmData, nullptr);
  EXPECT_TRUE(r.farmData->farmPlaceList.empty());
  ASSERT_NE(r.fishingData, nullptr);
  ASSERT_NE(r.waiMaiData, nullptr);
  EXPECT_EQ(r.smallGameData, nullptr);
  EXPECT_EQ(r.curAdoptionP, nullptr);
  EXPECT_EQ(r.participatedMatchActivity, nullptr);
  EXPECT_EQ(r.myP, nullptr);
  EXPECT_EQ(r.weather, WeatherType::None);
  EXPECT_EQ(r.nextWatchJingLiADDay, 5);
  EXPECT_EQ(r.nextWatchXingDongLiLiADDay, 5);
  SingleChatData chat;
  EXPECT_EQ(chat.chatType, ChatType::None);
  EXPECT_FALSE(chat.content.has_value());
  YunCunDang cloud;
  EXPECT_FALSE(cloud.name.has_value());
  // Two runs never share their member records.
  SingleGameData other;
  EXPECT_NE(r.farmData, other.farmData);
}

TEST(RecordsTest, PropertyValueOperationsTruncateTowardZero) {
  struct Case {
    float val;
    int64_t setTo;
    // The delta is truncated before it is added: -2.7 becomes -2, so 10 gives 8, where truncating
    // the sum 7.3 would give 7. With 1e9 the result also shows integer addition, since a float
    // that large cannot hold the extra 10.
    int64_t addFrom10;
  } cases[] = {{-2.7f, -2, 8}, {0.9f, 0, 10}, {2.7f, 2, 12}, {-0.4f, 0, 10}, {1e9f, 1000000000, 1000000010}};
  for (const auto& c : cases) {
    PropertyData p;
    p.SetProVal(c.val);
    EXPECT_EQ(p.num, c.setTo) << c.val;
    p.num = 10;
    p.AddProVal(12345, c.val);
    EXPECT_EQ(p.num, c.addFrom10) << c.val;
  }
}

TEST(RecordsTest, PropertyCopyKeepsValuesButNotTheRowLink) {
  PropertyData p;
  p.id = 10004;
  p.num = -3;
  p.limit = 100;
  p.baiFen = 0.3f;
  // Gives the source a link, so the blank link in the copy is the work of Copy() and not of an
  // unset source.
  p.setting.SetId(10004);
  auto c = p.Copy();
  EXPECT_EQ(c->id, 10004);
  EXPECT_EQ(c->num, -3);
  EXPECT_EQ(c->limit, 100);
  EXPECT_EQ(c->baiFen, 0.3f);
  EXPECT_FALSE(c->setting.present);
  EXPECT_FALSE(c->setting.HasRow());
}

// WeiXianDu stores the day's growth and returns the new total, so calling it twice raises the
// danger twice. PeekWeiXianDu gives the same total without storing anything.
TEST(RecordsTest, DangerAdvancesOnlyWhenTakenExplicitly) {
  struct Case {
    int32_t day;
    // The pairs 31/32, 50/51 and 60/61 pin the days on which the growth steps up.
    int32_t growthPerRead;
  } cases[] = {{0, 0}, {31, 0}, {32, 1}, {35, 1}, {50, 1}, {51, 2}, {60, 2}, {61, 3}};
  for (const auto& c : cases) {
    PosData p;
    p.todayWeiXianDuAdd = 2;
    int first = p.WeiXianDu(c.day, 10);
    int second = p.WeiXianDu(c.day, 10);
    // 12 is the base 10 plus today's 2. On day 51 the first call gives 14, the second 16, and both
    // peeks 16.
    EXPECT_EQ(first, 12 + c.growthPerRead) << "day " << c.day;
    EXPECT_EQ(second - first, c.growthPerRead) << "day " << c.day;
    // Peeking changes nothing.
    EXPECT_EQ(p.PeekWeiXianDu(10), second);
    // A second peek is needed: a single one could return the right total and still advance it.
    EXPECT_EQ(p.PeekWeiXianDu(10), second);
  }
}

// The cap of 100 comes after the multipliers: 250 with talent and fog gives 100, where capping
// first would give 40. Fractions are dropped, so 9 in fog gives 4.
TEST(RecordsTest, TotalAlertnessAppliesTalentFogAndClamp) {
  struct Case {
    int32_t a, b, c, d;
    bool talent;
    WeatherType weather;
    int32_t expected;
  } cases[] = {
      {250, 0, 0, 0, true, WeatherType::DaWu, 100},   // 250 x0.8 = 200, x0.5 = 100
      {7, 0, 0, 0, true, WeatherType::DaWu, 2},       // 5.6 -> 5, 2.5 -> 2
      {250, 0, 0, 0, false, WeatherType::None, 100},  // clamped
      {10, 5, -30, 0, false, WeatherType::None, 0},   // negative sum raised to 0
      {10, 5, 3, 2, false, WeatherType::QingLang, 20}, {9, 0, 0, 0, false, WeatherType::DaWu, 4},
  };
  for (const auto& c : cases) {
    PosData p;
    p.jingJieZhi = c.a;
    p.ultraAddJingJieZhi = c.b;
    // Both relax numbers are added, so relief is stored as a negative value: 10 + 5 - 30 is -15,
    // which is raised to 0.
    p.todayRelaxNum = c.c;
    p.npcRelaxNum = c.d;
    EXPECT_EQ(p.TotalJingJieZhi(c.talent, c.weather), c.expected) << c.a << "+" << c.b << "+" << c.c << "+" << c.d;
  }
}

TEST(RecordsTest, NpcInitFillsTheRecordFromItsRow) {
  struct Case {
    const char* portrait;
    int32_t type;
    int32_t belongScene;
    const char* param5;
  } cases[] = {
      {"\"zhao\"", 2, 8, "\"\""},
      {"\"   \"", 0, 0, "\"\""},  // a blank portrait gives none; no scene keeps None
      {"\"\"", 1, 3, "\"2|4\""},  // a chest
  };
  for (const auto& c : cases) {
    // Column values are JSON literals, which is why texts carry their own quotes and numbers do
    // not.
    auto row = testing::MakeRow<cfg::NPCSetting>({{"id", "1005"},
                                                  {"name", "\"老王\""},
                                                  {"portrait", c.portrait},
                                                  {"ske", "\"wang_SkeletonData\""},
                                                  {"type", std::to_string(c.type)},
                                                  {"belongScene", std::to_string(c.belongScene)},
                                                  {"param5", c.param5}});
    NPCData npc;
    npc.Init(row);
    EXPECT_EQ(npc.settingId, 1005);
    // The link holds the row's address, not a copy, so the row has to outlive the NPC.
    EXPECT_EQ(npc.setting.Row(), &row);
    ASSERT_NE(npc.dialogP, nullptr);
    EXPECT_EQ(npc.dialogP->name, "老王");
    EXPECT_EQ(npc.dialogP->npcId, 1005);
    EXPECT_EQ(npc.dialogP->skePath, "NPC/wang_SkeletonData");
    if (row.Portrait == "zhao")
      EXPECT_EQ(npc.dialogP->portrait, "NPC/zhao");
    else
      EXPECT_FALSE(npc.dialogP->portrait.has_value());
    EXPECT_EQ(npc.belongScene, static_cast<SceneType>(c.belongScene));
    if (c.type == 1) {
      EXPECT_EQ(npc.remainNum, 1);
      std::set<int32_t> seen;
      // If the draw is even, the chance that 200 draws miss one of three values is about 2 in
      // 10^35. The set comparison also rejects a day outside 2 to 4, both ends of "2|4" being
      // included.
      for (int i = 0; i < 200; ++i) {
        NPCData chest;
        chest.Init(row);
        seen.insert(chest.remainBrushDay);
      }
      EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4}));
    } else {
      EXPECT_EQ(npc.remainNum, 0);
      EXPECT_EQ(npc.remainBrushDay, 0);
    }
  }
}

TEST(RecordsTest, GraduationKeepsOnlyActionPointsAndMovesTheChild) {
  SingleGameData r;
  auto pro = [](int32_t id, int64_t num, int64_t limit) {
    auto p = Make<PropertyData>();
    p->id = id;
    p->num = num;
    p->limit = limit;
    return p;
  };
  auto ap = pro(10001, 40, 120);
  auto apBase = pro(10001, 100, 120);
  // The kept record sits between others, so it has to be found by its id 10001 and not by
  // position.
  r.realProList = {pro(10004, 1, 0), ap, pro(10005, 2, 0), pro(10002, 3, 0)};
  r.proList = {apBase, pro(10025, 4, 0)};
  r.buffDic.emplace(3, Make<BuffData>());
  r.day = 44;
  r.permenantDay = 60;
  r.studyDic.emplace(StudyType::WenKe, List<Ptr<StudyData>>{Make<StudyData>()});
  auto child = Make<NPCData>();
  auto earlier = Make<NPCData>();
  r.graduatedAdoptionPList = {earlier};
  r.curAdoptionP = child;
  r.nextWatchJingLiADDay = 30;
  r.nextWatchXingDongLiLiADDay = 31;

  r.OnGraduated(12);

  ASSERT_EQ(r.realProList.size(), 1u);
  // Pointer equality: the same record survives, and its 40 is not refilled to the base value of
  // 100.
  EXPECT_EQ(r.realProList[0], ap);
  EXPECT_EQ(ap->num, 40);
  EXPECT_EQ(ap->limit, 120);
  ASSERT_EQ(r.proList.size(), 1u);
  EXPECT_EQ(r.proList[0], apBase);
  EXPECT_TRUE(r.buffDic.empty());
  EXPECT_EQ(r.day, 0);
  EXPECT_EQ(r.permenantDay, 60);
  EXPECT_TRUE(r.studyDic.empty());
  ASSERT_EQ(r.graduatedAdoptionPList.size(), 2u);
  EXPECT_EQ(r.graduatedAdoptionPList[0], earlier);
  EXPECT_EQ(r.graduatedAdoptionPList[1], child);
  EXPECT_EQ(r.curAdoptionP, nullptr);
  EXPECT_EQ(r.nextWatchJingLiADDay, 5);
  EXPECT_EQ(r.nextWatchXingDongLiLiADDay, 5);
}

TEST(RecordsTest, OrderedMapKeepsInsertionOrderThroughGrowthAndErase) {
  OrderedMap<int32_t, int32_t> m;
  std::vector<int32_t> keys;
  for (int i = 0; i < 40; ++i) {
    // 101 is prime, so the 40 keys are distinct: 0, 37, 74, 10, 47 and so on. Hence each first
    // emplace succeeds.
    int32_t k = (i * 37) % 101;  // not sorted
    keys.push_back(k);
    EXPECT_TRUE(m.emplace(k, i).second);
  }
  // A duplicate key is refused and the old value stays: keys[5] is 84 and still maps to 5.
  EXPECT_FALSE(m.emplace(keys[5], -1).second);
  EXPECT_EQ(*m.get(keys[5]), 5);
  EXPECT_TRUE(m.erase(keys[3]));
  EXPECT_FALSE(m.erase(keys[3]));
  keys.erase(keys.begin() + 3);
  std::vector<int32_t> order;
  for (auto& [k, v] : m) order.push_back(k);
  EXPECT_EQ(order, keys);
  // Entries behind the erased one must still be found by key, not just visited in order.
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_TRUE(m.contains(keys[i]));
  while (m.size() > 3) m.erase(m.begin()->first);
  EXPECT_EQ(m.begin()->first, keys[keys.size() - 3]);
  EXPECT_EQ(*m.get(keys.back()), 39);
}

}  // namespace
}  // namespace state
