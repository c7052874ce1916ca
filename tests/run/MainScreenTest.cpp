// The main in-run screen and the top bar over the run's test world: the NPC-in-range buttons, the
// timed wait and its click block across a scene switch, the map button's branches, the knapsack
// refusal, and the log views in step with the run log.
#include "RunFixture.h"

#include "core/EventCenter.h"
#include "engine/Scene.h"
#include "run/SingleGameBGMenuPanel.h"
#include "run/SingleGameMenuPanel.h"
#include "state/RecordManager.h"
#include "ui/PanelManager.h"
#include "world/SingleNPCView.h"

#include <gtest/gtest.h>

namespace run::testing {
namespace {

using core::TheEventType;
using Place = world::GameSceneManager::SceneType;

// Opens the real panels over the loaded run and drives them the way the game does, through event
// broadcasts and click handlers, with the world stepped by hand where time matters.
class MainScreenTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Load();
  }
  // Stands for entering a scene. The scene type is set before the panel opens, and a panel left
  // from the previous scene is closed first, so the result is a fresh one. Pointers from an
  // earlier call are stale afterwards, so tests take the new result or ask the manager again.
  SingleGameBGMenuPanel* Open(Place scene) {
    auto& scenes = world::GameSceneManager::Instance();
    scenes.curSceneType = scene;
    auto& pm = ui::PanelManager::Instance();
    if (auto* open = pm.GetPanel<SingleGameBGMenuPanel>()) pm.ClosePanel(open);
    return dynamic_cast<SingleGameBGMenuPanel*>(pm.OpenPanel("SingleGameBGMenuPanel", pm.trans_layer2, {scene}));
  }
  // A bare view with a new record that carries just the id. Every call makes another object, so
  // two figures with the same id are still different views.
  world::SingleNPCView* Figure(int32_t npcId) {
    engine::GameObject* o = world->engine().GetScene().CreateObject("Figure" + std::to_string(npcId));
    auto* v = o->AddComponent<world::SingleNPCView>();
    v->npcData = Make<state::NPCData>();
    v->npcData->settingId = npcId;
    return v;
  }
  // Asks for the whole chain of parents, so a button under a hidden box counts as hidden even if
  // its own flag is on.
  static bool Shown(const engine::Component* c) { return c->gameObject().ActiveInHierarchy(); }
  static bool Shown(const engine::Transform* t) { return t->gameObject().ActiveInHierarchy(); }
  ui::PanelManager& panels() { return ui::PanelManager::Instance(); }
};

TEST_F(MainScreenTest, NpcButtonsFollowTheTriggerAreasByViewAndByRecord) {
  SingleGameBGMenuPanel* screen = Open(Place::Home);
  ASSERT_NE(screen, nullptr);
  world::SingleNPCView* a = Figure(10002);
  world::SingleNPCView* b = Figure(10003);
  auto enter = [](world::SingleNPCView* v) { core::EventCenter::Broadcast(TheEventType::OnTriggerNPC, {v}); };
  enter(a);
  enter(a);
  enter(b);
  ASSERT_EQ(screen->curTriggerNPCViewList.size(), 2u) << "the same view twice is one button";
  EXPECT_EQ(screen->curTriggerNPCBtnViewList.size(), 2u);
  // This figure never entered, and the record in the next broadcast is new and belongs to no view;
  // neither may remove a listed entry.
  core::EventCenter::Broadcast(TheEventType::OnLeaveNPC, {Figure(10059)});
  core::EventCenter::Broadcast(TheEventType::OnLeaveNPCByData, {Make<state::NPCData>()});
  EXPECT_EQ(screen->curTriggerNPCViewList.size(), 2u) << "unlisted views and records change nothing";
  // Leaving by record must find the view that holds it: b goes and a stays. The button list is
  // kept in step with the view list.
  core::EventCenter::Broadcast(TheEventType::OnLeaveNPCByData, {b->npcData});
  ASSERT_EQ(screen->curTriggerNPCViewList.size(), 1u);
  EXPECT_EQ(screen->curTriggerNPCViewList[0].Get(), a);
  core::EventCenter::Broadcast(TheEventType::OnLeaveNPC, {a});
  EXPECT_TRUE(screen->curTriggerNPCViewList.empty());
  EXPECT_TRUE(screen->curTriggerNPCBtnViewList.empty());
  // The list is filled again first, so that finding it empty after the reopen means something.
  enter(b);
  Open(Place::Home);
  EXPECT_TRUE(panels().GetPanel<SingleGameBGMenuPanel>()->curTriggerNPCViewList.empty()) << "a new scene starts empty";
}

TEST_F(MainScreenTest, TheTimedWaitBlocksClicksUntilItEndsAndAScenesSwitchReleasesIt) {
  SingleGameBGMenuPanel* screen = Open(Place::Home);
  ASSERT_NE(screen, nullptr);
  int done = 0;
  std::function<void()> cb = [&done] { ++done; };
  core::EventCenter::Broadcast(TheEventType::AddBaoLuZhi, {cb});
  // The wait is counted, and clicks stay blocked while the count is above zero.
  EXPECT_EQ(panels().waitAnimNum, 1);
  EXPECT_FALSE(ui::UiHooks::Get().CanHandle() && panels().CanHandle());
  // Two steps make 0.4 seconds and the wait still runs; the third, at 0.6, ends it. The callback
  // runs once and the block is released with it.
  world->Step(0.2f, 2);
  EXPECT_EQ(done, 0);
  world->Step(0.2f, 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(panels().waitAnimNum, 0);

  // The search's wait, cut by a scene switch: the block goes, the follow-up never runs.
  core::EventCenter::Broadcast(TheEventType::OnSearchRes, {cb});
  EXPECT_EQ(panels().waitAnimNum, 1);
  // Opening the next scene closes the panel that owns the wait. The count must drop at once, or
  // the block would outlive the panel that could release it.
  Open(Place::CeShiDaJie);
  EXPECT_EQ(panels().waitAnimNum, 0);
  // A full second more, longer than the first wait took, gives a surviving callback time to run;
  // the count stays at 1.
  world->Step(0.5f, 2);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(panels().CanHandle());
}

TEST_F(MainScreenTest, TheMapButtonAndTheKnapsackFollowTheMapAndTheEnemies) {
  GiveTalents({10040});
  SingleGameBGMenuPanel* screen = Open(Place::Home);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Shown(screen->btn_shouChong));
  auto& scenes = world::GameSceneManager::Instance();
  // The map open (its panel posts OnOpenMap): the top-up and give-up buttons go, the knapsack
  // stays in Home.
  scenes.openMap = true;
  core::EventCenter::Broadcast(TheEventType::OnOpenMap);
  EXPECT_FALSE(Shown(screen->btn_shouChong));
  EXPECT_FALSE(Shown(screen->btn_giveUp));
  EXPECT_TRUE(Shown(screen->btn_knapsack));
  // A place escaped today stays closed; otherwise the map closes by entering the place again.
  if (!scenes.FindPosData(Place::Home)) {
    // The place needs a record, because the lines below write through the result of FindPosData
    // without checking it.
    auto home = Make<state::PosData>();
    home->sceneType = state::SceneType::Home;
    run->posList.push_back(home);
  }
  scenes.FindPosData(Place::Home)->todayEscaped = true;
  // Refused: a message floats up and the map stays open. With the flag cleared, the same click
  // closes it.
  screen->OnOutClick();
  EXPECT_EQ(Floats(), std::vector<std::string>{"今日无法进入该地区"});
  EXPECT_TRUE(scenes.openMap);
  scenes.FindPosData(Place::Home)->todayEscaped = false;
  screen->OnOutClick();
  EXPECT_FALSE(scenes.openMap);

  // Outside Home the knapsack is hidden whether the map is open or not.
  screen = Open(Place::CeShiDaJie);
  EXPECT_FALSE(Shown(screen->btn_knapsack));
  scenes.openMap = true;
  core::EventCenter::Broadcast(TheEventType::OnOpenMap);
  EXPECT_FALSE(Shown(screen->btn_knapsack));

  // Enemies: the knapsack is refused unless the bond passive ZhaoLei4 is held.
  screen = Open(Place::Home);
  run->curEnemyList.push_back(Make<state::EnemyData>());
  // Drops the messages seen so far, so the next check sees just what this click produced.
  ClearSeen();
  screen->OnKnapsackClick();
  EXPECT_EQ(Floats(), std::vector<std::string>{"解决掉敌人才能打开背包"});
  ClearSeen();
  // Enemies are still listed, so the missing refusal comes from the passive alone.
  GiveBeiDong({state::NPCHaoGanBeiDongType::ZhaoLei4});
  screen->OnKnapsackClick();
  EXPECT_TRUE(Floats().empty());
  // With enemies the map button escapes instead of opening the map.
  screen->OnOutClick();
  EXPECT_FALSE(scenes.openMap);
}

TEST_F(MainScreenTest, TheLogViewsStayInStepWithTheRunLog) {
  auto& records = state::RecordManager::Instance();
  // Fills the log to its limit before the bar opens, so the bar has to build a view for every line
  // and the next record must push one out.
  for (int i = 0; i < state::RecordManager::maxRecordNum; ++i) records.AddRecord("行" + std::to_string(i));
  world::GameSceneManager::Instance().curSceneType = Place::Home;
  auto* bar = dynamic_cast<SingleGameMenuPanel*>(panels().OpenPanel("SingleGameMenuPanel", panels().trans_layer3));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->recordTxtViewList.size(), 150u);
  // One line beyond the limit: the log drops its oldest and stays at 150, and the open bar follows
  // without being reopened.
  records.AddRecord("第151行");
  EXPECT_EQ(records.recordList.size(), 150u);
  EXPECT_EQ(bar->recordTxtViewList.size(), 150u) << "the oldest view goes before the new one comes";
  EXPECT_EQ(bar->txt_day->GetText(), "第" + std::to_string(run->day) + "周");
}

TEST_F(MainScreenTest, TheChildBoxShowsInHomeOnlyAndAFullBarAtTheTopLevel) {
  SingleGameBGMenuPanel* screen = Open(Place::Home);
  EXPECT_FALSE(Shown(screen->trans_child)) << "no child";
  Adopt();
  // The label shows the index plus one, hence Lv.100. Past the last level there is no next
  // threshold, so the experience text is empty and the bar is full in spite of the 30 points set
  // below.
  run->curAdoptionP->childHaoGanLvIndex = 99;  // past the last level
  run->curAdoptionP->childHaoGanExp = 30;
  // The panel is already open, so the new child appears through this event.
  core::EventCenter::Broadcast(TheEventType::OnAdoption);
  ASSERT_TRUE(Shown(screen->trans_child));
  EXPECT_EQ(screen->txt_haoGanLv->GetText(), "Lv.100");
  EXPECT_EQ(screen->txt_haoGanExp->GetText(), "");
  EXPECT_EQ(screen->img_haoGanBar->FillAmount(), 1.f);
  // The flag is set before the event because the panel reads it while refreshing. Just the talk
  // button goes; giving money stays possible.
  run->theExamRangeTalkedToChild = true;
  core::EventCenter::Broadcast(TheEventType::TalkToChild);
  EXPECT_FALSE(Shown(screen->btn_talkToChild));
  EXPECT_TRUE(Shown(screen->btn_giveMoney));
  // The adopted child is still in the run, so it is the scene that hides the box.
  screen = Open(Place::CeShiDaJie);
  EXPECT_FALSE(Shown(screen->trans_child)) << "Home only";
}

TEST_F(MainScreenTest, FlyingLootKeepsItsPlaceThenShrinksOntoTheKnapsackAndCloses) {
  SingleGameBGMenuPanel* screen = Open(Place::Home);
  ASSERT_NE(screen, nullptr);
  auto item = Make<state::ItemData>();
  item->settingId = 10001;
  item->num = 5;
  ui::SingleViewBase* cell = panels().OpenSingle(core::ObjectPoolSingle::AwardItemView, panels().trans_layer4, {item});
  ASSERT_NE(cell, nullptr);
  // Placed away from any default spot, so a jump during the change of parent would show.
  cell->transform().SetPosition({300, 500, 0});
  const engine::Vec3 before = cell->transform().Position();
  core::EventCenter::Broadcast(TheEventType::FlyItemFly, {cell});
  // The cell changes parent at once, and its world position must survive that, or the flight would
  // start from the wrong place.
  EXPECT_EQ(cell->gameObject().Parent(), &screen->trans_effectParent->gameObject());
  EXPECT_NEAR(cell->transform().Position().x, before.x, 0.01);
  EXPECT_NEAR(cell->transform().Position().y, before.y, 0.01);
  // Part of the way: the cell is still active and already smaller. The next two steps bring the
  // total to 0.65 seconds, by which time the move is over.
  world->Step(0.25f, 1);
  EXPECT_TRUE(cell->gameObject().ActiveSelf());
  EXPECT_LT(cell->transform().LocalScale().x, 1.f);
  world->Step(0.2f, 2);
  EXPECT_FALSE(cell->gameObject().ActiveSelf()) << "closed when the move ends";
}

}  // namespace
}  // namespace run::testing
