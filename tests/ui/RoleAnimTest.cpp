// RoleAnim over a skeleton and over an animator (end actions, the hit-stop factor, the hit
// flash), and the self-closing effect views, on the headless backend.
#include "core/InstanceRegistry.h"
#include "tests/engine/TestLog.h"
#include "tests/ui/UiWorld.h"

#include "core/GameLinks.h"
#include "core/ObjectPoolManager.h"
#include "engine/Animator.h"
#include "engine/AudioOutput.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "ui/AudioClipView.h"
#include "ui/BasePeopleView.h"
#include "ui/RoleAnim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Plays characters and sound effects on the headless backend in frames of fixed length, so that
// end actions, speeds and lifetimes can be checked against known clip lengths. A role plays
// through a skeleton, which hands the end action to the track entry, or through an animator, where
// the role stores the action and waits for an OnEnd event from the clip. The hit-stop factor
// reaches both, and the effect views too, through functions set in GameLinks.
std::shared_ptr<const engine::SkeletonData> RoleSkeleton() {
  auto d = std::make_shared<engine::SkeletonData>();
  // Name and length in seconds; the end counts expected below follow from these lengths.
  d->animations = {{"idle", 1.0f, {}}, {"run", 0.5f, {}}, {"attack", 0.75f, {}}};
  return d;
}

class RoleAnimTest : public ::testing::Test {
 protected:
  RoleAnimTest() { core::InstanceRegistry::ResetAll(); }
  ~RoleAnimTest() override { core::InstanceRegistry::ResetAll(); }

  engine::Scene& scene() { return backend.GetEngine().GetScene(); }
  void Run(float seconds, float dt = 0.05f) {
    // The small margin takes up rounding in the summed steps: without it, twenty steps of 0.05
    // that add up to slightly less than 1 would let a twenty-first frame run.
    for (float t = 0; t < seconds - 1e-4f; t += dt) backend.GetEngine().RunFrame(dt);
  }
  // A character object built inactive and then shown, as a layout does.
  ui::RoleAnim* SkeletonRole() {
    engine::GameObject* o = scene().CreateObject("Role");
    o->SetActive(false);
    ske = o->AddComponent<engine::SkeletonAnimation>();
    ske->SetSkeletonData(RoleSkeleton());
    auto* r = o->AddComponent<ui::RoleAnim>();
    r->ske = ske;
    // Shown only once ske is set, so whatever the role does on becoming active already finds its
    // skeleton.
    o->SetActive(true);
    return r;
  }
  // The animator can sit on another object, so that a test may destroy the role and keep the
  // animator. One already there is reused.
  ui::RoleAnim* AnimatorRole(engine::GameObject* animatorObject = nullptr) {
    engine::GameObject* o = scene().CreateObject("Role");
    o->SetActive(false);
    if (!animatorObject) animatorObject = o;
    animator = animatorObject->GetComponent<engine::Animator>();
    if (!animator) animator = animatorObject->AddComponent<engine::Animator>();
    // The order matters: tests reach the clips by index, 1 for attack and 2 for hit. hit already
    // carries an OnEnd event at its end, attack has none.
    animator->AddState("idle", 1.f, true);
    animator->AddState("attack", 0.5f, false);
    animator->AddState("hit", 0.25f, false).AddEvent({0.25f, "OnEnd", "hit"});
    auto* r = o->AddComponent<ui::RoleAnim>();
    r->animator = animator;
    o->SetActive(true);
    return r;
  }

  engine::headless::HeadlessBackend backend;
  engine::SkeletonAnimation* ske = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(RoleAnimTest, SkeletonPlayAttachesTheEndActionAndKeepsAnAnimationAlreadyPlaying) {
  ui::RoleAnim* role = SkeletonRole();
  int runEnds = 0, ignored = 0, attackEnds = 0;
  role->Play("run", true, [&] { ++runEnds; });
  auto entry = ske->GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->animation, "run");
  EXPECT_TRUE(entry->loop);
  // Loop ends fall at 0.5, 1.0 and 1.5 s. Stopping at 1.6 keeps the count clear of a frame that
  // lands right on an end.
  Run(1.6f);
  EXPECT_EQ(runEnds, 3) << "a looping entry runs its end action at every loop end";

  role->Play("run", false, [&] { ++ignored; });
  EXPECT_EQ(ske->GetCurrent(0), entry) << "the same animation is not restarted";
  EXPECT_GT(entry->trackTime, 1.5f);
  EXPECT_TRUE(entry->loop);
  // This brings the track to 2.1 s, past the fourth end at 2.0, which still goes to the first end
  // action.
  Run(0.5f);
  EXPECT_EQ(runEnds, 4);
  EXPECT_EQ(ignored, 0) << "the new end action is dropped";

  role->Play("attack", false, [&] { ++attackEnds; });
  ASSERT_NE(ske->GetCurrent(0), entry);
  Run(2.f);
  EXPECT_EQ(attackEnds, 1) << "a one-shot entry completes once";
  EXPECT_EQ(runEnds, 4);
  EXPECT_FALSE(role->endCallBack) << "the skeleton path keeps no end action of its own";

  enginetest::LogCapture log;
  role->Play("fly", false, [&] { ++ignored; });  // unknown: the track keeps what it has
  EXPECT_EQ(ske->GetCurrent(0)->animation, "attack");
  EXPECT_TRUE(log.Contains("fly"));
}

TEST_F(RoleAnimTest, AnimatorEndActionsComeFromOnEndEventsAddedOnce) {
  ui::RoleAnim* role = AnimatorRole();
  std::vector<std::string> ends;
  // Stores the end action and puts an OnEnd event at the end of the clip, 0.5 s, with the clip
  // name as its parameter.
  role->SetAniEvent("attack", [&] { ends.push_back("first"); });
  auto& attack = animator->Clips()[1];
  ASSERT_EQ(attack.events.size(), 1u);
  EXPECT_EQ(attack.events[0].functionName, "OnEnd");
  EXPECT_EQ(attack.events[0].stringParameter, "attack");
  EXPECT_FLOAT_EQ(attack.events[0].time, 0.5f);

  role->Play("attack", false, [&] { ends.push_back("played"); });
  EXPECT_EQ(animator->CurrentState(), "attack");
  Run(1.f);
  EXPECT_EQ(ends, (std::vector<std::string>{"played"})) << "Play replaces the stored end action";

  role->SetAniEvent("attack", [&] { ends.push_back("again"); });
  EXPECT_EQ(attack.events.size(), 1u) << "a clip that calls OnEnd already gets no second one";
  // The role stores one end action, not one per clip: this call replaces "again", so only "hit" is
  // added below.
  role->SetAniEvent("hit", [&] { ends.push_back("hit"); });
  EXPECT_EQ(animator->Clips()[2].events.size(), 1u);
  // Started on the animator directly, since role->Play would replace the stored action.
  animator->Play("hit");
  Run(0.5f);
  EXPECT_EQ(ends, (std::vector<std::string>{"played", "hit"}));

  role->endCallBack = nullptr;
  animator->Play("hit");
  Run(0.5f);  // OnEnd without an end action does nothing
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(RoleAnimTest, ARoleThatIsNotShownPlaysNothing) {
  ui::RoleAnim* skeletonRole = SkeletonRole();
  ui::RoleAnim* animatorRole = AnimatorRole();
  engine::GameObject* people = scene().CreateObject("People");
  // The linked view sits on an object of its own, so the role objects stay active and only this
  // link can stop Play.
  skeletonRole->role = animatorRole->role = people->AddComponent<ui::BasePeopleView>();
  people->SetActive(false);
  int ends = 0;
  skeletonRole->Play("run", true, [&] { ++ends; });
  animatorRole->Play("attack", false, [&] { ++ends; });
  EXPECT_EQ(ske->GetCurrent(0), nullptr);
  EXPECT_EQ(animator->CurrentState(), "");
  EXPECT_FALSE(animatorRole->endCallBack);

  people->SetActive(true);
  skeletonRole->Play("run", false, [&] { ++ends; });
  animatorRole->Play("idle");
  EXPECT_EQ(ske->GetCurrent(0)->animation, "run");
  EXPECT_EQ(animator->CurrentState(), "idle");
}

TEST_F(RoleAnimTest, PlayingSpeedIsTheOwnSpeedTimesTheHitStopFactor) {
  // expected is curPlaySpeed 2 times the factor where it applies: 2 * 0.25 = 0.5. The first case
  // has neither hit-stop nor a role, so 0.25 is ignored and 2 remains.
  struct Case {
    const char* name;
    bool kaRou, hasRole;
    float rate, expected;
  };
  for (const Case& c :
       {Case{"no hit-stop, no role", false, false, 0.25f, 2.f}, Case{"hit-stop", true, false, 0.25f, 0.5f},
        Case{"a role always follows the factor", false, true, 0.25f, 0.5f}, Case{"factor 1", true, true, 1.f, 2.f}}) {
    SCOPED_TRACE(c.name);
    // The values are copied into the functions, which stay in GameLinks after this turn of the
    // loop is over.
    core::GameLinks::Get().kaRou = [k = c.kaRou] { return k; };
    core::GameLinks::Get().kaRouRate = [r = c.rate] { return r; };
    ui::RoleAnim* a = SkeletonRole();
    ui::RoleAnim* b = AnimatorRole();
    engine::GameObject* people = scene().CreateObject("People");
    for (ui::RoleAnim* r : {a, b}) {
      r->curPlaySpeed = 2;
      if (c.hasRole) r->role = people->AddComponent<ui::BasePeopleView>();
    }
    Run(0.05f);
    EXPECT_FLOAT_EQ(ske->timeScale, c.expected);
    EXPECT_FLOAT_EQ(a->GetAnimationSpeed(), c.expected);
    EXPECT_FLOAT_EQ(animator->speed, c.expected);
    EXPECT_FLOAT_EQ(b->GetAnimationSpeed(), c.expected);
    for (ui::RoleAnim* r : {a, b}) r->gameObject().Destroy();
    people->Destroy();
  }
}

TEST_F(RoleAnimTest, TheHitStopFactorStretchesWhenEndActionsRun) {
  core::GameLinks::Get().kaRou = [] { return true; };
  core::GameLinks::Get().kaRouRate = [] { return 0.5f; };
  ui::RoleAnim* role = SkeletonRole();
  int ends = 0;
  role->Play("idle", false, [&] { ++ends; });  // 1 s at full speed
  // 1.8 s at factor 0.5 is 0.9 s of animation, short of its 1 s length; the next 0.3 s bring it to
  // 1.05.
  Run(1.8f);
  EXPECT_EQ(ends, 0) << "at half speed one second of animation takes two";
  Run(0.3f);
  EXPECT_EQ(ends, 1);

  ui::RoleAnim* animated = AnimatorRole();
  role->endCallBack = nullptr;
  int hits = 0;
  animated->Play("hit", false, [&] { ++hits; });  // 0.25 s clip
  // 0.4 s give 0.2 s of the clip and 0.6 s give 0.3, so the event at 0.25 falls in the second run.
  Run(0.4f);
  EXPECT_EQ(hits, 0);
  Run(0.2f);
  EXPECT_EQ(hits, 1);
}

TEST_F(RoleAnimTest, HitFlashFlipAndTheDelayedFlashMaterial) {
  ui::RoleAnim* sprite = SkeletonRole();
  // The icon makes this a sprite character, whose flash goes into the icon material. The second
  // role has no icon and flashes through its renderer instead.
  sprite->icon = scene().CreateObject("Icon")->AddComponent<engine::Image>();
  sprite->SetWhiteMat(1);
  ASSERT_TRUE(sprite->iconMaterial);
  EXPECT_EQ(sprite->iconMaterial->GetInt("_BeAttack"), 1);
  sprite->SetWhiteMat(0);
  EXPECT_EQ(sprite->iconMaterial->GetInt("_BeAttack"), 0);
  EXPECT_TRUE(sprite->theRenderer.floats.empty()) << "a sprite character leaves the renderer alone";

  ui::RoleAnim* skinned = SkeletonRole();
  // An unrelated value planted first; it is gone after the flash because the block is replaced,
  // not merged.
  skinned->theRenderer.SetFloat("_Other", 3);
  skinned->SetWhiteMat(1);
  EXPECT_FLOAT_EQ(skinned->theRenderer.GetFloat("_FillPhase"), 1.f);
  EXPECT_EQ(skinned->theRenderer.floats.count("_Other"), 0u) << "a fresh property block each time";
  skinned->SetWhiteMat(0);
  EXPECT_FLOAT_EQ(skinned->theRenderer.GetFloat("_FillPhase"), 0.f);
  EXPECT_FALSE(skinned->iconMaterial);

  // Mind the sign: true gives an x scale of 1, and false mirrors the character with -1.
  skinned->SetFlip(true);
  EXPECT_EQ(skinned->transform().LocalScale(), (engine::Vec3{1, 1, 1}));
  skinned->SetFlip(false);
  EXPECT_EQ(skinned->transform().LocalScale(), (engine::Vec3{-1, 1, 1}));

  // Holding the old material keeps it alive, so a new one cannot get the same address and the
  // later inequality means something.
  auto before = sprite->iconMaterial;
  sprite->Init();
  skinned->Init();
  Run(0.9f);
  EXPECT_EQ(sprite->iconMaterial, before) << "the flash material comes after one second";
  Run(0.2f);
  ASSERT_TRUE(sprite->iconMaterial);
  EXPECT_NE(sprite->iconMaterial, before);
  EXPECT_EQ(sprite->iconMaterial->shader, ui::RoleAnim::kFlashShader);
  EXPECT_FALSE(skinned->iconMaterial) << "a skeleton character gets no icon material";
  sprite->SetWhiteMat(1);
  EXPECT_EQ(sprite->iconMaterial->GetInt("_BeAttack"), 1);
  EXPECT_EQ(sprite->iconMaterial->shader, ui::RoleAnim::kFlashShader) << "the flash writes into that material";
}

TEST_F(RoleAnimTest, AnAnimatorThatOutlivesItsRoleAnimEndsWithoutIt) {
  engine::GameObject* body = scene().CreateObject("Body");
  ui::RoleAnim* role = AnimatorRole(body);
  int ends = 0;
  role->Play("hit", false, [&] { ++ends; });
  // The animator lives on Body and survives this. The role goes before the clip reaches its event
  // at 0.25 s, so an end action is still pending; the second playing then runs through with no
  // role.
  role->gameObject().Destroy();
  Run(0.1f);  // the destroyed object is freed
  animator->Play("hit");
  Run(0.5f);
  EXPECT_EQ(ends, 0);
}

// Effect views that close themselves, here the sound effect view.
class TimedEffects : public ::testing::Test {
 protected:
  TimedEffects() { core::InstanceRegistry::ResetAll(); }
  ~TimedEffects() override { core::InstanceRegistry::ResetAll(); }
  // The clip's length becomes the lifetime of the view, which opens without a parent.
  ui::AudioClipView* Open(float length) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->path = "Audio/Hit";
    clip->length = length;
    return w.pm().OpenSingle<ui::AudioClipView>(nullptr,
                                                {engine::Vec3{}, std::shared_ptr<const engine::AudioClip>(clip)});
  }
  ui::AudioClipView* OpenSilent() { return w.pm().OpenSingle<ui::AudioClipView>(nullptr, {engine::Vec3{}}); }
  size_t Idle() const {
    return core::ObjectPoolManager::Instance().IdleCount(core::ObjectPoolSingle::AudioClipView, true);
  }

  uitest::UiWorld w;
};

TEST_F(TimedEffects, LifetimeRunsOnFrameTimeScaledByTheHitStopFactor) {
  ui::AudioClipView* normal = Open(0.5f);
  ASSERT_NE(normal, nullptr);
  size_t idle = Idle();
  w.Step(0.1f, 4);
  EXPECT_TRUE(normal->gameObject().ActiveInHierarchy());
  EXPECT_NEAR(normal->timer, 0.4f, 1e-4f);
  w.Step(0.1f);
  EXPECT_EQ(Idle(), idle + 1) << "closed after its 0.5 s";
  EXPECT_FALSE(normal->gameObject().ActiveInHierarchy());
  EXPECT_EQ(normal->timer, 0.f) << "a pooled effect starts again from 0";

  // Only the rate is set here, not kaRou, and the effect still slows. Nine steps add 9 * 0.1 * 0.5
  // = 0.45, and the tenth reaches 0.5.
  core::GameLinks::Get().kaRouRate = [] { return 0.5f; };
  ui::AudioClipView* slowed = Open(0.5f);
  EXPECT_EQ(slowed, normal) << "the pooled view comes back";
  EXPECT_EQ(slowed->timer, 0.f);
  w.Step(0.1f, 9);
  EXPECT_TRUE(slowed->gameObject().ActiveInHierarchy()) << "at half rate 0.5 s of life takes 1 s";
  EXPECT_NEAR(slowed->timer, 0.45f, 1e-4f);
  w.Step(0.1f);
  EXPECT_FALSE(slowed->gameObject().ActiveInHierarchy());
}

TEST_F(TimedEffects, WithoutALifetimeAnEffectStaysUntilItsOwnerClosesIt) {
  ui::AudioClipView* stay = OpenSilent();
  ASSERT_NE(stay, nullptr);
  EXPECT_EQ(stay->totalTime, 0.f);
  // Ten seconds pass and the timer does not even start: a totalTime of 0 means no lifetime, not
  // one already over. Such a view stays out of the pool until its owner closes it.
  w.Step(0.5f, 20);
  EXPECT_TRUE(stay->gameObject().ActiveInHierarchy());
  EXPECT_EQ(stay->timer, 0.f);
  w.pm().CloseSingle(stay);
  EXPECT_FALSE(stay->gameObject().ActiveInHierarchy());
}

}  // namespace
