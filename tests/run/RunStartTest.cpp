// The run start: the sweep, the starting items, the new run record, the talents' start
// bonuses, the tutorial kit and the start-of-run hooks.
#include <algorithm>

#include "RunFixture.h"
#include "activities/SmallGameManager.h"
#include "run/TalentManager.h"
#include "world/BattleManager.h"
#include "world/NPCManager.h"

namespace run::testing {
namespace {

using Scene = world::GameSceneManager::SceneType;

// Starts runs on a freshly loaded account and checks what is left behind: which item slots survive
// the sweep, what is granted, how the run record is filled and what the talents change. A test
// prepares the account, calls Start() and then reads the account, `run` and the managers. The
// order of the start's hooks is read from random->asked, which keeps the bounds of the draws in
// the order they were made, so a hook is placed by the position of its draw.
class RunStartTest : public RunTest {
 protected:
  // Load() runs here, before a test body, so a test cannot swap a table file for this load; it
  // would have to set the file and call Load() again.
  void SetUp() override {
    RunTest::SetUp();
    Load();
  }
  // The position of the first (or last) draw with these bounds; -1 when there was none.
  int FirstDraw(int64_t low, int64_t high) const {
    auto it = std::find(random->asked.begin(), random->asked.end(), std::pair{low, high});
    return it == random->asked.end() ? -1 : static_cast<int>(it - random->asked.begin());
  }
  // Searches from the back. The distance from the hit to rend() is its index plus one: with ten
  // draws and a hit on the last, rend() - it is 10 and the result is 9.
  int LastDraw(int64_t low, int64_t high) const {
    auto it = std::find(random->asked.rbegin(), random->asked.rend(), std::pair{low, high});
    return it == random->asked.rend() ? -1 : static_cast<int>(random->asked.rend() - it) - 1;
  }
};

TEST_F(RunStartTest, SweepsTheKnapsackBeforeTheGrantsAndBuildsTheRun) {
  im().GetItem(10001, 30);
  im().GetItem(50001, 7);
  im().GetItem(120001, 1);
  im().GetItem(120001, 1);  // a second slot of the same item
  im().GetItem(20001, 4);
  // Five slots prove that the two 120001 grants did not stack; if they had, the two loss lines
  // expected below could not appear.
  ASSERT_EQ(account->itemList.size(), 5u);
  // Taken before Start(), which puts a new run into account->singleGameData.
  const auto oldRun = account->singleGameData;

  Start();

  EXPECT_NE(account->singleGameData, oldRun);
  EXPECT_EQ(Held(50001), 7) << "permanent items stay";
  EXPECT_EQ(Held(120001), 0) << "every slot goes, also the second of one item";
  EXPECT_EQ(Held(20001), 0);
  EXPECT_EQ(Held(10001), 500) << "the 30 money were swept, the 500 given after";
  EXPECT_EQ(Held(20005), 2);
  EXPECT_EQ(Held(20007), 2);
  EXPECT_EQ(Held(30001), 1);
  EXPECT_EQ(RecordLines("失去撬棍X1"), 2) << "each slot with the loss's log line";
  EXPECT_EQ(RecordLines("失去钱X30"), 1);
  EXPECT_EQ(Saves(), 0) << "nothing is saved at a run's start";
  EXPECT_EQ(Saved(), nullptr);

  // The run record.
  ASSERT_NE(run->myP, nullptr);
  EXPECT_TRUE(run->myP->isMe);
  EXPECT_EQ(run->myP->name, "我");
  EXPECT_EQ(run->myP->skePath, "NPC/vorlip_SkeletonData");
  EXPECT_FALSE(run->xinShou);
  EXPECT_EQ(run->day, 0);
  ASSERT_EQ(run->proList.size(), 1u);
  EXPECT_EQ(run->proList[0]->id, 10001);
  EXPECT_EQ(run->proList[0]->num, 30);
  EXPECT_EQ(run->proList[0]->limit, 60);
  EXPECT_EQ(pm().FindRealProNum(10001), 30) << "the current values are built";
  std::vector<int32_t> npcs;
  for (const auto& npc : run->npcList) npcs.push_back(npc->settingId);
  EXPECT_EQ(npcs, (std::vector<int32_t>{10002, 10003, 10059, 10026, 10010, 10027, 10046, 10060, 10067, 10072}));
  // Pairs of scene number and exposure, in the order of posList, so the check covers the order of
  // the places too.
  std::vector<std::pair<int, int>> places;
  for (const auto& pos : run->posList) places.emplace_back(static_cast<int>(pos->sceneType), pos->baoLuZhi);
  // Each place starts at its row's exposure; the day's relief (the first place, drawn 0) takes
  // Home's 10 down to 0.
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{2, 0}, {3, 70}, {6, 0}, {7, 0}}));
  EXPECT_EQ(Scene(), Scene::Home);
  // With no talent the golden-finger count stays at 6, and 30 / 6 gives day 5.
  EXPECT_EQ(run->nextAppearJinShouZhiDay, 5);
  EXPECT_EQ(run->remainJinShouZhiNum, 6);
  EXPECT_EQ(world::BattleManager::Instance().lastChoosedRarityWeaponPage, -1);
}

TEST_F(RunStartTest, StartOfRunHooksRunAfterTheRecordIsBuiltInTheirOrder) {
  Start();
  // The NPC records (a chest's refill drawn from 2|3) come before the weather (1..660), the
  // NPC day roll (presence 0..100) after it, the places' relief (one of four) last.
  const int chest = FirstDraw(2, 4);
  const int weather = FirstDraw(1, 661);
  // The last presence draw and the last relief draw are taken, because the same bounds can be
  // asked more than once during a start.
  const int presence = LastDraw(0, 100);
  const int relief = LastDraw(0, 4);
  // A missing draw is -1, which would pass as the smaller side of a comparison. Only the chest
  // needs this check: a missing weather, presence or relief draw fails the line where it stands on
  // the right.
  ASSERT_GE(chest, 0);
  EXPECT_LT(chest, weather);
  EXPECT_LT(weather, presence);
  EXPECT_LT(presence, relief);

  auto chestNpc = world::NPCManager::Instance().FindNPCData(10027);
  EXPECT_EQ(chestNpc->remainBrushDay, 1) << "drawn 2 at the record, one day counted";
  EXPECT_FALSE(world::NPCManager::Instance().FindNPCData(10046)->hide) << "presence drawn 0 < ShowRate 50";
  EXPECT_TRUE(world::NPCManager::Instance().FindNPCData(10072)->hide) << "Abandon hides";
  EXPECT_EQ(world::NPCManager::Instance().FindNPCData(10026)->autoShowDialogList.size(), 2u);
  ASSERT_NE(run->smallGameData, nullptr);
  EXPECT_EQ(run->smallGameData->curZhanLi, 100);
  EXPECT_EQ(run->smallGameData->levelList.size(), 2u);
  EXPECT_EQ(run->smallGameData->chongZhiList.size(), 6u);
  ASSERT_EQ(run->myBuildingDataList.size(), 1u);
  EXPECT_EQ(run->myBuildingDataList[0]->id, 10005);
  ASSERT_EQ(run->farmData->farmPlaceList.size(), 15u);
  // Fifteen plots exist from the start, but just three of them are open.
  EXPECT_EQ(std::count_if(run->farmData->farmPlaceList.begin(), run->farmData->farmPlaceList.end(),
                          [](const auto& p) { return p->unlocked; }),
            3);
  EXPECT_TRUE(world::GameSceneManager::Instance().FindPosData(Scene::Home)->unlocked);
  EXPECT_TRUE(world::GameSceneManager::Instance().FindPosData(Scene::CeShiDaJie)->unlocked);
  EXPECT_FALSE(world::GameSceneManager::Instance().FindPosData(Scene::XinDongFang)->unlocked);
  EXPECT_EQ(world::GameSceneManager::Instance().FindPosData(Scene::CeShiDaJie)->jingJieZhi, 5) << "day 0 rise";
  ASSERT_EQ(run->unlockedCaiPuList.size(), 1u) << "the starting recipe of cook level 1";
  EXPECT_EQ(run->unlockedCaiPuList[0]->id, 2);
  EXPECT_TRUE(run->activityList.empty()) << "day 0 draws no activity";
}

TEST_F(RunStartTest, TheDailyResetOfThePlacesFollowsTheirTalents) {
  Start({10028, 10033});
  auto& scenes = world::GameSceneManager::Instance();
  // Day 0's rise of 5 at 70 % is 3.5, truncated; two places are relieved: Home, then the first
  // of the rest (CeShiDaJie, 70 - 60).
  EXPECT_EQ(scenes.FindPosData(Scene::CeShiDaJie)->jingJieZhi, 3);
  EXPECT_EQ(scenes.FindPosData(Scene::CeShiDaJie)->baoLuZhi, 10);
  EXPECT_EQ(scenes.FindPosData(Scene::Home)->baoLuZhi, 0);
  EXPECT_EQ(scenes.FindPosData(Scene::CeShiDaJie)->nextAddJingJieZhiIndex, 1);
  auto* street = scenes.FindPosData(Scene::CeShiDaJie);
  // Set by hand so that the second reset has something to change: the extra value falls by 10,
  // from 15 to 5, and the escape flag is cleared, while the regular rise stays at 3.
  street->ultraAddJingJieZhi = 15;
  street->todayEscaped = true;
  scenes.OnNewDayStart();  // day 0 again: index 1 waits for day 3
  EXPECT_EQ(street->jingJieZhi, 3);
  EXPECT_EQ(street->ultraAddJingJieZhi, 5);
  EXPECT_FALSE(street->todayEscaped);
}

TEST_F(RunStartTest, TalentsGiveTheirStartBonusesToastTheFirstFiveAndTakeEffect) {
  // The order matters: the toasts and choosedTalentList are both compared in sequence below.
  const std::vector<int32_t> talents = {10004, 10005, 10059, 10060, 10058, 10022, 10024,
                                        10026, 10027, 10031, 10039, 10037, 10038};
  Start(talents);
  EXPECT_EQ(Held(20015), 3);
  // The start's own 500 plus the talent's 1000; the toast list below shows the 1000 alone, so the
  // base grant raises no toast.
  EXPECT_EQ(Held(10001), 500 + 1000);
  EXPECT_EQ(Held(120011), 1);
  EXPECT_EQ(Held(120012), 1);
  EXPECT_EQ(Held(120010), 1);
  EXPECT_EQ(Held(30003), 5);
  EXPECT_EQ(Held(20018), 10);
  EXPECT_EQ(Held(100001), 1);
  EXPECT_EQ(Held(70002), 1);
  EXPECT_EQ(Held(20012), 5);
  // One from the starting items and five from a talent. This grant comes after the first five
  // bonuses, so it is held without a toast.
  EXPECT_EQ(Held(30001), 1 + 5);
  EXPECT_EQ(ItemToasts(), (std::vector<std::pair<std::string, int64_t>>{
                              {"钻石", 3}, {"钱", 1000}, {"核能撬棍", 1}, {"核能锯条", 1}, {"核能开锁器", 1}}));
  // The golden-finger counts: 6 + 1 + 2, then 2 and 5 more: 16 uses, an offer every 30 / 16 days.
  EXPECT_EQ(run->remainJinShouZhiNum, 16);
  // The division drops the fraction: 30 / 16 is 1.875, which gives day 1.
  EXPECT_EQ(run->nextAppearJinShouZhiDay, 1);
  EXPECT_EQ(run->choosedTalentList, talents);
  for (int32_t id : talents) EXPECT_TRUE(run::TalentManager::Instance().CheckIfFunctioned(id)) << id;
  EXPECT_EQ(RecordLines("触发天赋"), static_cast<int>(talents.size())) << "one line per talent";
}

TEST_F(RunStartTest, TheBattlePassNeedsTalent10047) {
  struct Case {
    std::vector<int32_t> talents;
    size_t rows;
    int32_t level;
  };
  // Talent 10048 raises the level to 3 only beside 10047; alone it leaves both award lists empty
  // and the level at 0.
  for (const Case& c : {Case{{10047}, 3, 0}, Case{{10047, 10048}, 3, 3}, Case{{10048}, 0, 0}}) {
    SCOPED_TRACE(::testing::PrintToString(c.talents));
    // The three cases share one account, so the last one also shows that a new run takes no award
    // rows or level over from the run before.
    Start(c.talents);
    EXPECT_EQ(run->zhanLingGetAwardLeftList, std::vector<bool>(c.rows, false));
    EXPECT_EQ(run->zhanLingGetAwardRightList, std::vector<bool>(c.rows, false));
    EXPECT_EQ(run->curZhanLingLevel, c.level);
  }
}

TEST_F(RunStartTest, ATutorialRunCarriesTheKitUntilTheStory) {
  sgm().GoToXinShou();
  EXPECT_EQ(Scene(), Scene::ChooseTalent);
  for (int start = 0; start < 2; ++start) {  // back on the title and started again: still a tutorial run
    Start();
    EXPECT_TRUE(run->xinShou);
    // Still 5 on the second pass, not 10: the sweep of the second start removes the first kit
    // before the new one is given.
    for (int32_t id : {60001, 60002, 60003, 60004, 60005, 20003, 20004}) EXPECT_EQ(Held(id), 5) << id;
  }
  sgm().GoToStory();
  Start();
  EXPECT_FALSE(run->xinShou);
  // The kit of the last tutorial run was swept, and a story run gives none.
  EXPECT_EQ(Held(60001), 0);
}

TEST_F(RunStartTest, AFirstStartHasNoRunBefore) {
  // The managers must be started again after the run is removed, so that they and `run` follow the
  // account's empty state.
  account->singleGameData = nullptr;
  InitRunManagers();
  // Items can be held without a run, and the sweep has to clear them even though there is no old
  // run to replace.
  im().GetItem(20001, 3);
  EXPECT_FALSE(sgm().HasRun());
  Start();
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(sgm().HasRun());
  EXPECT_EQ(Held(20001), 0);
  EXPECT_EQ(Held(10001), 500);
  EXPECT_EQ(Scene(), Scene::Home);
}

}  // namespace
}  // namespace run::testing
