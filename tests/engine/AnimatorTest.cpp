/*
 * Checks that an Animator advances with the engine's frames and fires each clip event when the
 * playhead reaches its time. Looping and one-shot states, a restart and an unknown state name are
 * run in turn on one Animator, so each part starts from the state the last one left.
 */
#include "engine/Animator.h"

#include "TestLog.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(Animator, PlaysStatesFromTheStartAndFiresEventsAsThePlayheadPasses) {
  Engine e;
  auto* anim = e.GetScene().CreateObject("role")->AddComponent<Animator>();
  anim->AddState("walk", 1.f, true).AddEvent({1.f, "OnEnd", "walk"});
  anim->AddState("hit", 0.5f, false).AddEvent({0.5f, "OnEnd", "hit"});
  anim->Clips()[1].AddEvent({0.f, "OnStart", "hit"});
  std::vector<std::string> fired;
  anim->onAnimationEvent.AddListener(
      [&](const AnimationEvent& ev) { fired.push_back(ev.functionName + ":" + ev.stringParameter); });

  anim->Play("walk");
  // 8 frames of 0.25 s are two loops of the 1 s clip, and the normalized time counts on to 2.
  for (int i = 0; i < 8; ++i) e.RunFrame(0.25f);
  EXPECT_EQ(fired, (std::vector<std::string>{"OnEnd:walk", "OnEnd:walk"})) << "every loop";
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 2.f);

  fired.clear();
  anim->Play("hit");
  EXPECT_EQ(anim->StateTime(), 0.f);
  for (int i = 0; i < 6; ++i) e.RunFrame(0.25f);
  EXPECT_EQ(fired, (std::vector<std::string>{"OnStart:hit", "OnEnd:hit"})) << "a one-shot clip fires once";
  anim->Play("hit");  // playing the same state again starts it over
  e.RunFrame(0.25f);
  e.RunFrame(0.25f);
  // The list was not cleared, so the two events of the replay add to the first two.
  EXPECT_EQ(fired.size(), 4u);

  enginetest::LogCapture log;
  // Lowered so that the message about the unknown state is captured, then set back.
  log::SetLevel(log::Level::Debug);
  anim->Play("fly");
  log::SetLevel(log::Level::Info);
  EXPECT_EQ(anim->CurrentState(), "hit") << "an unknown state is a no-op";
  EXPECT_TRUE(log.errors.empty());
  EXPECT_TRUE(log.Contains("fly"));
}
