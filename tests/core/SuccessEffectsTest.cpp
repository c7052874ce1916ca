// success, bigSuccess and fail: each showing of the object starts the skeleton afresh and plays
// "idle" once on track 0.
#include "core/bigSuccess.h"
#include "core/fail.h"
#include "core/success.h"
#include "engine/Engine.h"
#include "engine/FileSource.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

template <class Effect>
class SuccessEffects : public ::testing::Test {
 protected:
  // The members declared below are already built when this body runs, so files and backend can be
  // used here.
  SuccessEffects() {
    // The lengths matter to the frame counts in the tests: idle ends after two frames of 0.25 s,
    // shine after eight.
    files->Add("Effect/result.skel.json",
               R"({"animations": [{"name": "idle", "duration": 0.5}, {"name": "shine", "duration": 2.0}]})");
    engine().GetResources().SetSource(files);
  }
  engine::Engine& engine() { return backend.GetEngine(); }
  // An inactive effect object with its skeleton, as a layout builds it.
  engine::GameObject* MakeEffect(bool bindSkeleton) {
    engine::GameObject* o = engine().GetScene().CreateObject("Effect");
    // Switched off before any component is added, so that adding the effect does not already count
    // as a showing.
    o->SetActive(false);
    ske = o->AddComponent<engine::SkeletonAnimation>();
    EXPECT_TRUE(ske->SetSkeletonData("Effect/result"));
    effect = o->AddComponent<Effect>();
    // Set while the object is still inactive, so the first showing sees it. Left null otherwise,
    // and the effect has to find the skeleton on its own object.
    if (bindSkeleton) effect->ske = ske;
    return o;
  }

  engine::headless::HeadlessBackend backend;
  std::shared_ptr<engine::MemoryFileSource> files = std::make_shared<engine::MemoryFileSource>();
  engine::SkeletonAnimation* ske = nullptr;
  Effect* effect = nullptr;
};

using EffectKinds = ::testing::Types<core::success, core::bigSuccess, core::fail>;
TYPED_TEST_SUITE(SuccessEffects, EffectKinds);

TYPED_TEST(SuccessEffects, EveryShowingPlaysIdleOnceFromAFreshSkeleton) {
  // Both ways to get the skeleton must behave alike; each pass builds a new object and counts from
  // 0.
  for (bool bound : {true, false}) {
    SCOPED_TRACE(bound ? "skeleton bound" : "skeleton found on the object");
    engine::GameObject* o = this->MakeEffect(bound);
    int completions = 0;
    // Counts idle only, so the shine entries set further down cannot add to the total.
    this->ske->onComplete.AddListener([&](engine::TrackEntry& e) {
      if (e.animation == "idle") ++completions;
    });
    EXPECT_EQ(this->ske->GetCurrent(0), nullptr) << "nothing plays before the object is shown";

    o->SetActive(true);
    auto first = this->ske->GetCurrent(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->animation, "idle");
    EXPECT_FALSE(first->loop);
    EXPECT_EQ(this->effect->ske, this->ske);
    // 10 frames of 0.25 s are 2.5 s, five times the length of idle, so a looping entry would have
    // completed more than once.
    for (int i = 0; i < 10; ++i) this->engine().RunFrame(0.25f);
    EXPECT_EQ(completions, 1) << "once, then it holds its last frame";

    // Hidden, changed meanwhile, shown again: a fresh start overwrites that state.
    o->SetActive(false);
    // Leaves three kinds of stale state: a changed speed, another looping animation on track 0 and
    // an extra track 1. The checks after the next showing look at each of them.
    this->ske->timeScale = 3;
    this->ske->SetAnimation(0, "shine", true);
    this->ske->SetAnimation(1, "shine", true);
    o->SetActive(true);
    auto again = this->ske->GetCurrent(0);
    ASSERT_NE(again, nullptr);
    // The restart must make a new track entry, not rewind the old one.
    EXPECT_NE(again, first);
    EXPECT_EQ(again->animation, "idle");
    EXPECT_EQ(again->trackTime, 0.f);
    EXPECT_EQ(this->ske->timeScale, 1.f);
    EXPECT_EQ(this->ske->GetCurrent(1), nullptr);
    // Two frames of 0.25 s bring the second showing to the end of idle, which raises the count
    // from 1 to 2.
    this->engine().RunFrame(0.25f);
    this->engine().RunFrame(0.25f);
    EXPECT_EQ(completions, 2);
    o->Destroy();
  }
}

TYPED_TEST(SuccessEffects, WithoutASkeletonShowingDoesNothing) {
  engine::GameObject* o = this->engine().GetScene().CreateObject("Bare");
  o->SetActive(false);
  auto* e = o->AddComponent<TypeParam>();
  // Shown twice, so neither the first showing nor a repeated one may rely on a skeleton being
  // there.
  o->SetActive(true);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(e->ske, nullptr);
}

}  // namespace
