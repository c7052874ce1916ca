/*
 * Checks the life of a MonoInstance component: Instance() returns the registered one or creates an
 * object named after the type in the current engine's scene, and destruction clears the
 * registration. Creation and Init are separate steps, so a replacement starts uninitialised. Each
 * test needs its own live engine before it asks for the instance.
 */
#include "core/MonoInstance.h"

#include <gtest/gtest.h>

namespace {

struct TimeKeeper : core::MonoInstance<TimeKeeper> {
  int inits = 0;
  int updates = 0;
  void Init() override {
    // The base call is what sets initOk; the counter below only records calls.
    MonoInstance::Init();
    ++inits;
  }
  void Update(float) override { ++updates; }
};

TEST(MonoInstance, CreatesOneNamedObjectOnFirstUse) {
  engine::Engine e;
  TimeKeeper& a = TimeKeeper::Instance();
  TimeKeeper& b = TimeKeeper::Instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.gameObject().Name(), "TimeKeeper");
  EXPECT_EQ(e.GetScene().FindByName("TimeKeeper"), &a.gameObject());
  EXPECT_EQ(e.GetScene().RootCount(), 1u);
  EXPECT_FALSE(a.initOk);  // creation is not initialisation
  EXPECT_EQ(a.inits, 0);
  a.Init();
  a.Init();
  EXPECT_TRUE(TimeKeeper::Instance().initOk);
  // It is a live component: it gets its frames.
  e.RunFrame(1.0f / 60);
  e.RunFrame(1.0f / 60);
  EXPECT_EQ(a.updates, 2);
}

TEST(MonoInstance, DestroyedObjectIsReplacedUninitialised) {
  engine::Engine e;
  TimeKeeper& first = TimeKeeper::Instance();
  first.Init();
  engine::GameObject* firstObject = &first.gameObject();
  engine::Destroy(firstObject);
  EXPECT_EQ(TimeKeeper::Registered(), nullptr);
  TimeKeeper& second = TimeKeeper::Instance();
  // The first object is not freed until the frame below, so its address cannot have been reused
  // and the comparison is reliable.
  EXPECT_NE(&second.gameObject(), firstObject);
  EXPECT_FALSE(second.initOk);
  e.RunFrame(0.0f);  // frees the destroyed object
  EXPECT_EQ(&TimeKeeper::Instance(), &second);
}

TEST(MonoInstance, ComponentAlreadyInTheSceneRegistersItselfAndTheLaterWins) {
  engine::Engine e;
  auto* placed = e.GetScene().CreateObject("Managers")->AddComponent<TimeKeeper>();
  EXPECT_EQ(&TimeKeeper::Instance(), placed);
  // Adding the component registers it immediately, replacing the earlier one without any call to
  // Instance().
  auto* later = e.GetScene().CreateObject("Other")->AddComponent<TimeKeeper>();
  EXPECT_EQ(&TimeKeeper::Instance(), later);
  EXPECT_EQ(e.GetScene().FindByName("TimeKeeper"), nullptr);  // nothing new was made
}

TEST(MonoInstance, NoEngineIsAClearError) {
  {
    engine::Engine e;
    TimeKeeper::Instance();
  }  // the engine and its scene are gone
  EXPECT_EQ(TimeKeeper::Registered(), nullptr);
  ASSERT_EQ(engine::Engine::Current(), nullptr);
  EXPECT_THROW(TimeKeeper::Instance(), std::logic_error);
}

}  // namespace
