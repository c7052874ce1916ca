// success, bigSuccess and fail (one class under three layout names): each showing of the object
// starts the skeleton afresh and plays "idle" once on track 0.
#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/FileSource.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/headless/HeadlessBackend.h"
#include "ui/effects/EffectComponents.h"
#include "ui/effects/IdleOnceEffect.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs every test once for each layout name, which is the string given to the component factory.
// MakeEffect leaves its latest skeleton and effect in the fields for the test to drive.
class SuccessEffects : public ::testing::TestWithParam<const char*> {
 protected:
  SuccessEffects() {
    // The names must be registered before the factory is asked for them, and the file source must
    // be set before a skeleton is loaded from it.
    ui::RegisterEffectComponents();
    files->Add("Effect/result.skel.json",
               R"({"animations": [{"name": "idle", "duration": 0.5}, {"name": "shine", "duration": 2.0}]})");
    engine().GetResources().SetSource(files);
  }
  engine::Engine& engine() { return backend.GetEngine(); }
  // An inactive effect object with its skeleton, as a layout builds it.
  engine::GameObject* MakeEffect(bool bindSkeleton) {
    engine::GameObject* o = engine().GetScene().CreateObject("Effect");
    // Kept inactive while it is put together, so that the test's first SetActive(true) is the
    // first showing and finds ske already bound, if it is to be bound.
    o->SetActive(false);
    ske = o->AddComponent<engine::SkeletonAnimation>();
    EXPECT_TRUE(ske->SetSkeletonData("Effect/result"));
    effect = dynamic_cast<ui::IdleOnceEffect*>(engine::ComponentFactory::AddTo(*o, GetParam()));
    EXPECT_NE(effect, nullptr) << GetParam() << " makes the idle-once effect";
    // Left unbound, the effect has to find the skeleton on its own object; the test later checks
    // that it ended up with the same one.
    if (bindSkeleton) effect->ske = ske;
    return o;
  }

  engine::headless::HeadlessBackend backend;
  std::shared_ptr<engine::MemoryFileSource> files = std::make_shared<engine::MemoryFileSource>();
  engine::SkeletonAnimation* ske = nullptr;
  ui::IdleOnceEffect* effect = nullptr;
};

INSTANTIATE_TEST_SUITE_P(LayoutNames, SuccessEffects, ::testing::Values("success", "bigSuccess", "fail"));

TEST_P(SuccessEffects, EveryShowingPlaysIdleOnceFromAFreshSkeleton) {
  for (bool bound : {true, false}) {
    SCOPED_TRACE(bound ? "skeleton bound" : "skeleton found on the object");
    engine::GameObject* o = MakeEffect(bound);
    int completions = 0;
    ske->onComplete.AddListener([&](engine::TrackEntry& e) {
      if (e.animation == "idle") ++completions;
    });
    EXPECT_EQ(ske->GetCurrent(0), nullptr) << "nothing plays before the object is shown";

    o->SetActive(true);
    auto first = ske->GetCurrent(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->animation, "idle");
    EXPECT_FALSE(first->loop);
    EXPECT_EQ(effect->ske, ske);
    // Ten frames of 0.25 s make 2.5 s, five times the length of "idle". A looping track would
    // complete several times.
    for (int i = 0; i < 10; ++i) engine().RunFrame(0.25f);
    EXPECT_EQ(completions, 1) << "once, then it holds its last frame";

    // Hidden, changed meanwhile, shown again: a fresh start overwrites that state.
    o->SetActive(false);
    // Leaves three kinds of stale state: a changed speed, another animation looping on track 0 and
    // a second busy track. The fresh start must clear them all.
    ske->timeScale = 3;
    ske->SetAnimation(0, "shine", true);
    ske->SetAnimation(1, "shine", true);
    o->SetActive(true);
    auto again = ske->GetCurrent(0);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->animation, "idle");
    EXPECT_EQ(again->trackTime, 0.f);
    EXPECT_EQ(ske->timeScale, 1.f);
    EXPECT_EQ(ske->GetCurrent(1), nullptr);
    // Two frames of 0.25 s reach the 0.5 s end only if the track began at 0; that gives the second
    // completion.
    engine().RunFrame(0.25f);
    engine().RunFrame(0.25f);
    EXPECT_EQ(completions, 2);
    o->Destroy();
  }
}

TEST_P(SuccessEffects, WithoutASkeletonShowingDoesNothing) {
  engine::GameObject* o = engine().GetScene().CreateObject("Bare");
  o->SetActive(false);
  auto* e = dynamic_cast<ui::IdleOnceEffect*>(engine::ComponentFactory::AddTo(*o, GetParam()));
  ASSERT_NE(e, nullptr);
  // Shown, hidden and shown again, since the work is done at each showing: neither the first nor a
  // repeated one may fail without a skeleton.
  o->SetActive(true);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(e->ske, nullptr);
}

}  // namespace
