/*
 * Checks camera conversion, point queries, the ordered list of colliders and trigger events in
 * small scenes. Queries read the scene's colliders directly, while trigger events need a Physics2D
 * attached to the engine and arrive during RunFrame. Tree order ties the parts together: it orders
 * the collider list, and a later collider counts as lying on top of an earlier one.
 */
#include "engine/Physics2D.h"

#include "TestLog.h"
#include "engine/Camera2D.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/ErrorBoundary.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes the events its object receives into a log shared by the test's objects, so one list shows
// both who heard what and in which order. The log pointer must be set before the first event.
struct Journal : Component, TriggerHandler2D {
  std::vector<std::string>* log = nullptr;
  bool throwOnEnter = false;
  void OnTriggerEnter2D(Collider2D& other) override {
    log->push_back(gameObject().Name() + " enter " + other.gameObject().Name());
    // Thrown after the entry is written, so the log shows the call even when the handler fails.
    if (throwOnEnter) throw std::runtime_error("handler broke");
  }
  // The other side is null when its collider no longer exists, so it has to be checked before the
  // name is read.
  void OnTriggerExit2D(Collider2D* other) override {
    log->push_back(gameObject().Name() + " exit " + (other ? other->gameObject().Name() : "(destroyed)"));
  }
};

}  // namespace

TEST(Camera2D, ConvertsBetweenScreenAndWorld) {
  Engine e;
  e.SetScreenSize({1280, 720});
  auto* off = e.GetScene().CreateObject("off")->AddComponent<Camera2D>();
  // Created first but inactive, so Main has to pass over it.
  off->gameObject().SetActive(false);
  auto* cam = e.GetScene().CreateObject("cam")->AddComponent<Camera2D>();
  cam->transform().SetPosition({2, 1, -10});
  EXPECT_EQ(Camera2D::Main(), cam) << "the first active camera";
  // The view is 10 units high, so 720 pixels give 72 pixels per unit.
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 72.f);
  Vec2 center = cam->ScreenToWorld({640, 360});
  EXPECT_FLOAT_EQ(center.x, 2.f);
  EXPECT_FLOAT_EQ(center.y, 1.f);
  Vec2 corner = cam->ScreenToWorld({1280, 0});
  EXPECT_NEAR(corner.x, 2.f + 640.f / 72.f, 1e-4f);
  // Screen y runs upwards from the bottom: 0 lies 360 pixels below the centre, and 1 - 360 / 72 =
  // -4.
  EXPECT_NEAR(corner.y, -4.f, 1e-4f);
  Vec2 back = cam->WorldToScreen(cam->ScreenToWorld({100, 650}));
  EXPECT_NEAR(back.x, 100.f, 1e-3f);
  EXPECT_NEAR(back.y, 650.f, 1e-3f);
  Rect view = cam->WorldView();
  EXPECT_NEAR(view.height, 10.f, 1e-4f);
}

TEST(Physics2D, PointQueryReturnsTheTopmostColliderObject) {
  Engine e;
  Scene& s = e.GetScene();
  auto* ground = s.CreateObject("ground");
  ground->AddComponent<BoxCollider2D>()->size = {10, 2};
  auto* coin = s.CreateObject("coin");
  coin->transform().SetPosition({1, 0.5f, 0});
  coin->AddComponent<CircleCollider2D>()->radius = 0.5f;
  auto* diamond = s.CreateObject("diamond");
  diamond->transform().SetPosition({-3, 0, 0});
  diamond->transform().SetLocalEulerAngles({0, 0, 45});
  diamond->AddComponent<BoxCollider2D>();
  auto* hidden = s.CreateObject("hidden");
  // This box and the disabled one below cover the queried points and come last, so either would
  // win the queries if it were counted. The empty result at (0, 5) shows that neither is.
  hidden->AddComponent<BoxCollider2D>()->size = {100, 100};
  hidden->SetActive(false);
  auto* disabled = s.CreateObject("disabled");
  disabled->AddComponent<BoxCollider2D>()->size = {100, 100};
  disabled->GetComponent<BoxCollider2D>()->SetEnabled(false);

  // The point is about 0.22 from the coin's centre, inside its radius of 0.5, and also inside the
  // ground box.
  EXPECT_EQ(Physics2D::PointQuery(s, {1.2f, 0.6f}), coin) << "the later object is on top";
  EXPECT_EQ(Physics2D::PointQuery(s, {4, 0}), ground);
  EXPECT_EQ(Physics2D::PointQuery(s, {0, 5}), nullptr);
  auto all = Physics2D::OverlapPointAll(s, {1.2f, 0.6f});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(&all[0]->gameObject(), coin);
  EXPECT_EQ(&all[1]->gameObject(), ground);
  // The turned box reaches 0.707 along the axes but not into its old corners.
  ground->SetActive(false);
  // The ground is switched off first because it covers these points too. This one is 0.65 from the
  // diamond's centre along x, within the 0.707 reach.
  EXPECT_EQ(Physics2D::PointQuery(s, {-3.65f, 0}), diamond);
  // Offset by 0.45 on both axes, the point would be inside the unturned box, but 0.45 + 0.45 = 0.9
  // is beyond the turned edge at 0.707.
  EXPECT_EQ(Physics2D::PointQuery(s, {-3.45f, 0.45f}), nullptr);
  coin->transform().SetLocalScale({3, 3, 1});  // a scaled circle grows
  // The radius becomes 0.5 * 3 = 1.5, and the point is 1.4 from the centre.
  EXPECT_EQ(Physics2D::PointQuery(s, {2.4f, 0.5f}), coin);
}

// The registry follows enabling, disabling, destroying and moves in the tree.
TEST(Physics2D, TheRegistryKeepsTreeOrderAsObjectsMove) {
  Engine e;
  Scene& s = e.GetScene();
  auto names = [&s] {
    std::vector<std::string> out;
    for (Collider2D* c : Physics2D::Colliders(s)) out.push_back(c->gameObject().Name());
    return out;
  };
  EXPECT_TRUE(names().empty());
  auto* a = s.CreateObject("a");
  a->AddComponent<BoxCollider2D>()->size = {4, 4};
  auto* b = s.CreateObject("b");
  b->AddComponent<BoxCollider2D>()->size = {4, 4};
  // Created after b, yet listed before it, because a child follows its parent in tree order.
  auto* c = a->CreateChild("c");
  auto* cBox = c->AddComponent<BoxCollider2D>();
  cBox->size = {4, 4};
  a->AddComponent<CircleCollider2D>();
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(), (Names{"a", "a", "c", "b"}));  // an object's own colliders, then its children's
  // The shapes are all centred on the origin, so the query returns the object of the last collider
  // in the list. That makes it a second check of the order after each move.
  EXPECT_EQ(Physics2D::PointQuery(s, {0, 0}), b);
  b->SetSiblingIndex(0);
  EXPECT_EQ(names(), (Names{"b", "a", "a", "c"}));
  EXPECT_EQ(Physics2D::PointQuery(s, {0, 0}), c);
  c->SetParent(b);
  EXPECT_EQ(names(), (Names{"b", "c", "a", "a"}));
  EXPECT_EQ(Physics2D::PointQuery(s, {0, 0}), a);
  cBox->SetEnabled(false);
  EXPECT_EQ(names(), (Names{"b", "a", "a"}));
  cBox->SetEnabled(true);
  a->SetActive(false);
  EXPECT_EQ(names(), (Names{"b", "c"}));
  a->SetActive(true);
  b->Destroy();
  // Destroying b takes its child c along, so c's collider leaves the list as well.
  EXPECT_EQ(names(), (Names{"a", "a"}));
  engine::Destroy(a->GetComponent<CircleCollider2D>());
  EXPECT_EQ(names(), (Names{"a"}));
}

TEST(Physics2D, TriggersEnterOnceAndExitWhenApartInactiveOrDestroyed) {
  Engine e;
  Physics2D physics;
  physics.Attach(e);
  Scene& s = e.GetScene();
  std::vector<std::string> log;
  // The boxes keep their default side of 1, so two of them on the same height touch when their
  // centres are less than 1 apart. The positions below are chosen by that.
  auto make = [&](const char* name, Vec3 at, bool trigger) {
    auto* o = s.CreateObject(name);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->isTrigger = trigger;
    o->AddComponent<Journal>()->log = &log;
    return o;
  };
  auto* role = make("role", {-5, 0, 0}, false);
  auto* npc = make("npc", {0, 0, 0}, true);
  auto* shop = make("shop", {0.9f, 0, 0}, true);
  auto* wall = make("wall", {-5, 0.5f, 0}, false);  // solid against solid: no trigger events
  (void)wall;

  e.RunFrame(1.f / 60);
  // npc and shop are 0.9 apart and overlap from the start. role and wall overlap too but are both
  // solid, so they stay silent.
  EXPECT_EQ(log, (std::vector<std::string>{"npc enter shop", "shop enter npc"}));
  log.clear();

  // Now 0.6 from npc and 1.5 from shop, so one new contact begins. The second frame shows that a
  // lasting contact does not enter again.
  role->transform().SetPosition({-0.6f, 0, 0});
  e.RunFrame(1.f / 60);
  e.RunFrame(1.f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"role enter npc", "npc enter role"}));
  log.clear();

  // At 0.45 from both npc and shop, role still touches npc, so the meeting with shop is the only
  // news.
  role->transform().SetPosition({0.45f, 0, 0});
  e.RunFrame(1.f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"role enter shop", "shop enter role"}));
  log.clear();

  npc->SetActive(false);  // pooled: the other sides hear the exits
  e.RunFrame(1.f / 60);
  // The inactive npc hears nothing itself. The contact of role and shop goes on, so it gives no
  // event.
  EXPECT_EQ(log, (std::vector<std::string>{"role exit npc", "shop exit npc"}));
  log.clear();

  shop->Destroy();
  e.RunFrame(1.f / 60);
  // role hears the exit with a null collider, as shop is gone by the time the frame runs. No
  // contact is left, because npc is still inactive.
  EXPECT_EQ(log, (std::vector<std::string>{"role exit (destroyed)"}));
  EXPECT_EQ(physics.ContactCount(), 0u);
  log.clear();

  npc->SetActive(true);
  npc->GetComponent<Journal>()->throwOnEnter = true;
  ResetCaughtErrorCount();
  enginetest::LogCapture capture;
  e.RunFrame(1.f / 60);
  // The throwing handler of npc does not stop the frame: both sides are logged and one error is
  // counted.
  EXPECT_EQ(log, (std::vector<std::string>{"role enter npc", "npc enter role"}));
  EXPECT_EQ(CaughtErrorCount(), 1u);
  role->transform().SetPosition({-5, 0, 0});
  e.RunFrame(1.f / 60);
  // The contact was kept despite the throw, so npc still hears the exit when role leaves.
  EXPECT_EQ(log.back(), "npc exit role");
}
