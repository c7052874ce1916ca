/*
 * Steps TweenManager through chosen frame times and checks delays, easing, loops, kills, dead
 * targets, throwing setters, paths and value callbacks, then tweens on scene objects. The plain
 * tests call Update with the scaled and the unscaled step and tween a Box through its get and set
 * closures. The scene tests attach the manager to an Engine, whose RunFrame then drives it. The
 * steps are binary fractions such as 0.25 and 0.125, so times add up exactly in float and a tween
 * ends in the expected frame.
 */
#include "engine/Tween.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;

namespace {

// Both closures capture this, so a Box has to stay in place for as long as a tween may still call
// them.
struct Box {
  float x = 0;
  int completed = 0;
  std::function<float()> get() {
    return [this] { return x; };
  }
  std::function<void(float)> set() {
    return [this](float v) { x = v; };
  }
};

}  // namespace

TEST(Tween, DelayThenDurationThenCompletesInTheFrameItsTimeIsUp) {
  TweenManager tweens;
  Box box;
  tweens.To<float>(box.get(), box.set(), 10.f, 1.f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] {
    ++box.completed;
  });
  tweens.Update(0.25f, 0.25f);
  box.x = 2.f;  // the start value is read when the delay is over
  tweens.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(box.x, 2.f);
  tweens.Update(0.5f, 0.5f);
  // The start was read as 2, so half of the way to 10 is 2 + 8 * 0.5 = 6. Reading it when the
  // tween was made would give 5.
  EXPECT_FLOAT_EQ(box.x, 6.f);
  tweens.Update(0.375f, 0.375f);
  // The delay has used 0.5 s and the tween 0.875 s of its one second, so it is still active.
  EXPECT_EQ(box.completed, 0);
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  tweens.Update(0.125f, 0.125f);
  EXPECT_FLOAT_EQ(box.x, 10.f);
  EXPECT_EQ(box.completed, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  tweens.Update(1.f, 1.f);
  EXPECT_EQ(box.completed, 1);

  // One long frame goes through the delay and the whole tween at once; default ease is OutQuad.
  Box eased;
  Tween t = tweens.To<float>(eased.get(), eased.set(), 8.f, 1.f).OnComplete([&] { ++eased.completed; });
  tweens.Update(0.5f, 0.5f);
  // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, and 0.75 * 8 = 6.
  EXPECT_FLOAT_EQ(eased.x, 6.f);
  tweens.Update(5.f, 5.f);
  EXPECT_FLOAT_EQ(eased.x, 8.f);
  EXPECT_EQ(eased.completed, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST(Tween, LoopsRestartOrYoyoAndEndOnTheRightValue) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> atQuarters;  // value after each 0.25 s step, duration 1, 0 -> 8
  };
  // At the end of a Restart loop the value is already the next loop's start, 0; only the last loop
  // stays on 8. Yoyo ends on 0 after an even number of loops and on 8 after an odd one. The
  // repeated last value in the first two rows is a step taken after the end.
  const Case cases[] = {
      {LoopType::Restart, 2, {2, 4, 6, 0, 2, 4, 6, 8, 8}},
      {LoopType::Yoyo, 2, {2, 4, 6, 8, 6, 4, 2, 0, 0}},
      {LoopType::Yoyo, 3, {2, 4, 6, 8, 6, 4, 2, 0, 2, 4, 6, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loops " << c.loops << " yoyo " << (c.type == LoopType::Yoyo));
    TweenManager tweens;
    Box box;
    tweens.To<float>(box.get(), box.set(), 8.f, 1.f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
      ++box.completed;
    });
    for (size_t i = 0; i < c.atQuarters.size(); ++i) {
      tweens.Update(0.25f, 0.25f);
      EXPECT_FLOAT_EQ(box.x, c.atQuarters[i]) << "step " << i;
      // Each loop lasts one second, so the elapsed time (i + 1) * 0.25 reaches the loop count
      // exactly when the tween is due to complete.
      EXPECT_EQ(box.completed, (i + 1) * 0.25f >= c.loops ? 1 : 0) << "step " << i;
    }
  }
  TweenManager tweens;
  Box forever;
  Tween t = tweens.To<float>(forever.get(), forever.set(), 8.f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  for (int i = 0; i < 401; ++i) tweens.Update(0.25f, 0.25f);
  // 401 steps are 100.25 s: after 100 loops the direction is forward again, and a quarter of 8 is
  // 2.
  EXPECT_FLOAT_EQ(forever.x, 2.f);
  EXPECT_TRUE(t.IsActive());
}

TEST(Tween, KillByHandleOrTargetWithOrWithoutCompleting) {
  TweenManager tweens;
  Box a, b, c;
  // Only the addresses matter; they serve as keys for finding tweens. keyB is shared by two
  // tweens, so one Kill ends both.
  int keyA = 0, keyB = 0;
  Tween ta =
      tweens.To<float>(a.get(), a.set(), 10.f, 1.f).SetEase(Ease::Linear).SetTarget(&keyA, nullptr).OnComplete([&] {
        ++a.completed;
      });
  tweens.To<float>(b.get(), b.set(), 10.f, 1.f)
      .SetEase(Ease::Linear)
      .SetTarget(&keyB, nullptr)
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete([&] { ++b.completed; });
  tweens.To<float>(c.get(), c.set(), 10.f, 1.f)
      .SetEase(Ease::Linear)
      .SetTarget(&keyB, nullptr)
      .SetDelay(5.f)
      .OnComplete([&] { ++c.completed; });
  tweens.Update(0.5f, 0.5f);
  ASSERT_FLOAT_EQ(a.x, 5.f);
  EXPECT_TRUE(tweens.IsTweening(&keyA));

  ta.Kill();
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tweens.IsTweening(&keyA));
  tweens.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(a.x, 5.f) << "a killed tween stays where it was";
  EXPECT_EQ(a.completed, 0);
  ta.Kill(true);
  EXPECT_EQ(a.completed, 0) << "an ended tween cannot complete later";

  // Changed during the delay, so completing has to end on the target 10 and not on this value.
  c.x = 3.f;
  EXPECT_EQ(tweens.Kill(&keyB, true), 2);
  EXPECT_FLOAT_EQ(b.x, 0.f) << "two yoyo loops end back at the start";
  EXPECT_FLOAT_EQ(c.x, 10.f) << "completing a tween still in its delay reads its start, then ends";
  EXPECT_EQ(b.completed + c.completed, 2);
  EXPECT_EQ(tweens.Kill(&keyB, true), 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tween, DestroyedTargetStopsSilently) {
  TweenManager tweens;
  Box box;
  bool alive = true;
  int updates = 0;
  Tween t = tweens.To<float>(box.get(), box.set(), 10.f, 1.f)
                .SetTarget(&box, [&] { return alive; })
                .OnUpdate([&] { ++updates; })
                .OnComplete([&] { ++box.completed; });
  tweens.Update(0.5f, 0.5f);
  float where = box.x;
  alive = false;
  // No Update has run since alive changed, so the handle has to ask the check itself. The kills
  // that follow ask for completion and still must not move the value or call back.
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(tweens.IsTweening(&box));
  t.Kill(true);
  EXPECT_EQ(tweens.Kill(&box, true), 0);
  tweens.Update(1.f, 1.f);
  EXPECT_EQ(box.x, where);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(box.completed, 0);
}

TEST(Tween, UnscaledTweensCountRealFrameTimeAndChainedTweensStartNextUpdate) {
  TweenManager tweens;
  Box fade, game;
  std::vector<std::string> order;
  tweens.To<float>(fade.get(), fade.set(), 1.f, 0.25f).SetEase(Ease::Linear).SetUnscaled().OnComplete([&] {
    order.push_back("in");
    // This tween is added from a completion callback, while the manager is still inside Update. It
    // must wait for the next Update, so fade.x stays at 1 after the first.
    tweens.To<float>(fade.get(), fade.set(), 0.f, 0.25f).SetEase(Ease::Linear).SetUnscaled().OnComplete([&] {
      order.push_back("out");
    });
  });
  tweens.To<float>(game.get(), game.set(), 1.f, 0.25f).SetEase(Ease::Linear);
  tweens.Update(0.f, 0.25f);  // the game clock is paused
  EXPECT_FLOAT_EQ(fade.x, 1.f);
  EXPECT_FLOAT_EQ(game.x, 0.f);
  // The paused game tween and the chained one that has just been added.
  EXPECT_EQ(tweens.ActiveCount(), 2u);
  tweens.Update(0.f, 0.125f);
  EXPECT_FLOAT_EQ(fade.x, 0.5f);
  tweens.Update(0.f, 0.125f);
  EXPECT_EQ(order, (std::vector<std::string>{"in", "out"}));
  EXPECT_FLOAT_EQ(fade.x, 0.f);
}

TEST(Tween, ThrowingSetterIsLoggedAndOnlyThatTweenEnds) {
  int errors = 0;
  engine::log::SetTestSink(
      [](engine::log::Level level, std::string_view, void* n) {
        if (level >= engine::log::Level::Error) ++*static_cast<int*>(n);
      },
      &errors);
  TweenManager tweens;
  Box ok;
  Tween bad = tweens.To<float>([] { return 0.f; }, [](float) { throw std::runtime_error("no"); }, 1.f, 1.f);
  tweens.To<float>(ok.get(), ok.set(), 1.f, 1.f).SetEase(Ease::Linear);
  tweens.Update(0.5f, 0.5f);
  tweens.Update(0.25f, 0.25f);
  // The sink is global and points at a local counter, so it is taken out before the test ends.
  engine::log::SetTestSink(nullptr, nullptr);
  // The setter throws in the first update and the tween ends there. The second update does not
  // call it again, so one error is logged.
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_FLOAT_EQ(ok.x, 0.75f);
}

TEST(Tween, PathMovesAtEvenSpeedOverStraightSegments) {
  TweenManager tweens;
  Box box;
  box.x = 2.f;
  int done = 0;
  // 2 -> 10 -> 6: 8 + 4 = 12 units in 1.5 s, so 8 units a second, whatever the segment.
  tweens.Path<float>(box.get(), box.set(), {10.f, 6.f}, 1.5f).OnComplete([&] { ++done; });
  // Each step of 0.125 s covers one unit. The turn at 10 comes with step 8, and step 12 completes
  // the 1.5 s.
  const float expected[] = {3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6};
  for (float e : expected) {
    tweens.Update(0.125f, 0.125f);
    EXPECT_NEAR(box.x, e, 1e-4f);
  }
  EXPECT_EQ(done, 1);
}

TEST(Tween, ValueTweenHandsEachStepToItsCallback) {
  TweenManager tweens;
  std::vector<int> widths;
  tweens.Value(20.f, 0.f, 1.f, [&](float v) { widths.push_back(static_cast<int>(v)); })
      .SetEase(Ease::Linear)
      .SetLoops(5, LoopType::Yoyo);
  // Ten half-second steps make five loops of one second. Each loop gives its middle and its end,
  // and the fifth runs forward again, to 0.
  for (int i = 0; i < 10; ++i) tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(widths, (std::vector<int>{10, 0, 10, 20, 10, 0, 10, 20, 10, 0}));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// ---- scene objects and widgets ----

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TweenHelpers.h"

namespace {
// A Graphic that draws nothing; the fade below needs only its alpha.
struct Plain : engine::Graphic {
  void Draw(const engine::DrawCommand&, engine::DrawList&) override {}
};
}  // namespace

TEST(Tween, SceneTweensRunAsAFrameSystemAndDieWithTheirTarget) {
  engine::Engine e;
  TweenManager tweens;
  tweens.Attach(e);
  auto* mover = e.GetScene().CreateObject("mover");
  auto* panel = e.GetScene().CreateObject("panel");
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  auto* img = panel->AddComponent<Plain>();
  int done = 0;

  // The path is 4 + 3 = 7 units long in 1.75 s, so it moves 4 units a second.
  engine::tween::MoveLocalPath(*mover, {{4, 0, 0}, {4, 3, 0}}, 1.75f).OnComplete([&] { ++done; });
  engine::tween::Scale(*panel, 2.f, 1.f).SetEase(Ease::Linear);
  engine::tween::Fade(*group, 0.f, 1.f).SetEase(Ease::Linear).SetUnscaled();
  engine::tween::Fade(*img, 0.f, 1.f).SetEase(Ease::Linear);
  e.GetTime().SetTimeScale(0.5f);
  e.RunFrame(0.25f);
  // The frame lasts 0.25 s in real time but 0.125 s on the game clock. The fades therefore reach 1
  // - 0.25 and 1 - 0.125, and the mover 4 * 0.125 = 0.5.
  EXPECT_FLOAT_EQ(group->alpha, 0.75f) << "unscaled";
  EXPECT_FLOAT_EQ(img->Alpha(), 0.875f) << "scaled by one half";
  EXPECT_FLOAT_EQ(panel->transform().LocalScale().x, 1.125f);
  EXPECT_FLOAT_EQ(mover->transform().LocalPosition().x, 0.5f);
  e.GetTime().SetTimeScale(1.f);

  EXPECT_EQ(engine::tween::Kill(*group), 1) << "the canvas group's fade only";
  // The group, the graphic and the object itself are separate targets, although they sit on one
  // object.
  EXPECT_TRUE(engine::tween::IsTweening(*img));
  EXPECT_TRUE(engine::tween::IsTweening(*panel));
  EXPECT_EQ(engine::tween::Kill(*panel, true), 1) << "the panel object's scale only";
  EXPECT_FLOAT_EQ(panel->transform().LocalScale().y, 2.f);
  EXPECT_TRUE(engine::tween::IsTweening(*img));

  panel->Destroy();
  // The graphic's tween ends with its object, before another frame has run.
  EXPECT_FALSE(engine::tween::IsTweening(*img));
  for (int i = 0; i < 6; ++i) e.RunFrame(0.25f);
  // The mover has had 0.125 + 6 * 0.25 = 1.625 s of its 1.75 s; the seventh frame takes it past
  // the end.
  EXPECT_EQ(done, 0);
  e.RunFrame(0.25f);
  EXPECT_EQ(done, 1);
  engine::Vec3 end = mover->transform().LocalPosition();
  EXPECT_FLOAT_EQ(end.x, 4.f);
  EXPECT_FLOAT_EQ(end.y, 3.f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tween, ImageFillAndTextFade) {
  engine::Engine e;
  TweenManager tweens;
  tweens.Attach(e);
  auto* bar = e.GetScene().CreateObject("bar")->AddComponent<engine::Image>();
  auto* label = e.GetScene().CreateObject("label")->AddComponent<engine::Text>();
  bar->SetFillAmount(0.f);
  engine::tween::Fill(*bar, 1.f, 1.f).SetEase(Ease::Linear);
  engine::tween::Fade(*label, 0.f, 0.5f).SetEase(Ease::Linear);
  e.RunFrame(0.25f);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
  // Half of the 0.5 s has gone, so the alpha is half way from 1 to 0.
  EXPECT_FLOAT_EQ(label->Alpha(), 0.5f);
  EXPECT_EQ(engine::tween::Kill(*bar, true), 1);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1.f);
  EXPECT_TRUE(engine::tween::IsTweening(*label));
}
