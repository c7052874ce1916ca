#include "core/EntityManager.h"
#include "core/ObjectPoolManager.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "tests/engine/TestLog.h"

#include <gtest/gtest.h>

namespace {

using core::ObjectPoolManager;
using core::ObjectPoolSingle;
using engine::GameObject;
using Obj = engine::Handle<GameObject>;  // destroyed objects are freed at the end of a frame

// A pool on a bare engine whose assets are plain objects named after their path; "missing/..."
// paths have no asset, "broken/..." ones cannot be built. The clock is the test's.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool = &ObjectPoolManager::Instance();
    pool->SetClock([this] { return now; });
    pool->SetInstantiator([this](std::string_view path, std::string& error) -> GameObject* {
      if (path.starts_with("missing/")) return nullptr;
      if (path.starts_with("broken/")) {
        error = "cannot bind " + std::string(path);
        return nullptr;
      }
      ++instantiated;
      return engine.GetScene().CreateObject(std::string(path));
    });
  }

  GameObject* Fetch(ObjectPoolSingle kind, bool temp = true) {
    return pool->GetObjcectFromPool(kind, "UIPanel/Test", temp);
  }
  // Frames until one housekeeping pass has run (1.25 s of frame time).
  void RunPass() {
    for (int i = 0; i < 5; ++i) engine.RunFrame(0.25f);
  }

  engine::Engine engine;
  ObjectPoolManager* pool = nullptr;
  double now = 1000;
  int instantiated = 0;
};

TEST_F(PoolTest, IdleObjectsComeBackLongestIdleFirstAndOnce) {
  GameObject* a = Fetch(ObjectPoolSingle::ItemView);
  GameObject* b = Fetch(ObjectPoolSingle::ItemView);
  GameObject* c = Fetch(ObjectPoolSingle::ItemView);
  for (GameObject* o : {a, b, c}) pool->DisappearObjectToPool(ObjectPoolSingle::ItemView, o, true);
  pool->DisappearObjectToPool(ObjectPoolSingle::ItemView, a, true);  // again: still one entry
  EXPECT_EQ(pool->IdleCount(ObjectPoolSingle::ItemView, true), 3u);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(a->Parent(), &pool->gameObject());

  EXPECT_EQ(Fetch(ObjectPoolSingle::ItemView), a);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(Fetch(ObjectPoolSingle::ItemView), b);
  EXPECT_EQ(Fetch(ObjectPoolSingle::ItemView), c);
  EXPECT_EQ(instantiated, 3);
  // The pools are separate: a persistent fetch of the kind makes a new object.
  pool->DisappearObjectToPool(ObjectPoolSingle::ItemView, a, true);
  EXPECT_NE(Fetch(ObjectPoolSingle::ItemView, false), a);
}

TEST_F(PoolTest, DestroyedWhileIdleIsReplacedByAFreshCopy) {
  GameObject* a = Fetch(ObjectPoolSingle::TxtView);
  pool->DisappearObjectToPool(ObjectPoolSingle::TxtView, a, true);
  EXPECT_FALSE(pool->CheckIfNeedInstantiate(ObjectPoolSingle::TxtView));
  a->Destroy();
  EXPECT_TRUE(pool->CheckIfNeedInstantiate(ObjectPoolSingle::TxtView));
  GameObject* b = Fetch(ObjectPoolSingle::TxtView);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->IsDestroyed());
  EXPECT_EQ(instantiated, 2);
  EXPECT_TRUE(pool->CheckIfNeedInstantiate(ObjectPoolSingle::MapPanel));  // never pooled
}

TEST_F(PoolTest, MissingAssetsAndMissingObjectsAreLoggedAndChangeNothing) {
  enginetest::LogCapture log;
  // Both pools: the message names the path and nothing is handed out.
  EXPECT_EQ(pool->GetObjcectFromPool(ObjectPoolSingle::ShopPanel, "missing/ShopPanel", true), nullptr);
  EXPECT_EQ(pool->GetObjcectFromPool(ObjectPoolSingle::ShopPanel, "missing/ShopPanel", false), nullptr);
  ASSERT_EQ(log.errors.size(), 2u);
  EXPECT_EQ(log.errors[0], "找不到名字为missing/ShopPanel的物体");
  EXPECT_EQ(log.errors[1], "找不到名字为missing/ShopPanel的物体");
  EXPECT_EQ(pool->GetObjcectFromPool(ObjectPoolSingle::ShopPanel, "broken/ShopPanel", true), nullptr);
  EXPECT_TRUE(log.Contains("cannot bind broken/ShopPanel"));

  pool->DisappearObjectToPool(ObjectPoolSingle::ShopPanel, nullptr, true);
  EXPECT_TRUE(log.Contains("exist null pool obj!"));
  EXPECT_EQ(pool->IdleCount(ObjectPoolSingle::ShopPanel, true), 0u);
}

TEST_F(PoolTest, TemporaryObjectsAgeOutOnePerPassKindPooledFirstFirst) {
  Obj view = Fetch(ObjectPoolSingle::ItemView);
  Obj panel = Fetch(ObjectPoolSingle::ShopPanel);
  Obj late = Fetch(ObjectPoolSingle::ShopPanel);
  pool->DisappearObjectToPool(ObjectPoolSingle::ItemView, view.Get(), true);  // ItemView pooled first
  pool->DisappearObjectToPool(ObjectPoolSingle::ShopPanel, panel.Get(), true);
  now += 30;
  pool->DisappearObjectToPool(ObjectPoolSingle::ShopPanel, late.Get(), true);

  now += 30;  // the first two are exactly 60 s idle: they stay
  RunPass();
  EXPECT_FALSE(view.IsDestroyed());
  EXPECT_FALSE(panel.IsDestroyed());

  now += 1;  // 61 s: one per pass, the kind pooled first first
  RunPass();
  EXPECT_TRUE(view.IsDestroyed());
  EXPECT_FALSE(panel.IsDestroyed());
  RunPass();
  EXPECT_TRUE(panel.IsDestroyed());
  EXPECT_FALSE(late.IsDestroyed());  // 31 s idle
  EXPECT_EQ(pool->IdleCount(ObjectPoolSingle::ShopPanel, true), 1u);
}

TEST_F(PoolTest, AgesFollowTheInjectedMonotonicClockOnly) {
  Obj a = Fetch(ObjectPoolSingle::ItemView);
  pool->DisappearObjectToPool(ObjectPoolSingle::ItemView, a.Get(), true);
  // However much frame time passes, nothing ages while the pool clock stands.
  for (int i = 0; i < 100; ++i) RunPass();
  EXPECT_FALSE(a.IsDestroyed());
  now += 61;
  RunPass();
  EXPECT_TRUE(a.IsDestroyed());

  // The default clock is steady time: it never runs backwards between two reads.
  pool->SetClock(nullptr);
  double t0 = pool->Now();
  EXPECT_GE(pool->Now(), t0);
}

TEST_F(PoolTest, HousekeepingRunsOnlyAfterGcTime) {
  Obj a = Fetch(ObjectPoolSingle::ItemView);
  pool->DisappearObjectToPool(ObjectPoolSingle::ItemView, a.Get(), true);
  now += 100;
  for (int i = 0; i < 4; ++i) engine.RunFrame(0.3f);  // 1.2 s: not yet more than gcTime
  EXPECT_FALSE(a.IsDestroyed());
  engine.RunFrame(0.05f);
  EXPECT_TRUE(a.IsDestroyed());
  EXPECT_FLOAT_EQ(pool->ticker, 0.f);
}

TEST_F(PoolTest, RetirementByCountOnlyForPersistentKinds) {
  std::vector<Obj> persistent, temporary;
  for (int i = 0; i < 101; ++i) persistent.push_back(Fetch(ObjectPoolSingle::MainPanel, false));
  for (int i = 0; i < 101; ++i) temporary.push_back(Fetch(ObjectPoolSingle::ItemView, true));
  for (Obj o : persistent) pool->DisappearObjectToPool(ObjectPoolSingle::MainPanel, o.Get(), false);
  for (Obj o : temporary) pool->DisappearObjectToPool(ObjectPoolSingle::ItemView, o.Get(), true);

  // 101 persistent idle objects: the longest idle is retired and destroyed in the same pass.
  RunPass();
  EXPECT_TRUE(persistent[0].IsDestroyed());
  EXPECT_FALSE(persistent[1].IsDestroyed());
  EXPECT_EQ(pool->IdleCount(ObjectPoolSingle::MainPanel, false), 100u);
  EXPECT_EQ(pool->RetiredCount(ObjectPoolSingle::MainPanel, false), 0u);
  RunPass();
  EXPECT_FALSE(persistent[1].IsDestroyed());  // 100 is not more than objCount
  // The temporary-only kind keeps all 101 (it leaves only by ageing).
  EXPECT_EQ(pool->IdleCount(ObjectPoolSingle::ItemView, true), 101u);
  EXPECT_EQ(pool->RetiredCount(ObjectPoolSingle::ItemView, true), 0u);
}

TEST_F(PoolTest, RetiredTemporaryObjectsOfPersistentKindsWaitTheirAge) {
  // A kind with a persistent pool also has its temporary list retired by count.
  Obj p = Fetch(ObjectPoolSingle::MainPanel, false);
  pool->DisappearObjectToPool(ObjectPoolSingle::MainPanel, p.Get(), false);
  std::vector<Obj> temporary;
  for (int i = 0; i < 101; ++i) temporary.push_back(Fetch(ObjectPoolSingle::MainPanel, true));
  for (Obj o : temporary) pool->DisappearObjectToPool(ObjectPoolSingle::MainPanel, o.Get(), true);
  RunPass();
  EXPECT_EQ(pool->RetiredCount(ObjectPoolSingle::MainPanel, true), 1u);
  EXPECT_EQ(pool->IdleCount(ObjectPoolSingle::MainPanel, true), 100u);
  EXPECT_FALSE(temporary[0].IsDestroyed());  // retired, but young
  now += 61;
  RunPass();  // one retired and one idle temporary object go in this pass
  EXPECT_TRUE(temporary[0].IsDestroyed());
  EXPECT_TRUE(temporary[1].IsDestroyed());
  EXPECT_FALSE(temporary[2].IsDestroyed());
  EXPECT_FALSE(p.IsDestroyed());
}

}  // namespace
