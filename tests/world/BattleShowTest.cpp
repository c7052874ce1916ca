// The fight's presentation: each event shown 0.5 s under the click block before its
// continuation runs, the enemy markers and their clicks, the next pick after an action.
#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "engine/GameObject.h"
#include "tests/world/BattleFixture.h"
#include "ui/PanelManager.h"
#include "world/BattleShowManager.h"
#include "world/WuJinChoosePanel.h"
#include "world/WuJinManager.h"

namespace world::testing {
namespace {

using E = core::TheEventType;

// Runs the fight with the real BattleShowManager listening, so continuations come from stepping
// the world's time and not from Continue. The listener on OnChoosedEnemy records which enemy each
// pick or marker click names.
class BattleShowTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    LoadFight();
    show().Init();
    core::EventCenter::Register(E::OnChoosedEnemy,
                                core::EventListenerWithParam(this, [this](const core::BoxedArray& a) {
                                  const auto* e = core::ArgAt<Ptr<EnemyData>>(a, 0);
                                  // A null entry is stored when the argument is not an enemy, so
                                  // that the event still counts in the size checks.
                                  chosen.push_back(e ? *e : nullptr);
                                }));
  }
  BattleShowManager& show() { return BattleShowManager::Instance(); }
  // The number of click blocks now held. It must be back at 0 once a presentation ends, or the
  // screen would stay locked.
  int Blocks() const { return ui::PanelManager::Instance().waitAnimNum; }
  std::vector<Ptr<EnemyData>> chosen;
};

TEST_F(BattleShowTest, ASpawnShowsItsMarkerThenRunsTheCallbackAfterHalfASecond) {
  // Index 1 takes the second of the place's two enemies, the one the marker's name is checked
  // against.
  random->Push(0, 2, {1});
  int called = 0;
  bm().BrushAEnemy(*place, [&] { ++called; });
  ASSERT_EQ(show().Markers().size(), 1u);
  HeadEnemyView* marker = show().Markers()[0];
  EXPECT_EQ(marker->txt_name->GetText(), "敌人2");
  EXPECT_EQ(marker->txt_hp->GetText(), "10/10");
  EXPECT_EQ(marker->txt_mind->GetText(), "移动");
  EXPECT_EQ(Blocks(), 1) << "clicks wait while the arrival shows";
  // Two steps of 0.2 s make 0.4 s, still short of the half second. The further 0.1 s completes it
  // and runs the callback.
  world->Step(0.2f, 2);
  EXPECT_EQ(called, 0);
  world->Step(0.1f);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Blocks(), 0) << "always released";

  // Clicking a marker sends the same enemy object that is listed in the run, which the pointer
  // comparison confirms.
  ASSERT_TRUE(marker->btn->Click());
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], run->curEnemyList[0]);
}

// With an empty callback the arrival falls back to picking an enemy, and it takes the last one
// listed, which is the newcomer.
TEST_F(BattleShowTest, ASpawnWithoutCallbackOpensThePageOnTheNewEnemy) {
  bm().BrushAEnemy(*place, {});
  world->Step(0.25f, 2);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], run->curEnemyList.back());
}

// Follows one kill through its chain: the strike is shown, its continuation posts the kill, the
// kill's continuation raises the exposure, and after that the remaining enemy acts and is picked.
TEST_F(BattleShowTest, AKillIsShownStepByStepAndRemovesTheMarker) {
  SetPro(10006, 0, 1000);
  place->baoLuZhi = 20;
  auto e = AddEnemy(2);
  auto other = AddEnemy(2, 1, 5);
  // AddEnemy writes straight into the run's list and posts no event, so the markers have to be
  // built by hand.
  show().RebuildMarkers();
  ASSERT_EQ(show().Markers().size(), 2u);
  // One point is below the least bare-hand strike of about 1.2, so the strike kills whatever is
  // drawn.
  e->curHP = 1;
  random->Push(0, 100, {99, 99});  // no skill gain; the other enemy's... it only moves
  bm().OnHit(bm().BareHands(), HitPosType::Body, e);
  EXPECT_EQ(show().shown, std::vector<E>{E::OnHit});
  // Each 0.5 s of stepping finishes one presentation, and its continuation posts the next event at
  // once. That is why KillEnemy is already listed here.
  world->Step(0.25f, 2);
  EXPECT_EQ(show().shown, (std::vector<E>{E::OnHit, E::KillEnemy}));
  EXPECT_EQ(show().Markers().size(), 1u) << "the killed enemy's marker goes";
  world->Step(0.25f, 2);
  // The exposure rise (AddBaoLuZhi) belongs to the in-run screen; run its follow-up here.
  ASSERT_TRUE(Continue(E::AddBaoLuZhi));
  EXPECT_EQ(Blocks(), 0);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], other) << "the first enemy left";
  // It started at 5 and moved 3 closer in its turn.
  EXPECT_FLOAT_EQ(other->distance, 2) << "it closed in by the push distance";
}

TEST_F(BattleShowTest, MarkersGiveWayToThePageInTheScenesHolderAndComeBackWhenItHides) {
  // A place's scene with its markers' holder.
  auto& pm = ui::PanelManager::Instance();
  // Takes the first layer when there is no scene canvas, so that the holder has a parent in either
  // setup.
  engine::Transform* scenes = pm.trans_sceneCanvas ? pm.trans_sceneCanvas : pm.trans_layer1;
  ASSERT_NE(scenes, nullptr);
  // The markers are expected under an object of this name inside the scene. It must exist before
  // RebuildMarkers, which places them.
  engine::GameObject* holder = scenes->gameObject().CreateChild("Scene")->CreateChild("EffectParent");
  AddEnemy(2, 1, 5);
  show().RebuildMarkers();
  ASSERT_EQ(show().Markers().size(), 1u);
  ASSERT_EQ(show().Markers()[0]->gameObject().Parent(), holder);
  // ActiveInHierarchy also turns false when a parent is hidden, so this tells whether the card can
  // be seen, whichever object was switched off. The ActiveSelf check below reads the marker's own
  // flag.
  auto cardShown = [](HeadEnemyView* v) { return v->btn->gameObject().ActiveInHierarchy(); };
  EXPECT_TRUE(cardShown(show().Markers()[0]));
  show().MarkersGiveWay(true);
  AddEnemy(2, 1, 5);
  show().RebuildMarkers();  // a marker built while the page is shown gives way too
  ASSERT_EQ(show().Markers().size(), 2u);
  for (HeadEnemyView* v : show().Markers()) {
    EXPECT_FALSE(cardShown(v));
    EXPECT_TRUE(v->gameObject().ActiveSelf()) << "the marker stays open and listed";
  }
  show().MarkersGiveWay(false);
  for (HeadEnemyView* v : show().Markers()) EXPECT_TRUE(cardShown(v));
}

// Calls the escape itself, past the questions TryEscape asks. The markers are checked after the
// exposure event's continuation, since the fight is cleared there.
TEST_F(BattleShowTest, EscapeClearsTheMarkers) {
  AddEnemy(2, 1, 5);
  show().RebuildMarkers();
  ASSERT_EQ(show().Markers().size(), 1u);
  bm().OnReallyEscape(true);
  ASSERT_TRUE(Continue(E::AddBaoLuZhi));
  EXPECT_TRUE(show().Markers().empty());
}

}  // namespace
}  // namespace world::testing

namespace world::testing {
namespace {

// Tests the night's choice panel in an endless run. What is chosen is kept in the WuJinManager
// singleton and decides the next day.
class NightPanelTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    LoadFight();
    run->wuJin = true;
  }
  WuJinChoosePanel* Open() {
    auto& pm = ui::PanelManager::Instance();
    return pm.OpenPanel<WuJinChoosePanel>(pm.trans_layer3);
  }
};

// On days that divide by ten, day 0 included, the boss button stands alone. The click closes the
// panel, so each round of the loop opens it afresh.
TEST_F(NightPanelTest, OffersTheBossOnlyEveryTenthDay) {
  for (int day : {0, 10, 20}) {
    SCOPED_TRACE(day);
    run->day = day;
    auto* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->btn_boss->gameObject().ActiveSelf());
    EXPECT_FALSE(panel->btn_home->gameObject().ActiveSelf());
    EXPECT_FALSE(panel->btn_addPro->gameObject().ActiveSelf());
    ASSERT_TRUE(panel->btn_boss->Click());
    EXPECT_EQ(WuJinManager::Instance().wuJinNextDayChooseType, WuJinNextDayChooseType::Boss);
    EXPECT_TRUE(panel->closed) << "a choice closes the night";
  }
  // The boss choice from the last round still holds, which makes the approach free.
  EXPECT_EQ(bm().KaoJinCostXingDongLi(), 0) << "the boss day's fights cost nothing";
}

TEST_F(NightPanelTest, PrayRaisesTheDrawnPropertyOnce) {
  run->day = 7;
  // The property is drawn while the panel opens, so the script must come first. Index 1 gives
  // 10005, counted from 10004.
  random->Push(0, 5, {1});  // San
  auto* panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->btn_boss->gameObject().ActiveSelf());
  EXPECT_TRUE(panel->btn_map->gameObject().ActiveSelf());
  EXPECT_EQ(panel->addProId, 10005);
  EXPECT_EQ(panel->txt_addPro->GetText(), "祈祷（理智+25)");
  ASSERT_TRUE(panel->btn_addPro->Click());
  // San starts at 50, and the pray button adds the 25 named in its text.
  EXPECT_EQ(Cur(cfg::PropertyIdType::San), 75);
  EXPECT_TRUE(panel->closed);
  EXPECT_EQ(WuJinManager::Instance().wuJinNextDayChooseType, WuJinNextDayChooseType::AddPro);
  // The second panel draws a property too, but going home must not grant it: only the pray button
  // does.
  auto* again = Open();
  ASSERT_TRUE(again->btn_home->Click());
  EXPECT_EQ(WuJinManager::Instance().wuJinNextDayChooseType, WuJinNextDayChooseType::Home);
  EXPECT_EQ(Cur(cfg::PropertyIdType::San), 75);
}

}  // namespace
}  // namespace world::testing
