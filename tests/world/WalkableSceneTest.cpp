// The walkable scenes on their shipped layouts over the NPC world's records: the player's figure
// under the stick and the keys (bounds, release, footsteps), the NPC views after hide and show,
// the outline flash, the trigger events and the door, a view without a record, and the wander
// cycle with scripted draws.
#include <algorithm>
#include <cmath>

#include "NpcWorld.h"
#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "core/EventCenter.h"
#include "core/GameLinks.h"
#include "core/InputCheck.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "tests/engine/TestLog.h"
#include "ui/PanelManager.h"
#include "world/RdmMoveNPCView.h"
#include "world/RoleView.h"
#include "world/SingleNPCView.h"
#include "world/SingleScenePanel.h"

namespace world::testing {
namespace {

using core::SceneType;
using core::TheEventType;

// One step of the tests: a frame count divided by 60 is the time in seconds, so Step(30) is half a
// second and Step(600) ten.
constexpr float kWalkDt = 1.0f / 60.0f;

// Opens one walkable panel at a time and keeps plain pointers into it. A test calls Open() first
// and OpenStreet() next; scenePanel and role are null before that, and OpenStreet() sets both
// again after a Close().
class WalkableSceneTest : public NpcWorld {
 protected:
  // Returns void because the ASSERT macros leave a function with a plain return; a failed one ends
  // this helper, not the test that called it.
  void OpenStreet(const char* panel = "TestStreetPanel1", SceneType scene = SceneType::CeShiDaJie) {
    // A test that closes and reopens the panel comes here twice, and the flag keeps the door clip
    // from being added to the audio list a second time.
    if (!doorClip_) {
      doorClip_ = true;
      auto door = std::make_shared<engine::AudioClip>(engine::AudioClip{"Audio/OpenDoor", "OpenDoor.wav", 1.0f});
      audio->audioStructs.push_back({core::AudioClipType::OpenDoor, door});
      audio->Init();
    }
    auto& pm = ui::PanelManager::Instance();
    engine::Transform* parent = pm.trans_sceneCanvas ? pm.trans_sceneCanvas : pm.trans_layer0;
    scenePanel = dynamic_cast<SingleScenePanel*>(pm.OpenPanel(panel, parent, {scene, SceneType::Home}));
    ASSERT_NE(scenePanel, nullptr) << panel << " does not open";
    role = scenePanel->roleView;
    ASSERT_NE(role, nullptr);
    Step(1);
  }
  // Leaves scenePanel and role as they were, so neither may be used until OpenStreet() has run
  // again.
  void Close() { ui::PanelManager::Instance().ClosePanel(scenePanel); }
  void Step(int frames) { world->Step(kWalkDt, frames); }
  void Stick(float x) { world->backend.SetJoystick({x, 0}); }

  // Gives the first view with the id. A miss records a failure and returns null without stopping
  // the test, so the tests assert on the result where they keep it.
  SingleNPCView* View(int id) {
    for (SingleNPCView* v : scenePanel->npcViewList)
      if (v->npcIDType == id) return v;
    ADD_FAILURE() << "no view of NPC " << id;
    return nullptr;
  }
  // Local x, whereas PutRoleAt() takes a world x; the two must not be compared with each other.
  float X() const { return role->transform().LocalPosition().x; }
  void PutRoleAt(float worldX) {
    engine::Vec3 p = role->transform().Position();
    role->transform().SetPosition({worldX, p.y, p.z});
  }
  // On a bound exactly: the figure and the bounds share their parent.
  void PutRoleOn(engine::Transform* bound) {
    engine::Vec3 p = role->transform().LocalPosition();
    role->transform().SetLocalPosition({bound->LocalPosition().x, p.y, 0});
  }
  // Matches the event and the view together, so the same event from another view does not count.
  bool Saw(TheEventType t, SingleNPCView* v) const {
    return std::find(seen.begin(), seen.end(), std::make_pair(t, v)) != seen.end();
  }
  // Reads track 0. A missing skeleton or an empty track gives an empty string, so a comparison
  // with an animation's name fails instead of crashing.
  std::string Anim(engine::SkeletonAnimation* ske) const {
    auto e = ske ? ske->GetCurrent(0) : nullptr;
    return e ? e->animation : std::string();
  }

  SingleScenePanel* scenePanel = nullptr;
  RoleView* role = nullptr;
  bool doorClip_ = false;
  std::vector<std::pair<TheEventType, SingleNPCView*>> seen;
};

TEST_F(WalkableSceneTest, TheFigureRunsUnderTheStickStopsOnlyTowardsABoundAndIdlesOnRelease) {
  Open();
  OpenStreet();
  EXPECT_EQ(role->statusType, RoleStatusType::Idle);
  EXPECT_EQ(Anim(role->ske), "idle");
  EXPECT_FALSE(role->audioSource->IsPlaying());
  EXPECT_EQ(scenePanel->sceneType, SceneType::CeShiDaJie);
  EXPECT_EQ(scenePanel->beforeScene, SceneType::Home);
  // The ambient loop plays at the music's volume and follows it, as the footsteps do.
  ASSERT_NE(scenePanel->audio, nullptr);
  EXPECT_TRUE(scenePanel->audio->IsPlaying());
  audio->SetBGMVolume(0.4f);
  EXPECT_FLOAT_EQ(scenePanel->audio->Volume(), 0.4f);
  EXPECT_FLOAT_EQ(role->audioSource->Volume(), 0.4f);

  Stick(1);
  Step(2);
  ASSERT_EQ(role->statusType, RoleStatusType::Moving);
  EXPECT_EQ(Anim(role->ske), "run");
  EXPECT_FLOAT_EQ(role->ske->timeScale, 3.0f);
  EXPECT_TRUE(role->audioSource->IsPlaying());
  EXPECT_FLOAT_EQ(role->trans_icon->LocalScale().x, -1.0f);
  // Measured only after two frames, when the figure already runs, so that the start is not part of
  // the distance.
  const float x0 = X();
  Step(30);
  // 30 frames at 4.5 units a second make 4.5 * 0.5 = 2.25 units; the tolerance takes up the
  // rounding of 30 added steps.
  EXPECT_NEAR(X() - x0, 4.5f * 30 * kWalkDt, 1e-3f);

  // At the right bound only the step to the right is skipped: it runs in place, facing right.
  PutRoleOn(scenePanel->trans_rightBound);
  const float atBound = X();
  Step(10);
  EXPECT_FLOAT_EQ(X(), atBound);
  EXPECT_EQ(role->statusType, RoleStatusType::Moving);
  EXPECT_EQ(Anim(role->ske), "run");
  Stick(-1);
  Step(10);
  EXPECT_LT(X(), atBound);
  EXPECT_FLOAT_EQ(role->trans_icon->LocalScale().x, 1.0f);

  // The same at the left bound.
  PutRoleOn(scenePanel->trans_leftBound);
  const float atLeft = X();
  Step(10);
  EXPECT_FLOAT_EQ(X(), atLeft);
  Stick(1);
  Step(10);
  EXPECT_GT(X(), atLeft);

  // Released: idle in the next frame, footsteps off, normal speed.
  Stick(0);
  Step(2);
  const float rest = X();
  EXPECT_EQ(role->statusType, RoleStatusType::Idle);
  EXPECT_EQ(Anim(role->ske), "idle");
  EXPECT_FLOAT_EQ(role->ske->timeScale, 1.0f);
  EXPECT_FALSE(role->audioSource->IsPlaying());
  Step(10);
  EXPECT_FLOAT_EQ(X(), rest);
}

TEST_F(WalkableSceneTest, TheKeysWalkWhileTheStickRestsAndTheClockRuns) {
  Open();
  OpenStreet();
  bool clock = false;
  // The hook sits in the shared GameLinks and refers to a local variable, so it has to be cleared
  // before the test returns. Only EXPECTs follow, which do not leave early; an ASSERT in between
  // could skip the reset.
  core::GameLinks::Get().timeMoving = [&clock] { return clock; };
  engine::Input& in = world->engine().GetInput();
  const float x0 = X();
  in.FeedKey(engine::Key::D, true);
  Step(20);
  EXPECT_FLOAT_EQ(X(), x0) << "a held clock holds the keys";
  clock = true;
  // D has been down since before the first check and is not fed again: the clock alone sets the
  // figure moving.
  Step(20);
  EXPECT_GT(X(), x0);
  EXPECT_FLOAT_EQ(role->trans_icon->LocalScale().x, -1.0f);
  in.FeedKey(engine::Key::D, false);
  in.FeedKey(engine::Key::Left, true);
  Step(3);
  EXPECT_FLOAT_EQ(role->trans_icon->LocalScale().x, 1.0f);
  in.FeedKey(engine::Key::Left, false);
  Step(2);
  EXPECT_EQ(role->statusType, RoleStatusType::Idle);
  EXPECT_FLOAT_EQ(core::InputCheck::Instance().horizontalVal, 0.0f);
  core::GameLinks::Get().timeMoving = nullptr;
}

TEST_F(WalkableSceneTest, TheOnScreenStickDraggedRightWalksTheFigureAndCentresOnRelease) {
  Open();
  OpenStreet();
  ASSERT_NE(scenePanel->joystick, nullptr);
  // Layout is run by hand because the stick's bounds are read right after it, and the pointer is
  // aimed by them.
  world->engine().GetScene().RunLayout();
  const engine::Vec2 centre = scenePanel->joystick->transform().WorldBounds().Center();
  engine::Input& in = world->engine().GetInput();
  in.FeedPointerMove(centre);
  in.FeedPointerButton(true, centre);
  Step(1);
  // Far beyond the rim. A knob held at the rim in this direction has an x of 300 / sqrt(300 * 300
  // + 10 * 10), about 0.999 of the radius, hence the check against 0.9.
  in.FeedPointerMove({centre.x + 300, centre.y + 10});
  Step(3);
  EXPECT_GT(scenePanel->joystick->Value().x, 0.9f) << "the knob stops at the rim";
  EXPECT_FLOAT_EQ(core::InputCheck::Instance().horizontalVal, 1.0f);
  const float x0 = X();
  Step(10);
  EXPECT_EQ(role->statusType, RoleStatusType::Moving);
  EXPECT_GT(X(), x0);
  in.FeedPointerButton(false, {centre.x + 300, centre.y + 10});
  Step(2);
  EXPECT_FLOAT_EQ(scenePanel->joystick->Value().x, 0.0f);
  EXPECT_EQ(role->statusType, RoleStatusType::Idle);
  const engine::Vec2 knob = scenePanel->joystick->knob->WorldBounds().Center();
  EXPECT_NEAR(knob.x, centre.x, 0.5f);
}

TEST_F(WalkableSceneTest, AHiddenViewStaysHiddenAfterAClickShowsWithAFlashAndOutlinesUnderThePointer) {
  Open();
  OpenStreet();
  SingleNPCView* can = View(10027);
  ASSERT_TRUE(can && can->npcData);
  EXPECT_TRUE(can->gameObject().ActiveSelf());
  EXPECT_EQ(can->npcData->belongScene, SceneType::CeShiDaJie);

  can->npcData->hide = true;
  // No frame is stepped between the broadcast and the check, so the view has to react inside the
  // broadcast. The click is on another NPC, and still this view goes by its own record and hides.
  core::EventCenter::Broadcast(TheEventType::OnClickedNPC, {core::BoxedValue(Npc(10002))});
  EXPECT_FALSE(can->gameObject().ActiveSelf());
  core::EventCenter::Broadcast(TheEventType::OnShowNPC, {core::BoxedValue(Npc(10002))});
  EXPECT_FALSE(can->gameObject().ActiveSelf()) << "another NPC's show leaves it hidden";

  core::EventCenter::Broadcast(TheEventType::OnShowNPC, {core::BoxedValue(Npc(10027))});
  EXPECT_TRUE(can->gameObject().ActiveSelf());
  EXPECT_EQ(can->outline->OutlineWidth, 20);
  Step(30);  // on the way down
  EXPECT_GT(can->outline->OutlineWidth, 0);
  EXPECT_LT(can->outline->OutlineWidth, 20);
  Step(30);  // down after 1 s, back up after 2 s
  EXPECT_LE(can->outline->OutlineWidth, 1);
  Step(60);
  EXPECT_GE(can->outline->OutlineWidth, 19);
  // 30 + 30 + 60 + 185 = 305 frames, a little over five seconds. The loops go down, up, down, up
  // and down, so the fifth one ends at 0.
  Step(3 * 60 + 5);
  EXPECT_EQ(can->outline->OutlineWidth, 0);
  Step(60);
  EXPECT_EQ(can->outline->OutlineWidth, 0) << "five loops, then it rests";

  // The pointer over the figure outlines it; away, the outline goes.
  world->engine().GetScene().RunLayout();
  const engine::Vec2 over = can->btn->transform().WorldBounds().Center();
  world->engine().GetInput().FeedPointerMove(over);
  Step(1);
  EXPECT_EQ(can->outline->OutlineWidth, 20);
  world->engine().GetInput().FeedPointerMove({over.x, over.y + 400});
  Step(1);
  EXPECT_EQ(can->outline->OutlineWidth, 0);

  // A pooled reopening re-initialises the views: the record is read again.
  can->npcData->hide = false;
  Close();
  OpenStreet();
  EXPECT_TRUE(View(10027)->gameObject().ActiveSelf());
  EXPECT_EQ(View(10027)->outline->OutlineWidth, 0);
}

TEST_F(WalkableSceneTest, OnlyThePlayersFigurePostsTheTriggerEventsAndOpensTheDoorOnce) {
  Open();
  OpenStreet();
  auto listen = [&](TheEventType t) {
    // The inner lambda outlives the call to listen(), so it takes the event type by value.
    core::EventCenter::Register(t, core::EventListenerWithParam(this, [this, t](const core::BoxedArray& a) {
                                  SingleNPCView* const* v = core::ArgAt<SingleNPCView*>(a, 0);
                                  seen.emplace_back(t, v ? *v : nullptr);
                                }));
  };
  listen(TheEventType::OnTriggerNPC);
  listen(TheEventType::OnLeaveNPC);
  // The figure is moved out of the way and two frames pass before the list is cleared, so that
  // events caused by its starting place are not counted.
  PutRoleOn(scenePanel->trans_leftBound);
  Step(2);
  seen.clear();

  SingleNPCView* shop = View(10002);
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(shop->buildingske, nullptr);
  const int doors = Played("Audio/OpenDoor");
  EXPECT_EQ(Anim(shop->buildingske), "idle");

  // Another collider in the area changes nothing.
  engine::GameObject* stone = shop->gameObject().Parent()->CreateChild("Stone");
  stone->transform().MakeRect();
  stone->AddComponent<engine::BoxCollider2D>()->size = {40, 40};
  stone->transform().SetPosition(shop->transform().Position() + engine::Vec3{0, 40, 0});
  Step(2);
  EXPECT_TRUE(seen.empty());

  PutRoleAt(shop->transform().Position().x);
  Step(2);
  EXPECT_TRUE(Saw(TheEventType::OnTriggerNPC, shop));
  EXPECT_EQ(Anim(shop->buildingske), "kaimeng");
  EXPECT_FALSE(shop->buildingske->GetCurrent(0)->loop);
  EXPECT_EQ(Played("Audio/OpenDoor"), doors + 1);
  // Counts both kinds of event for the shop, so leaving and re-entering while the figure stands
  // still would show up too.
  auto aboutShop = [&] {
    return std::count_if(seen.begin(), seen.end(), [&](const auto& e) { return e.second == shop; });
  };
  const auto entered = aboutShop();
  Step(60);
  EXPECT_EQ(aboutShop(), entered) << "standing in the area posts nothing more";
  EXPECT_EQ(Played("Audio/OpenDoor"), doors + 1);

  PutRoleOn(scenePanel->trans_leftBound);
  Step(2);
  EXPECT_TRUE(Saw(TheEventType::OnLeaveNPC, shop));
  EXPECT_EQ(Anim(shop->buildingske), "idle");
  EXPECT_TRUE(shop->buildingske->GetCurrent(0)->loop);
}

TEST_F(WalkableSceneTest, TheChestsProgressFillsInASecondThenTheChestOpens) {
  Open();
  OpenStreet();
  SingleNPCView* can = View(10027);
  ASSERT_TRUE(can && can->img_baoXiangProcess);
  EXPECT_FLOAT_EQ(can->img_baoXiangProcess->FillAmount(), 0.0f);
  core::EventCenter::Broadcast(TheEventType::OnStartOpenBaoXiangAnim, {core::BoxedValue(Npc(10002))});
  Step(30);
  EXPECT_FLOAT_EQ(can->img_baoXiangProcess->FillAmount(), 0.0f) << "another NPC's chest";
  core::EventCenter::Broadcast(TheEventType::OnStartOpenBaoXiangAnim, {core::BoxedValue(Npc(10027))});
  Step(30);
  EXPECT_GT(can->img_baoXiangProcess->FillAmount(), 0.0f);
  EXPECT_EQ(Npc(10027)->todayUseNum, 0);
  // 62 frames in all, just over the second that the fill takes.
  Step(32);
  EXPECT_EQ(Npc(10027)->todayUseNum, 1) << "opened once the fill is full";
  EXPECT_FLOAT_EQ(can->img_baoXiangProcess->FillAmount(), 0.0f) << "and the view refreshed";
}

TEST_F(WalkableSceneTest, AViewWithoutARecordStaysHiddenAndIsLoggedOnce) {
  Open();
  // Has to be in place before the panel opens, since the opening is what brings the warning; one
  // capture spans both openings.
  enginetest::LogCapture log(engine::log::Level::Warn);
  OpenStreet();
  SingleNPCView* agent = View(10001);  // the NPC world has no row of the estate agent
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->npcData, nullptr);
  EXPECT_FALSE(agent->gameObject().ActiveSelf());
  Close();
  OpenStreet();
  EXPECT_FALSE(View(10001)->gameObject().ActiveSelf());
  EXPECT_EQ(log.Count("NPC 10001 has no record"), 1);
}

TEST_F(WalkableSceneTest, AWandererMovesWaitsAndMovesOnScriptedDrawsAndAClickStopsItUntilItsTalkEnds) {
  // The station's only wanderer.
  extraNpcRows.push_back(NpcRow(10090, "德米特里", 2, 1, {{"param1", Q("0")}, {"param2", Q("0")}}));
  Open();
  // These draws are hundredths of a second: 2.5 s of moving, 3 s of waiting, 4 s of moving. They
  // are queued before the panel opens because the wanderer takes its first ones then.
  random->Push(200, 600, {250, 300, 400});
  // The second range picks the direction: 50 gives moveLeft 1 and 49 gives -1. Despite its name,
  // moveLeft 1 goes towards greater x, with the icon turned by 180 degrees.
  random->Push(0, 100, {50, 49});
  OpenStreet("HuoCheZhanPanel", SceneType::HuoCheZhan);
  auto* walker = dynamic_cast<RdmMoveNPCView*>(View(10090));
  ASSERT_NE(walker, nullptr);
  ASSERT_EQ(walker->statusType, RdmMoveNPCViewStatusType::Move);
  EXPECT_FLOAT_EQ(walker->movingTime, 2.5f);
  EXPECT_EQ(walker->moveLeft, 1);
  EXPECT_EQ(walker->trans_icon->LocalEulerAngles().y, 180.0f);
  EXPECT_EQ(Anim(walker->ske), "run");
  const float x0 = walker->transform().LocalPosition().x;
  Step(60);
  EXPECT_NEAR(walker->transform().LocalPosition().x - x0, 1.0f, 0.05f);

  // Opening took 1 frame and the check above 60, so this makes 156 frames or 2.6 s, about 6 frames
  // into the wait.
  Step(95);  // 2.5 s moved in all: waiting 3 s now
  EXPECT_EQ(walker->statusType, RdmMoveNPCViewStatusType::WaitMove);
  EXPECT_FLOAT_EQ(walker->waitMoveTime, 3.0f);
  EXPECT_EQ(Anim(walker->ske), "idle");
  const float waited = walker->transform().LocalPosition().x;
  // 6 + 170 frames are 2.93 s, still short of the 3 s; the 15 that follow bring it to 3.18 s and
  // past the end.
  Step(170);
  EXPECT_EQ(walker->statusType, RdmMoveNPCViewStatusType::WaitMove);
  EXPECT_FLOAT_EQ(walker->transform().LocalPosition().x, waited);
  Step(15);
  ASSERT_EQ(walker->statusType, RdmMoveNPCViewStatusType::Move);
  EXPECT_FLOAT_EQ(walker->movingTime, 4.0f);
  EXPECT_EQ(walker->moveLeft, -1);
  EXPECT_EQ(walker->trans_icon->LocalEulerAngles().y, 0.0f);

  // Past the right bound it turns back.
  engine::Vec3 p = walker->transform().Position();
  walker->transform().SetPosition({scenePanel->trans_rightBound->Position().x + 1, p.y, p.z});
  // It was already heading for -1, so it is turned outwards first; otherwise the check would hold
  // without any turning back.
  walker->SetDirection(1);
  Step(1);
  EXPECT_EQ(walker->moveLeft, -1);

  // A click on another NPC changes nothing; one on it stops it until its talk ends.
  core::EventCenter::Broadcast(TheEventType::OnClickedNPC, {core::BoxedValue(Npc(10027))});
  EXPECT_EQ(walker->statusType, RdmMoveNPCViewStatusType::Move);
  core::EventCenter::Broadcast(TheEventType::OnClickedNPC, {core::BoxedValue(Npc(10090))});
  EXPECT_EQ(walker->statusType, RdmMoveNPCViewStatusType::Idle);
  const float stopped = walker->transform().LocalPosition().x;
  // Ten seconds, longer than the 6 s that the largest draw of the 200 to 600 range could give.
  Step(600);
  EXPECT_EQ(walker->statusType, RdmMoveNPCViewStatusType::Idle);
  EXPECT_FLOAT_EQ(walker->transform().LocalPosition().x, stopped);
  core::EventCenter::Broadcast(TheEventType::FinishStoryNPCDialog, {core::BoxedValue(Npc(10027))});
  EXPECT_EQ(walker->statusType, RdmMoveNPCViewStatusType::Idle);
  core::EventCenter::Broadcast(TheEventType::FinishStoryNPCDialog, {core::BoxedValue(Npc(10090))});
  EXPECT_EQ(walker->statusType, RdmMoveNPCViewStatusType::WaitMove);
  // Two moves and two waits drew a time; the last wait began with the end of the talk. Only three
  // values were queued, so the length of that wait is not checked.
  EXPECT_EQ(random->Asked(200, 600), 4);
}

TEST_F(WalkableSceneTest, AWandererWhoseRowCannotMoveIdlesFromTheStartAndNeverMoves) {
  extraNpcRows.push_back(NpcRow(10003, "黑市商人", 0, 1, {{"cannotMove", "true"}}));
  Open();
  OpenStreet("JiuXiFangPanel", SceneType::XinDongFang);
  auto* dealer = dynamic_cast<RdmMoveNPCView*>(View(10003));
  ASSERT_NE(dealer, nullptr);
  EXPECT_EQ(dealer->statusType, RdmMoveNPCViewStatusType::Idle);
  EXPECT_EQ(Anim(dealer->ske), "idle");
  const float x0 = dealer->transform().LocalPosition().x;
  // Ten seconds exceed the longest pause a wanderer can draw, so a dealer that was merely waiting
  // would have started by then.
  Step(600);
  EXPECT_EQ(dealer->statusType, RdmMoveNPCViewStatusType::Idle);
  EXPECT_FLOAT_EQ(dealer->transform().LocalPosition().x, x0);
}

}  // namespace
}  // namespace world::testing
