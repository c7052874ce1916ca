// The fight's actions and their continuations: spawns, weapon lists, the attack with its
// follow-ups and durability, approach, push, the enemy turn and death, escape and flight, the
// encounter step and the endless night.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/enums/PropertyIdType.h"
#include "core/TheEventType.h"
#include "state/ItemManager.h"
#include "tests/world/BattleFixture.h"
#include "world/GameSceneManager.h"
#include "world/MapManager.h"
#include "world/NPCManager.h"
#include "world/WuJinManager.h"
#include "world/XianYanSuiYuManager.h"

namespace world::testing {
namespace {

using P = cfg::PropertyIdType;
using B = state::NPCHaoGanBeiDongType;
using E = core::TheEventType;

// Tests whole actions, not single formulas. Each action changes the state, posts an event and
// hands the rest of its work over as a continuation, which the tests run with Continue or RunAll
// to look at the state between the steps.
class BattleTurnTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // Added before LoadFight so that the loaded tables hold them. The tests rely on the
    // parameters: 40 for sparing a weapon, 20 and 50 for lowering the exposure gain.
    AddRows("tbtalent", {Talent(10125, 1, ""), Talent(10126, 1, ""), Talent(10133, 1, "40"), Talent(10135, 1, ""),
                         Talent(10127, 1, "20"), Talent(10128, 2, "50")});
    LoadFight();
  }
  // Compares pointers, so another enemy of the same row and level does not count as this one.
  bool Listed(const Ptr<EnemyData>& e) const {
    return std::find(run->curEnemyList.begin(), run->curEnemyList.end(), e) != run->curEnemyList.end();
  }
  // Enemy 2 takes exactly the drawn damage from bare hands without strength: [1.19, 3.0).
  void PlainFists() { SetPro(10006, 0, 1000); }
  GameSceneManager& gsm() { return GameSceneManager::Instance(); }
};

// Spawns one enemy with a callback and then a group in an endless run, checking where each number
// comes from and that the arrival event carries the callback.
TEST_F(BattleTurnTest, SpawnsDrawEnemyLevelAndDistance) {
  random->Push(0, 2, {1});     // the second enemy of "1|2"
  random->Push(21, 31, {27});  // danger 3: level 21..30
  bool called = false;
  bm().BrushAEnemy(*place, [&] { called = true; });
  ASSERT_EQ(run->curEnemyList.size(), 1u);
  const auto& e = *run->curEnemyList[0];
  EXPECT_EQ(e.enemyId, 2);
  EXPECT_EQ(e.level, 27);
  EXPECT_FLOAT_EQ(e.maxHP, 10);
  EXPECT_FLOAT_EQ(e.curHP, 10);
  EXPECT_FLOAT_EQ(e.distance, 5);
  EXPECT_EQ(e.mind, state::EnemyMindType::Moving);
  // The place's count of today's arrivals goes up with each enemy. The encounter step reads it on
  // boss nights.
  EXPECT_EQ(place->todayAppearedEnemyNum, 1);
  EXPECT_EQ(Kinds(), std::vector<E>{E::BrushAEnemy});
  EXPECT_FALSE(called) << "the arrival's presentation runs the callback";
  EXPECT_TRUE(Continue(E::BrushAEnemy));
  EXPECT_TRUE(called);

  // Endless: level day - 5 .. day + 5, below 2 gives 1; distance 5..15.
  run->wuJin = true;
  run->day = 3;
  // Day 3 gives levels -2 to 8, and the upper bound 9 is outside the draw. The drawn -1 becomes
  // level 1, while 8 stays as it is.
  random->Push(-2, 9, {-1, 8});
  random->Push(5, 16, {12, 15});
  bm().BrushGroupEnemy(*place, 2, {});
  ASSERT_EQ(run->curEnemyList.size(), 3u);
  EXPECT_EQ(run->curEnemyList[1]->level, 1);
  EXPECT_FLOAT_EQ(run->curEnemyList[1]->distance, 12);
  EXPECT_EQ(run->curEnemyList[2]->level, 8);
  // In this group health grows with the level: 20 + 2 x 8 = 36.
  EXPECT_FLOAT_EQ(run->curEnemyList[2]->curHP, 20 + 2 * 8.0f);
  EXPECT_EQ(Posted(E::BrushGroupEnemy), 1);
  // One from the first spawn and two from the group.
  EXPECT_EQ(place->todayAppearedEnemyNum, 3);
}

// A place whose group is empty or names only unknown enemies must not stop the game: the callbacks
// run at once, and no event is posted, since there is nothing to show.
TEST_F(BattleTurnTest, AGroupWithoutKnownEnemiesSpawnsNothingAndGoesOn) {
  for (const char* group : {"", "77|78"}) {
    SCOPED_TRACE(group);
    cfg::SceneSetting row = *place->setting.Row();
    row.EnemyGroup = group;
    // Points the place at a local copy, so the table itself stays unchanged. The copy lives for
    // one round of the loop only.
    place->setting.row = &row;
    int called = 0;
    bm().BrushAEnemy(*place, [&] { ++called; });
    bm().BrushGroupEnemy(*place, 2, [&] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_TRUE(run->curEnemyList.empty());
    EXPECT_EQ(Posted(E::BrushAEnemy) + Posted(E::BrushGroupEnemy), 0);
    // Puts the table's row back before the local copy goes out of scope; without this the place
    // would keep a dangling pointer.
    place->setting.Set(*cfg::DataTable::table->TbScene().GetOrDefault(8));
  }
  // Both spawn calls met the unknown id, yet it is reported once.
  EXPECT_EQ(log.Count("unknown enemy 77"), 1);
}

// Each list holds the weapons of one rarity, and bare hands lead the list of rarity 1 although no
// item stands behind them. The second half checks which weapon reaches which distance.
TEST_F(BattleTurnTest, WeaponListsByRarityBareHandsFirstInWhite) {
  GiveWeapon(160001);
  GiveWeapon(160002);
  GiveWeapon(160010);
  GiveWeapon(160099);  // a weapon item without its TbWeapon row
  auto ids = [](const std::vector<WeaponData>& list) {
    std::vector<int32_t> out;
    for (const auto& w : list) out.push_back(w.weaponId);
    return out;
  };
  EXPECT_EQ(ids(bm().FindWeaponList(1)), (std::vector<int32_t>{160042, 160002}));
  EXPECT_EQ(ids(bm().FindWeaponList(2)), (std::vector<int32_t>{160001}));
  EXPECT_EQ(ids(bm().FindWeaponList(3)), (std::vector<int32_t>{160010}));
  // Item 160099 appears in none of the three lists, and the three searches leave a single log
  // line.
  EXPECT_EQ(log.Count("160099"), 1) << "logged once";
  // Bare hands carry a null itemData, so code that touches durability has to check for it.
  EXPECT_FALSE(bm().FindWeaponList(1)[0].itemData);

  auto near = AddEnemy(2, 1, 0);
  auto far = AddEnemy(2, 1, 5);
  const auto bare = bm().BareHands();
  const auto blade = bm().FindWeaponList(1)[1];
  const auto gun = bm().FindWeaponList(3)[0];
  EXPECT_TRUE(bm().CheckIfDistanceValid(bare, *near));
  EXPECT_FALSE(bm().CheckIfDistanceValid(blade, *far));
  EXPECT_TRUE(bm().CheckIfDistanceValid(gun, *far));
  // With this bond a blade may be used on an enemy out of reach. It is thrown and lost, as the
  // durability test shows.
  GiveBeiDong({B::ZhaoLei2});
  EXPECT_TRUE(bm().CheckIfDistanceValid(blade, *far));
  EXPECT_FALSE(bm().CheckIfDistanceValid(bare, *far)) << "never the fist";
}

// One action point does not cover a strike. The refusal has to come before anything changes, so
// health, points and events are all checked.
TEST_F(BattleTurnTest, AttackRefusedWithoutActionPointsChangesNothing) {
  auto e = AddEnemy(2);
  SetPro(10001, 1, 1000);
  bm().OnHit(bm().BareHands(), HitPosType::Body, e);
  EXPECT_EQ(Floats(), std::vector<std::string>{"行动力不足"});
  EXPECT_FLOAT_EQ(e->curHP, 10);
  EXPECT_EQ(Cur(P::XingDongLi), 1);
  EXPECT_TRUE(Kinds().empty());
}

// The full order of a kill: the strike's event, the removal of the enemy, the exposure rise, then
// the next click. At each point the state shows which work is already done and which still waits.
TEST_F(BattleTurnTest, AKillRunsThroughItsContinuationsToTheNextClick) {
  PlainFists();
  place->baoLuZhi = 20;  // the encounter step only raises the exposure
  auto e = AddEnemy(2);
  e->curHP = 2;
  random->Push(0, 100, {99});  // no skill gain
  // Must come after PlainFists, because the scripted bounds are worked out from the current
  // strength. 250 hundredths are 2.5 damage, more than the 2 health left.
  ScriptStrike(bm().BareHands(), *e, HitPosType::Body, {250});
  const int64_t before = Cur(P::XingDongLi);
  // Worked out before the strike and from the same formulas, so the check holds when the numbers
  // in the rows change.
  const int32_t cost = bm().HitEnemyCostXingDongLi(bm().CalcHitRate(HitPosType::Body, *e, bm().BareHands()));
  bm().OnHit(bm().BareHands(), HitPosType::Body, e);
  EXPECT_EQ(Cur(P::XingDongLi), before - cost);
  EXPECT_FLOAT_EQ(e->curHP, 0);
  EXPECT_TRUE(Listed(e)) << "the kill waits for the strike's presentation";
  EXPECT_EQ(Kinds(), std::vector<E>{E::OnHit});
  RunAll();
  EXPECT_FALSE(Listed(e));
  EXPECT_EQ(Kinds(), (std::vector<E>{E::OnHit, E::KillEnemy, E::AddBaoLuZhi, E::TryClickTheEnemy}));
  EXPECT_EQ(place->baoLuZhi, 20 + 3 * 5) << "danger 3 x 5";
}

// With BaiXue3 a second strike lands on an enemy the first has already killed. Both strikes post a
// kill, so the removal has to cope with an enemy that is no longer listed.
TEST_F(BattleTurnTest, SecondFistStrikeAfterAKillPostsKillAgainButRemovesOnce) {
  PlainFists();
  place->baoLuZhi = 20;
  GiveBeiDong({B::BaiXue3});
  auto leader = AddEnemy(5);
  leader->curHP = 1;
  // The order of the two values matters: the skill draw comes first, and the low second value lets
  // the double strike happen.
  random->Push(0, 100, {99, 10});  // no skill gain, then the double strike's draw
  ScriptStrike(bm().BareHands(), *leader, HitPosType::Body, {200, 200});
  bm().OnHit(bm().BareHands(), HitPosType::Body, leader);
  RunAll();
  EXPECT_EQ(Posted(E::OnHit), 2);
  EXPECT_EQ(Posted(E::KillEnemy), 2);
  // Killing this enemy raises the place's danger by 1; a removal that ran twice would make it 2.
  EXPECT_EQ(place->todayWeiXianDuAdd, 1) << "a second removal of the same enemy does nothing";
}

// Each weapon class has a follow-up that starts in the strike's continuation once the skill is
// high enough. Three blocks check them in turn, and the lists are emptied between them because the
// event counts and targets would otherwise mix.
TEST_F(BattleTurnTest, FollowUpsExecuteSplashAndPierce) {
  PlainFists();
  place->baoLuZhi = 20;
  random->Push(0, 100, {99, 99, 99, 99, 99, 99});
  {
    SCOPED_TRACE("execute: a blade with skill 25 on a survivor at 10 %");
    SetPro(10010, 25, 1000);
    auto e = AddEnemy(2);
    const auto range = bm().CalcDamageRange(GiveWeapon(160002), *e, HitPosType::Body);
    // Health is set to the least damage plus 1 and the draw is fixed to that least damage, so the
    // enemy survives with 1 of its 10 points, the 10 % at which the execution is expected.
    e->curHP = range[0] + 1.0f;  // the least damage leaves it at 1 of 10
    random->Push(static_cast<int>(range[0] * 100), static_cast<int>(range[1] * 100),
                 {static_cast<int>(range[0] * 100)});
    bm().OnHit(bm().FindWeaponList(1).back(), HitPosType::Body, e);
    Continue(E::OnHit);
    ASSERT_EQ(Posted(E::OnHit), 2);
    // The execution is posted as another OnHit event, whose first argument is the strike's result.
    EXPECT_FLOAT_EQ(posted.back().second[0].Get<DamageResData>()->damage, 999);
    RunAll();
    EXPECT_FALSE(Listed(e));
    EXPECT_EQ(Posted(E::KillEnemy), 1);
  }
  ClearPosted();
  run->curEnemyList.clear();
  {
    SCOPED_TRACE("splash: other enemies in melee range only");
    // Property 10009 is the skill of blunt weapons, raised here so that the splash happens.
    SetPro(10009, 15, 1000);
    auto main = AddEnemy(2, 1, 0);
    auto near = AddEnemy(2, 1, 0);
    auto far = AddEnemy(2, 1, 3);
    auto pipe = GiveWeapon(160001);
    bm().OnHit(pipe, HitPosType::Body, main);
    Continue(E::OnHit);
    ASSERT_EQ(Posted(E::JianSheEnemy), 1);
    const auto& args = posted.back().second;
    const auto* targets = args[0].Get<BattleManager::EnemyList>();
    ASSERT_TRUE(targets);
    // Neither the struck enemy nor the one at distance 3 is a target; only the other enemy at
    // distance 0 is hit.
    EXPECT_EQ(*targets, BattleManager::EnemyList{near});
    const auto* results = args[1].Get<std::vector<DamageResData>>();
    ASSERT_TRUE(results);
    EXPECT_EQ((*results)[0].weaponFunctionType, WeaponFunctionType::DunQi);
    EXPECT_FLOAT_EQ(far->curHP, 10);
  }
  ClearPosted();
  run->curEnemyList.clear();
  {
    SCOPED_TRACE("pierce: the others at least as far, killed ones removed");
    // Property 10011 is the firearm skill, raised here so that the shot goes through.
    SetPro(10011, 35, 1000);
    auto main = AddEnemy(2, 1, 4);
    // Health far above a shot's damage keeps the main target alive, so the removal below is the
    // pierce's work alone.
    main->curHP = 100;
    auto nearer = AddEnemy(2, 1, 3);
    auto same = AddEnemy(2, 1, 4);
    // Half a point of health makes the pierce deadly for this one. It stands at the same distance
    // as the main target, which counts as far enough.
    same->curHP = 0.5f;
    auto gun = GiveWeapon(160010);
    bm().OnHit(gun, HitPosType::Body, main);
    Continue(E::OnHit);
    ASSERT_EQ(Posted(E::JianSheEnemy), 1);
    EXPECT_EQ(*posted.back().second[0].Get<BattleManager::EnemyList>(), BattleManager::EnemyList{same});
    // The group event's continuation takes the killed enemies out of the list and reports them in
    // one KillGroupEnemy.
    Continue(E::JianSheEnemy);
    EXPECT_FALSE(Listed(same));
    EXPECT_TRUE(Listed(nearer));
    EXPECT_EQ(Posted(E::KillGroupEnemy), 1);
  }
}

// The wear of a hit is rounded to a whole number, halves to the even one: 0.5 costs nothing and
// 1.5 costs 2. The rest covers how a weapon leaves the knapsack and how a talent can spare it.
TEST_F(BattleTurnTest, DurabilityRoundsHalfToEvenAndWeaponsBreakOrAreThrown) {
  PlainFists();
  place->baoLuZhi = 20;
  auto e = AddEnemy(4, 1, 0);
  auto blade = GiveWeapon(160002, 10);  // 0.5 a hit: rounds to 0
  bm().OnHit(blade, HitPosType::Body, e);
  EXPECT_EQ(blade.itemData->naiJiu, 10);
  auto pipe = GiveWeapon(160001, 10);  // 1.5 a hit: rounds to 2
  bm().OnHit(pipe, HitPosType::Body, e);
  EXPECT_EQ(pipe.itemData->naiJiu, 8);
  // The next hit takes the last 2 points, so the weapon reaches 0, is removed from the items and
  // is reported as broken.
  pipe.itemData->naiJiu = 2;
  bm().OnHit(pipe, HitPosType::Body, e);
  EXPECT_FALSE(state::ItemManager::Instance().FindItemByOnlyId(pipe.itemData->onlyId));
  EXPECT_EQ(Floats().back(), "武器160001已损坏！");

  GiveBeiDong({B::ZhaoLei2});
  // At distance 4 the blade can only be thrown. It is gone after one use even though its
  // durability was still 10, and the message speaks of loss, not breakage.
  e->distance = 4;
  bm().OnHit(blade, HitPosType::Body, e);
  EXPECT_FALSE(state::ItemManager::Instance().FindItemByOnlyId(blade.itemData->onlyId));
  EXPECT_EQ(Floats().back(), "武器160002已丢失！");

  GiveTalents({10133});
  auto gun = GiveWeapon(160010, 10);
  // Two draws with the same bounds: the skill gain first, then the talent's chance of 40, for
  // which 39 is the highest value that succeeds.
  random->Push(0, 100, {99, 39});  // no skill gain, then below 40: no wear
  bm().OnHit(gun, HitPosType::Body, e);
  EXPECT_EQ(gun.itemData->naiJiu, 10);
}

// Walks through approach and push with the enemy's answer to each. An action moves the enemy at
// once; the enemy's turn starts only in the continuation.
TEST_F(BattleTurnTest, ApproachAndPushThenTheEnemyTurn) {
  auto e = AddEnemy(2, 1, 5);
  // The enemy's chance is about 92, so a draw of 99 misses.
  random->Push(0, 100, {99});  // the enemy's strike misses
  bm().OnKaoJin(e);
  EXPECT_FLOAT_EQ(e->distance, 0);
  EXPECT_EQ(Cur(P::XingDongLi), 98);
  EXPECT_EQ(Kinds(), std::vector<E>{E::OnKaoJin});
  RunAll();
  EXPECT_EQ(Kinds(), (std::vector<E>{E::OnKaoJin, E::EnemyMiss, E::TryClickTheEnemy}));

  ClearPosted();
  bm().OnPush(e);
  // The push sends it from 0 to 3 and costs 3 points, 98 down to 95.
  EXPECT_FLOAT_EQ(e->distance, 3);
  EXPECT_EQ(Cur(P::XingDongLi), 95);
  RunAll();
  EXPECT_FLOAT_EQ(e->distance, 0) << "a moving enemy closes in by row 20, not below 0";
  // Closing in uses up the enemy's turn: it is ready to attack, but no strike is posted until the
  // next one.
  EXPECT_EQ(e->mind, state::EnemyMindType::Attack);
  EXPECT_EQ(Kinds(), (std::vector<E>{E::OnPush, E::TryClickTheEnemy}));

  GiveBeiDong({B::WangWangWang3, B::BaDeEr3});
  bm().OnPush(e);
  bm().OnKaoJin(e);
  // The push and the approach together bring two cheers and lift health from 50 to 52.
  EXPECT_EQ(bm().zhuWeiLayer, 2);
  EXPECT_EQ(Cur(P::Health), 52);
  GiveTalents({10126});
  e->distance = 10;
  bm().OnPush(e);
  EXPECT_FLOAT_EQ(e->distance, 5) << "15 or more comes back to 5";

  // One point is less than either cost of 2 and 3. Both actions are refused with their message and
  // post no event.
  SetPro(10001, 1, 1000);
  ClearPosted();
  bm().OnKaoJin(e);
  bm().OnPush(e);
  EXPECT_TRUE(Kinds().empty());
  EXPECT_EQ(Floats(), (std::vector<std::string>{"行动力不足", "行动力不足"}));
}

// One strike that lands takes the rounded damage from health, 1 from San, and adds an endurance
// stack while KeQing3 is there.
TEST_F(BattleTurnTest, EnemyStrikeTakesHealthSanityAndStacks) {
  GiveBeiDong({B::KeQing3});
  auto madman = AddEnemy(1, 2, 0);
  random->Push(0, 100, {0});
  int finished = 0;
  // Starts one below the limit, so the first strike reaches 15 and the second has to stop there.
  bm().yiRouKeGangLayer = 14;
  bm().EnemyHitP(madman, [&] { ++finished; });
  EXPECT_EQ(Cur(P::Health), 50 - 3);  // 3.494 rounds to 3
  EXPECT_EQ(Cur(P::San), 49);
  EXPECT_EQ(bm().yiRouKeGangLayer, 15);
  random->Push(0, 100, {0});
  bm().EnemyHitP(madman, {});
  EXPECT_EQ(bm().yiRouKeGangLayer, 15) << "at most 15";
  // Runs the continuation of the first strike, the one that was given the callback; the strikes
  // without a callback must not add to the count.
  Continue(E::OnEnemyHitP);
  EXPECT_EQ(finished, 1);

  SetPro(10004, 2, 100);
  random->Push(0, 100, {0});
  bm().EnemyHitP(madman, {});
  EXPECT_EQ(Cur(P::Health), 0) << "never below 0";
}

// Two enemies are ready to strike, but the first brings health to 0. The rest of the turn is
// dropped, and its closing callback never runs.
TEST_F(BattleTurnTest, DeathEndsTheTurnAndTheRunOnce) {
  auto madman = AddEnemy(1, 2, 0);
  auto second = AddEnemy(1, 2, 0);
  // The strike of 3.494 rounds to 3, which takes exactly all the health.
  SetPro(10004, 3, 100);
  random->Push(0, 100, {0, 0});
  bool finished = false;
  bm().OnNextEnemyAction([&] { finished = true; });
  Continue(E::OnEnemyHitP);
  EXPECT_TRUE(run->dead);
  EXPECT_EQ(Saves(), 1);
  EXPECT_EQ(Posted(E::OnEnemyHitP), 1) << "the second enemy does not strike";
  EXPECT_FALSE(finished);
  // The check still answers true for a dead run, but it must not save again, as later steps may
  // ask more than once.
  EXPECT_TRUE(bm().CheckDeath());
  EXPECT_EQ(Saves(), 1) << "settled once";
  EXPECT_EQ(account->triggeredNPCResList.back(), state::ResultType(56));
}

// Two runs that cannot die: a tutorial run at health 0, and a run with no health entry at all,
// where no value could say that the player is dead.
TEST_F(BattleTurnTest, TutorialRunAndRunWithoutHealthSurvive) {
  for (bool tutorial : {true, false}) {
    SCOPED_TRACE(tutorial);
    run->xinShou = tutorial;
    if (!tutorial)
      run->realProList.erase(std::remove_if(run->realProList.begin(), run->realProList.end(),
                                            [](const auto& p) { return p->id == 10004; }),
                             run->realProList.end());
    else
      SetPro(10004, 0, 100);
    EXPECT_FALSE(bm().CheckDeath());
    EXPECT_FALSE(run->dead);
  }
}

// The escape goes in two steps. Confirming pays the points, raises the exposure and clears the
// stacks; the place is closed and the enemies are removed only in the continuation of the exposure
// event.
TEST_F(BattleTurnTest, EscapePaysExposureClosesThePlaceAndClearsTheFight) {
  auto e = AddEnemy(2, 1, 5);
  // Close enough to the top that the escape's rise would pass 100.
  place->baoLuZhi = 90;
  bm().zhuWeiLayer = bm().yiRouKeGangLayer = 3;
  bm().curActiveEnemy = e;
  bm().TryEscape();
  EXPECT_EQ(HintText(), "你已惊动敌人，花费7行动力可以逃走，但会受伤且今日无法进入该区域，确定逃走吗？");
  ASSERT_TRUE(ClickHint("Btn_Ok"));
  EXPECT_EQ(Cur(P::XingDongLi), 93);
  EXPECT_EQ(place->baoLuZhi, 100) << "at most 100";
  EXPECT_EQ(bm().zhuWeiLayer + bm().yiRouKeGangLayer, 0);
  EXPECT_FALSE(place->todayEscaped) << "the exposure rise is shown first";
  ASSERT_TRUE(Continue(E::AddBaoLuZhi));
  EXPECT_TRUE(place->todayEscaped);
  EXPECT_TRUE(run->curEnemyList.empty());
  EXPECT_FALSE(bm().curActiveEnemy);
  EXPECT_EQ(Posted(E::OnEscape), 1);
  EXPECT_TRUE(gsm().openMap);
}

// With 5 points against a cost of 7 the first yes leads to a second question, which names the
// price in health and San. Only the second yes pays it.
TEST_F(BattleTurnTest, FlightWithoutActionPointsTakesHealthSanityThenTheCost) {
  AddEnemy(2, 1, 5);
  SetPro(10001, 5, 1000);
  SetPro(10005, 4, 100);
  GiveTalents({10125});
  place->baoLuZhi = 30;
  bm().TryEscape();
  ASSERT_TRUE(ClickHint("Btn_Ok"));
  EXPECT_EQ(HintText(), "行动力不足以逃走，需要损失饱腹X10；健康X10；精神X10进行逃亡");
  ASSERT_TRUE(ClickHint("Btn_Ok"));
  EXPECT_EQ(Cur(P::Health), 40);
  EXPECT_EQ(Cur(P::San), 0) << "never below 0";
  // The cost is still taken in full after the other losses: 5 - 7 = -2. Code that reads the action
  // points must cope with a negative value.
  EXPECT_EQ(Cur(P::XingDongLi), -2) << "the escape cost still leaves negative action points";
  EXPECT_EQ(place->baoLuZhi, 30) << "talent 10125: no exposure";
}

// With the item in the knapsack, the question offers it in place of the paid escape. One of the
// two is used up, and points and exposure stay as they were.
TEST_F(BattleTurnTest, SmokeBombEscapesFreeButStillClosesThePlace) {
  AddEnemy(2, 1, 5);
  state::ItemManager::Instance().GetItem(20023, 2);
  place->baoLuZhi = 30;
  bm().TryEscape();
  EXPECT_EQ(HintText(), "是否使用烟雾弹逃跑(无逃跑惩罚）？");
  ASSERT_TRUE(ClickHint("Btn_Ok"));
  EXPECT_EQ(Held(20023), 1);
  EXPECT_EQ(Cur(P::XingDongLi), 100);
  EXPECT_EQ(place->baoLuZhi, 30);
  // The escape is finished by this event's continuation even though the exposure did not rise, so
  // the event has to be posted in that case too.
  Continue(E::AddBaoLuZhi);
  EXPECT_TRUE(place->todayEscaped);
}

// On a boss day the question is a different one. Saying yes leaves the enemy listed, costs no
// points and posts no event.
TEST_F(BattleTurnTest, BossDayRefusesEscape) {
  auto e = AddEnemy(2, 1, 5);
  run->wuJin = true;
  WuJinManager::Instance().wuJinNextDayChooseType = WuJinNextDayChooseType::Boss;
  bm().TryEscape();
  EXPECT_EQ(HintText(), "敌潮来袭，无法逃跑，是否放弃生存？");
  ASSERT_TRUE(ClickHint("Btn_Ok"));
  EXPECT_TRUE(Listed(e));
  EXPECT_EQ(Cur(P::XingDongLi), 100);
  EXPECT_TRUE(Kinds().empty());
}

// The label weighs the strikes needed for the kill against what the player can afford in action
// points and in health.
TEST_F(BattleTurnTest, DangerLabel) {
  // Enemy 2: body 50 %, 10 health; bare hands: hit 30 %, damage [1.2, 3.0] + strength.
  // n = 10 / ((1.26 + 3.15) / 2 x 0.3) = 15.1 strikes of 28 action points each; the enemy takes
  // 1.747 x 0.92 = 1.61 health a strike, so c = health / 1.61.
  auto e = AddEnemy(2, 1, 0);
  // 1000 points pay for about 35 strikes, more than the 15.1 needed, so in the loop only health
  // decides.
  SetPro(10001, 1000, 1000);
  const std::vector<std::pair<int64_t, const char*>> byHealth = {
      {1000, "轻松"}, {100, "费力"}, {50, "困难"}, {40, "拼死一搏"}, {20, "无法战胜"}};
  // Against the 15.1 strikes needed, the healths last about 621, 62, 31, 25 and 12 strikes. Only
  // the last falls short, which makes the fight unwinnable.
  for (const auto& [health, label] : byHealth) {
    SetPro(10004, health, 1000);
    EXPECT_EQ(bm().EnemyDanger(*e), label) << health;
  }
  SetPro(10004, 1000, 1000);
  SetPro(10001, 400, 1000);
  // The points pay for about 14.3 strikes, below 15.1, so full health does not help.
  EXPECT_EQ(bm().EnemyDanger(*e), "无法战胜") << "400 / 28 action points give fewer strikes than needed";
  SetPro(10001, 1000, 1000);
  auto armoured = AddEnemy(6);
  EXPECT_EQ(bm().EnemyDanger(*armoured), "无法战胜") << "no positive expected damage";
  auto harmless = AddEnemy(5);
  SetPro(10007, 625, 1000);  // an enemy that cannot hurt
  SetPro(10004, 1, 100);
  // An enemy that deals no damage is easy even at 1 health; the division by its damage must not
  // spoil this case.
  EXPECT_EQ(bm().EnemyDanger(*harmless), "轻松");
}

// Checks the exposure gain of an action, then the three outcomes of an encounter step: a spawn, a
// higher exposure, or nothing but the callback.
TEST_F(BattleTurnTest, ExposureGainAndEncounterStep) {
  EXPECT_EQ(gsm().BaoLuZhiAdd(core::SceneType(8), MapActionType::HitEnemy), 15);
  // The gain falls by 20 % and 50 % together for SouGua, which leaves 0.3, and by 50 % for
  // HitEnemy. Others is not lowered.
  GiveTalents({10127, 10128});
  EXPECT_EQ(gsm().BaoLuZhiAdd(core::SceneType(8), MapActionType::SouGua), 4);    // 0.3 x 15 = 4.5, half to even
  EXPECT_EQ(gsm().BaoLuZhiAdd(core::SceneType(8), MapActionType::HitEnemy), 8);  // 0.5 x 15 = 7.5
  EXPECT_EQ(gsm().BaoLuZhiAdd(core::SceneType(8), MapActionType::Others), 15);
  run->choosedTalentList.clear();

  // Exposure 80: T = 60. A draw below spawns and lowers the exposure by row 16.
  place->baoLuZhi = 80;
  int called = 0;
  random->Push(0, 100, {59});
  gsm().CheckIfMeetEnemy(
      core::SceneType(8), [&] { ++called; }, MapActionType::SouGua);
  EXPECT_EQ(run->curEnemyList.size(), 1u);
  EXPECT_EQ(place->baoLuZhi, 70);
  EXPECT_EQ(Posted(E::BrushAEnemy), 1);
  random->Push(0, 100, {60});
  gsm().CheckIfMeetEnemy(
      core::SceneType(8), [&] { ++called; }, MapActionType::SouGua);
  // The draw of 60 does not spawn, so the exposure rises by the full 15, from 70 to 85. The
  // talents were cleared above for this.
  EXPECT_EQ(place->baoLuZhi, 85);
  EXPECT_EQ(Posted(E::AddBaoLuZhi), 1);
  // Neither outcome runs the callback at once: it waits in the continuation of the posted event.
  EXPECT_EQ(called, 0);
  // The limit (2) reached: the callback runs at once.
  AddEnemy(2);
  gsm().CheckIfMeetEnemy(
      core::SceneType(8), [&] { ++called; }, MapActionType::SouGua);
  EXPECT_EQ(called, 1);

  // Leaving a building: one try per inside action, up to the place's limit.
  run->curEnemyList.clear();
  place->todayAppearedEnemyNum = 0;
  place->baoLuZhi = 100;
  // Three opened boxes mean three tries, and all three draws succeed, but the place's limit of 2
  // ends the spawning. The counter goes back to 0 so that the next visit starts fresh.
  MapManager::Instance().insideOpenBoxNum = 3;
  random->Push(0, 100, {0, 0, 0});
  gsm().CheckIfMeetEnemy(core::SceneType(8), {}, MapActionType::OutMapInside);
  EXPECT_EQ(run->curEnemyList.size(), 2u);
  EXPECT_EQ(MapManager::Instance().insideOpenBoxNum, 0);
  EXPECT_EQ(Posted(E::BrushGroupEnemy), 1);
}

// On a boss night the stage's enemies come without a draw, as many as the place still has room for
// and the stage still lacks.
TEST_F(BattleTurnTest, BossNightSpawnsTheStageAndSavesWhenCleared) {
  run->wuJin = true;
  auto& wuJin = WuJinManager::Instance();
  wuJin.wuJinNextDayChooseType = WuJinNextDayChooseType::Boss;
  wuJin.curWuJinSetting = cfg::DataTable::table->TbWuJin().GetOrDefault(1);
  gsm().CheckIfMeetEnemy(core::SceneType(8), {}, MapActionType::SouGua);
  EXPECT_EQ(run->curEnemyList.size(), 2u) << "min(place limit 2 - 0, stage 3 - 0)";
  run->curEnemyList.clear();
  // All 3 of the stage's enemies have appeared and none is left, so the stage is cleared: the
  // callback runs and the run is saved.
  place->todayAppearedEnemyNum = 3;
  int called = 0;
  gsm().CheckIfMeetEnemy(
      core::SceneType(8), [&] { ++called; }, MapActionType::SouGua);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Saves(), 1);
  wuJin.curWuJinSetting = cfg::DataTable::table->TbWuJin().GetOrDefault(2);
  place->todayAppearedEnemyNum = 5;
  gsm().CheckIfMeetEnemy(
      core::SceneType(8), [&] { ++called; }, MapActionType::SouGua);
  EXPECT_EQ(Saves(), 1) << "not after the last stage";
}

TEST_F(BattleTurnTest, GossipQueuedOnceAndPrayDrawsAmongFive) {
  // The NPC is added only when the run lacks it, so that the list never holds it twice.
  auto npc = NPCManager::Instance().FindNPCData(10026);
  if (!npc) {
    npc = Make<state::NPCData>();
    npc->settingId = 10026;
    run->npcList.push_back(npc);
  }
  XianYanSuiYuManager::Instance().InsertTomorrow("早上好");
  // The same line queued a second time must be dropped, or it would be said twice the next day.
  XianYanSuiYuManager::Instance().InsertTomorrow("早上好");
  EXPECT_EQ(npc->readyToInsertTomorrowList.size(), 1u);
  random->Push(0, 5, {4});
  // Index 4 is the last of the five ids that start at 10004, which gives 10008.
  EXPECT_EQ(WuJinManager::Instance().GenerateAddProId(), 10008);
}

// A run can list an enemy whose table row no longer exists. Init removes it with a log line, keeps
// the others in place, and so lets the formulas rely on a row for each listed enemy.
TEST_F(BattleTurnTest, InitDropsEnemiesWhoseRowIsGone) {
  auto e = AddEnemy(2);
  auto ghost = Make<EnemyData>();
  ghost->enemyId = 99;
  ghost->enemySetting.SetId(99);
  run->curEnemyList.push_back(ghost);
  bm().Init();
  EXPECT_EQ(run->curEnemyList, BattleManager::EnemyList{e});
  EXPECT_EQ(log.Count("99 has no TbEnemy row"), 1);
}

}  // namespace
}  // namespace world::testing
