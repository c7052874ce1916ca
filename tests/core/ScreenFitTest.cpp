/*
 * Checks how the canvas is matched to the screen's shape and how movement input is reduced to -1,
 * 0 or 1. The movement tests feed keys to a headless engine and step frames, while a hook in
 * GameLinks tells InputCheck whether the clock runs. InputCheck is one shared instance, so each
 * movement test calls Init before it uses it.
 */
#include "core/ScreenFit.h"

#include "core/GameLinks.h"
#include "core/InputCheck.h"
#include "engine/Canvas.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenFit, SquarerThanSixteenByNineFitsTheWidth) {
  struct Case {
    float w, h, match;
  };
  // The border belongs to the wide side: 1920x1080 is exactly 16:9 and gives 1, while 1280x800 is
  // 1.6 and gives 0.
  for (Case c : {Case{2400, 1080, 1}, Case{1920, 1080, 1}, Case{2048, 1536, 0}, Case{1080, 1920, 0}, Case{1280, 800, 0},
                 Case{2960, 1440, 1}}) {
    engine::Engine e;
    e.SetScreenSize({c.w, c.h});
    engine::GameObject* o = e.GetScene().CreateObject("Canvas");
    auto* canvas = o->AddComponent<engine::Canvas>();
    // 0.5 is neither expected result, so a Refresh that left the canvas alone would fail.
    canvas->SetMatchWidthOrHeight(0.5f);
    auto* fit = o->AddComponent<core::ScreenFit>();
    EXPECT_EQ(core::ScreenFit::I, fit);
    fit->Refresh();
    EXPECT_EQ(canvas->MatchWidthOrHeight(), c.match) << c.w << "x" << c.h;
    EXPECT_EQ(core::ScreenFit::width, c.w);
    EXPECT_EQ(core::ScreenFit::height, c.h);
    EXPECT_EQ(core::ScreenFit::MatchFor(c.w, c.h), c.match);
  }
}

struct MoveInput : ::testing::Test {
  engine::headless::HeadlessBackend backend;
  bool clockRuns = true;
  void SetUp() override {
    core::GameLinks::Get().timeMoving = [this] { return clockRuns; };
  }
  // The hook captures this fixture, so it must be dropped before the fixture is destroyed.
  void TearDown() override { core::GameLinks::Reset(); }
  engine::Input& In() { return backend.GetEngine().GetInput(); }
};

TEST_F(MoveInput, JoystickGivesTheSignOnly) {
  auto& ic = core::InputCheck::Instance();
  ic.Init();
  EXPECT_EQ(ic.screenWidth, 1920);
  EXPECT_EQ(ic.screenHeight, 1080);
  struct Case {
    float v, h;
  };
  for (Case c : {Case{0.01f, 1}, Case{1, 1}, Case{-0.3f, -1}, Case{0, 0}}) {
    ic.SetJoyStickVal(c.v);
    EXPECT_EQ(ic.horizontalVal, c.h) << c.v;
  }
  // The keys do nothing in joystick mode, and the joystick works while the clock stands.
  clockRuns = false;
  ic.SetJoyStickVal(-1);
  // D would give 1 if keys were read, so the -1 below can only come from the joystick.
  In().FeedKey(engine::Key::D, true);
  backend.StepFrame();
  EXPECT_EQ(ic.horizontalVal, -1);
}

TEST_F(MoveInput, KeysMapOnlyWhileTheClockRuns) {
  auto& ic = core::InputCheck::Instance();
  ic.Init();
  ic.ChangeToKeyboardCtrl();
  struct Case {
    std::vector<engine::Key> held;
    float h, v;
  };
  using K = engine::Key;
  // With opposite keys held, A wins over D and W wins over S; they do not cancel to 0.
  for (const Case& c : {Case{{K::A}, -1, 0}, Case{{K::D}, 1, 0}, Case{{K::A, K::D}, -1, 0}, Case{{K::W}, 0, 1},
                        Case{{K::S}, 0, -1}, Case{{K::W, K::S}, 0, 1}, Case{{}, 0, 0}}) {
    // Key state carries over from the previous case, so all four are released first.
    for (K k : {K::A, K::D, K::W, K::S}) In().FeedKey(k, false);
    for (K k : c.held) In().FeedKey(k, true);
    backend.StepFrame();
    EXPECT_EQ(ic.horizontalVal, c.h);
    EXPECT_EQ(ic.verticalVal, c.v);
  }
  In().FeedKey(K::D, true);
  backend.StepFrame();
  ASSERT_EQ(ic.horizontalVal, 1);
  clockRuns = false;
  In().FeedKey(K::D, false);
  In().FeedKey(K::A, true);
  backend.StepFrame();
  EXPECT_EQ(ic.horizontalVal, 1) << "the last value stays while the clock stands";
  clockRuns = true;
  // A is still held from before, so the first running frame picks it up without a new key event.
  backend.StepFrame();
  EXPECT_EQ(ic.horizontalVal, -1);

  // A walkable scene opening returns to joystick mode.
  ic.Init();
  EXPECT_TRUE(ic.ectCtrl);
}

}  // namespace
