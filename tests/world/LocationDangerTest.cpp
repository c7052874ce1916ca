// The places' danger: the daily reset (alertness growth, extra alertness, exposure relief), the
// exposure gain, every branch of the encounter step with scripted draws, the alertness test and
// its raise, and the exposure drop.
#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/TheEventType.h"
#include "tests/world/BattleFixture.h"
#include "world/GameSceneManager.h"
#include "world/MapManager.h"
#include "world/WuJinManager.h"

namespace world::testing {
namespace {

using cfg::test::Row;
using core::SceneType;
using E = core::TheEventType;
using state::testing::Q;

// Puts three extra place rows, 9 to 11, into the tables beside what BattleTest sets up. A test
// turns the rows it needs into live records with AddPlace, scripts the random draws, then steps
// days or encounters and reads the results off those records.
class LocationDangerTest : public BattleTest {
 protected:
  void SetUp() override {
    // Days and growths are lists joined by "|". Row 10 adds 5 on days 3, 6 and 9, since a single
    // growth serves the whole list; row 11 has three days but two growths and is the malformed
    // case.
    BattleTest::SetUp();
    AddRows("tbtalent", {Talent(10127, 1, "20"), Talent(10128, 1, "30")});
    auto scene = [](int id, const char* days, const char* growth) {
      return Row("TbScene", {{"id", std::to_string(id)},
                             {"name", Q("地" + std::to_string(id))},
                             {"isPos", "true"},
                             {"prefabName", Q("JianYuPanel")},
                             {"jingJieZhiAddPerPeriod", Q(days)},
                             {"perPeriodJingJieZhiAddNum", Q(growth)}});
    };
    AddRows("tbscene", {scene(9, "2|4", "8"), scene(10, "3|6|9", "5"), scene(11, "2|4|6", "1|2")});
    LoadFight();
  }
  GameSceneManager& gsm() { return GameSceneManager::Instance(); }
  // The record lives in run->posList and the caller gets a bare pointer to it, so pointers taken
  // before that list is cleared must not be used afterwards.
  state::PosData* AddPlace(int id) {
    auto pos = Make<state::PosData>();
    pos->sceneType = SceneType(id);
    pos->setting.Set(*cfg::DataTable::table->TbScene().GetOrDefault(id));
    run->posList.push_back(pos);
    return pos.get();
  }
  // Both ends are included, and run->day is set before the reset reads it. Days(1, 1) leaves the
  // run at day 2, where Days(2, 12) carries on.
  void Days(int from, int to) {
    for (run->day = from; run->day <= to; ++run->day) gsm().OnNewDayStart();
  }
};

TEST_F(LocationDangerTest, AlertnessGrowsOnTheListedDaysOnly) {
  auto* twoDays = AddPlace(9);
  auto* threeDays = AddPlace(10);
  auto* shortGrowth = AddPlace(11);
  // The extra alertness loses 10 at a reset and stops at 0: 25 is 15 after day 1 and has run out
  // by day 12. Day 1 is in none of the day lists, so that first call shows the reset of the daily
  // fields apart from any growth.
  threeDays->ultraAddJingJieZhi = 25;
  threeDays->todayEscaped = threeDays->weatherClosed = threeDays->todayTingJueLingMinFunctioned = true;
  threeDays->todayAppearedEnemyNum = threeDays->todayWeiXianDuAdd = 2;
  threeDays->haveUltraBox = true;
  threeDays->todayRelaxNum = 4;
  Days(1, 1);
  EXPECT_FALSE(threeDays->todayEscaped || threeDays->weatherClosed || threeDays->todayTingJueLingMinFunctioned ||
               threeDays->haveUltraBox);
  EXPECT_EQ(threeDays->todayAppearedEnemyNum + threeDays->todayWeiXianDuAdd + threeDays->todayRelaxNum, 0);
  EXPECT_EQ(threeDays->ultraAddJingJieZhi, 15);
  Days(2, 12);
  EXPECT_EQ(threeDays->jingJieZhi, 15) << "5 on days 3, 6 and 9";
  EXPECT_EQ(threeDays->nextAddJingJieZhiIndex, 2) << "stays on the last entry";
  EXPECT_EQ(threeDays->ultraAddJingJieZhi, 0);
  EXPECT_EQ(twoDays->jingJieZhi, 16) << "a single growth applies to every day";
  EXPECT_EQ(shortGrowth->jingJieZhi, 0) << "a growth list shorter than its days grows nothing";
  EXPECT_EQ(log.Count("perPeriodJingJieZhiAddNum"), 1);
}

TEST_F(LocationDangerTest, SlowerAlertnessTruncates) {
  auto* threeDays = AddPlace(10);
  GiveTalents({10028});  // Param1 30: 5 x 0.7 = 3.5
  Days(1, 9);
  // The fraction is dropped on each growth day and not from the sum: 3 + 3 + 3 = 9, whereas 3 x
  // 3.5 = 10.5 would leave 10.
  EXPECT_EQ(threeDays->jingJieZhi, 9);
}

TEST_F(LocationDangerTest, ReliefPicksDistinctPlacesAndStopsWhenNoneIsLeft) {
  run->posList.clear();
  auto* low = AddPlace(9);
  auto* high = AddPlace(10);
  low->baoLuZhi = 45;
  high->baoLuZhi = 90;
  // The draw is an index into the places that can be picked, so 1 means high. Relief takes 60 off:
  // 90 becomes 30, and low is left alone.
  random->Push(0, 2, {1});
  gsm().OnNewDayStart();
  EXPECT_EQ(low->baoLuZhi, 45);
  EXPECT_EQ(high->baoLuZhi, 30);

  // This talent adds a second pick. Index 0 is low, whose 45 - 60 stops at 0. A picked place
  // leaves the candidates, so the second draw has one place to choose from, high, and takes its 30
  // to 0.
  GiveTalents({10033});
  random->Push(0, 2, {0});
  gsm().OnNewDayStart();
  EXPECT_EQ(low->baoLuZhi, 0);
  EXPECT_EQ(high->baoLuZhi, 0);
  EXPECT_EQ(random->Asked(0, 1), 1) << "the second pick draws among the one left";

  // Low and high are finished with here. With one place the second pick finds no candidate, so the
  // place loses 60 once, and the count of (0, 1) draws rises from 1 to 2.
  run->posList.clear();
  auto* only = AddPlace(9);
  only->baoLuZhi = 70;
  gsm().OnNewDayStart();
  EXPECT_EQ(only->baoLuZhi, 10);
  EXPECT_EQ(random->Asked(0, 1), 2);
  EXPECT_EQ(random->Asked(0, 0), 0) << "no pick from an empty list";
}

TEST_F(LocationDangerTest, GainRoundsHalfToEven) {
  GiveTalents({10127, 10128});
  auto& map = MapManager::Instance();
  // The gain is 5 for each point of danger, and this place has 3, hence the 15; a dangerAdd of -2
  // leaves one point and 5. Ties go to the even neighbour: 7.5 up to 8, but 2.5 down to 2 and 22.5
  // down to 22.
  struct Case {
    int32_t dangerAdd;
    MapActionType action;
    int32_t inside;
    int32_t gain;
  } cases[] = {
      {0, MapActionType::SouGua, 0, 8},         // (1 - 0.5) x 15 = 7.5
      {-2, MapActionType::SouGua, 0, 2},        // 2.5
      {0, MapActionType::HitEnemy, 0, 11},      // 0.7 x 15 in single precision: 10.500001
      {0, MapActionType::Others, 0, 15},        // no reduction
      {0, MapActionType::OutMapInside, 0, 0},   // nothing done inside
      {0, MapActionType::OutMapInside, 3, 22},  // 0.5 x 45 = 22.5
  };
  // The HitEnemy case pins the arithmetic as well as the rounding. An exact 10.5 would round to
  // 10, so the expected 11 holds only while the gain is computed in single precision.
  for (const Case& c : cases) {
    place->todayWeiXianDuAdd = c.dangerAdd;
    map.insideOpenBoxNum = c.inside;
    EXPECT_EQ(gsm().BaoLuZhiAdd(SceneType::ZaiMinQu, c.action), c.gain) << int(c.action) << " " << c.dangerAdd;
  }
}

TEST_F(LocationDangerTest, OneDrawSpawnsBelowTheThresholdOrRaisesTheExposure) {
  int called = 0;
  auto end = [&] { ++called; };
  // The threshold is T = (exposure - 50) x 2, and a draw below it spawns. At 60 that makes 19 the
  // last draw that spawns and 20 the first that does not. A spawn takes 10 off the exposure, a
  // miss adds the gain of 15.
  place->baoLuZhi = 60;  // T = 20
  random->Push(0, 100, {19});
  gsm().MeetEnemyStep(SceneType::ZaiMinQu, end, MapActionType::Others);
  ASSERT_EQ(run->curEnemyList.size(), 1u);
  EXPECT_EQ(place->baoLuZhi, 50);
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(Continue(E::BrushAEnemy));
  EXPECT_EQ(called, 1) << "the arrival runs it";

  // The spawn left 50, so the exposure is put back to test the other side of the threshold. On a
  // miss the callback is run by continuing the AddBaoLuZhi event.
  place->baoLuZhi = 60;
  random->Push(0, 100, {20});
  gsm().MeetEnemyStep(SceneType::ZaiMinQu, end, MapActionType::Others);
  EXPECT_EQ(run->curEnemyList.size(), 1u);
  EXPECT_EQ(place->baoLuZhi, 75);
  EXPECT_TRUE(Continue(E::AddBaoLuZhi));
  EXPECT_EQ(called, 2);

  place->baoLuZhi = 50;  // at 50 no draw spawns
  random->Push(0, 100, {0});
  gsm().MeetEnemyStep(SceneType::ZaiMinQu, end, MapActionType::Others);
  EXPECT_EQ(run->curEnemyList.size(), 1u);
  EXPECT_EQ(place->baoLuZhi, 65);
  EXPECT_TRUE(Continue(E::AddBaoLuZhi));
  EXPECT_EQ(called, 3);
}

TEST_F(LocationDangerTest, LeavingABuildingRunsTheCallbackOnceWhateverHappens) {
  auto& map = MapManager::Instance();
  int called = 0;
  auto end = [&] { ++called; };
  gsm().MeetEnemyStep(SceneType::ZaiMinQu, end, MapActionType::OutMapInside);
  EXPECT_EQ(random->Asked(0, 100), 0) << "nothing done inside: no draw";
  EXPECT_EQ(called, 1);

  place->baoLuZhi = 20;  // T = -60, then T = 0: a draw of 0 spawns neither time
  // Each thing done inside brings one draw. The first miss lifts 20 to 50 and the second starts
  // from there, reaching 80. Both raises use the count of two, so the counters may be cleared only
  // after the last one.
  map.insideSearchResNum = 1;
  map.useInsideNPCNum = 1;
  gsm().MeetEnemyStep(SceneType::ZaiMinQu, end, MapActionType::OutMapInside);
  EXPECT_EQ(random->Asked(0, 100), 2);
  EXPECT_EQ(place->baoLuZhi, 80) << "two raises of 3 x 5 x 2 (two things done inside)";
  EXPECT_EQ(map.insideSearchResNum + map.useInsideNPCNum, 0);
  EXPECT_TRUE(run->curEnemyList.empty());
  EXPECT_EQ(called, 2);

  // At 100 the threshold is 100, so a draw of 0 spawns. Three boxes would allow three draws, but
  // the second enemy fills the place, which adds two draws to the two already counted. With
  // enemies on their way the callback waits for the group's event.
  place->baoLuZhi = 100;
  map.insideOpenBoxNum = 3;
  random->Push(0, 100, {0, 0});
  gsm().MeetEnemyStep(SceneType::ZaiMinQu, end, MapActionType::OutMapInside);
  EXPECT_EQ(run->curEnemyList.size(), 2u) << "stops at the place's limit of 2";
  EXPECT_EQ(random->Asked(0, 100), 4);
  EXPECT_EQ(called, 2);
  EXPECT_TRUE(Continue(E::BrushGroupEnemy));
  EXPECT_EQ(called, 3);
}

TEST_F(LocationDangerTest, BossNightAndTheLimitRunTheCallbackOnce) {
  run->wuJin = true;
  auto& wuJin = WuJinManager::Instance();
  wuJin.wuJinNextDayChooseType = WuJinNextDayChooseType::Boss;
  wuJin.curWuJinSetting = cfg::DataTable::table->TbWuJin().GetOrDefault(1);  // 3 enemies
  int called = 0;
  auto end = [&] { ++called; };
  // Two enemies fill the place beforehand. With no room there is no arrival to run the callback
  // later, so the step has to run it itself.
  AddEnemy(1);
  AddEnemy(1);
  gsm().MeetEnemyStep(SceneType::ZaiMinQu, end, MapActionType::HitEnemy);
  EXPECT_EQ(run->curEnemyList.size(), 2u) << "the place holds 2: no room for the stage's third";
  EXPECT_EQ(called, 1);

  // With wuJin off the same full place goes through the ordinary step, which ends before drawing.
  run->wuJin = false;
  gsm().MeetEnemyStep(SceneType::ZaiMinQu, end, MapActionType::HitEnemy);
  EXPECT_EQ(called, 2) << "the limit reached";
  EXPECT_EQ(random->Asked(0, 100), 0);

  gsm().CheckIfMeetEnemy(SceneType::ZaiMinQu, end, MapActionType::SouGua);
  EXPECT_EQ(called, 3);
  EXPECT_EQ(gsm().LastMeetEnemyCheck().action, MapActionType::SouGua);
}

TEST_F(LocationDangerTest, AlertnessTestRaiseAndExposureDrop) {
  auto* guarded = AddPlace(10);
  // Alertness uses the same scale as exposure, (value - 50) x 2 percent. At 50 the chance is 0 and
  // the answer is no without a draw; at 60 it is 20, so 19 passes and 20 fails.
  guarded->jingJieZhi = 50;
  EXPECT_FALSE(gsm().CheckIfJingJieZhiFunction(SceneType(10)));
  EXPECT_EQ(random->Asked(0, 100), 0);
  guarded->jingJieZhi = 60;  // 20 percent
  random->Push(0, 100, {19, 20});
  EXPECT_TRUE(gsm().CheckIfJingJieZhiFunction(SceneType(10)));
  EXPECT_FALSE(gsm().CheckIfJingJieZhiFunction(SceneType(10)));

  int changes = 0;
  // This counts posted events, not changed values: the second raise below leaves its place as it
  // was and still posts, which makes 2.
  core::EventCenter::Register(E::OnJingJieZhiChange, core::EventListener(this, [&] { ++changes; }));
  gsm().AddJingJieZhi(SceneType(10), 7);
  gsm().AddJingJieZhi(SceneType::ZaiMinQu, 7);  // no alertness growth: unchanged
  // The raise goes into the extra alertness, which the daily reset wears down, and not into
  // jingJieZhi.
  EXPECT_EQ(guarded->ultraAddJingJieZhi, 7);
  EXPECT_EQ(place->ultraAddJingJieZhi, 0);
  EXPECT_EQ(changes, 2);

  place->baoLuZhi = 30;
  gsm().NPCDeBaoLuZhi(SceneType::ZaiMinQu, 10);
  EXPECT_EQ(place->baoLuZhi, 20);
  // The drop stops at 0, as 20 - 50 would be negative.
  gsm().NPCDeBaoLuZhi(SceneType::ZaiMinQu, 50);
  EXPECT_EQ(place->baoLuZhi, 0);
}

}  // namespace
}  // namespace world::testing
