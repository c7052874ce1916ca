// The hover buttons, driven by the headless pointer: AnimBtnView grows while hovered,
// OnExitBtnView runs its enter and exit actions.
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/headless/HeadlessBackend.h"
#include "ui/effects/AnimBtnView.h"
#include "ui/effects/OnExitBtnView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises two hover buttons by moving a simulated pointer and checking their scale, hover flag
// and recorded calls. The constructor fixes the frame length and builds a canvas, MakeButton
// places a button on it, and PointAt moves the pointer and runs one frame so that the buttons
// react before the next check. The tests start with the pointer away from the buttons, so the
// later move onto one is a real enter. Since a PointAt costs 0.02 s of animation, it counts
// towards the timings the tests assert.
class HoverButtons : public ::testing::Test {
 protected:
  HoverButtons() {
    backend.frameSeconds = 0.02f;
    canvas = scene().CreateObject("Canvas");
    // The reference resolution equals the 400x300 screen, so canvas units and pointer coordinates
    // match one to one.
    canvas->AddComponent<engine::Canvas>()->SetReferenceResolution({400, 300});
  }
  engine::Scene& scene() { return backend.GetEngine().GetScene(); }

  // A 40x40 hit area with its bottom-left corner at (x, y).
  template <class B>
  B* MakeButton(const std::string& name, float x, float y) {
    auto* o = scene().CreateObject(name, canvas);
    auto& t = o->transform();
    t.MakeRect();
    t.SetAnchors({0, 0}, {0, 0});
    t.SetPivot({0.5f, 0.5f});
    // The pivot is the centre, so half the size is added: a button made at (10, 10) sits at (30,
    // 30) and covers 10 to 50 on both axes.
    t.SetAnchoredPosition({x + 20, y + 20});
    t.SetSizeDelta({40, 40});
    o->AddComponent<engine::Image>();
    return o->AddComponent<B>();
  }
  void PointAt(engine::Vec2 p) {
    backend.GetEngine().GetInput().FeedPointerMove(p);
    backend.StepFrame();
  }
  float ScaleOf(engine::Component* c) { return c->transform().LocalScale().x; }

  // The options are built inside the member initializer because the backend has to exist before
  // the constructor body asks it for a scene.
  engine::headless::HeadlessBackend backend{[] {
    engine::headless::HeadlessOptions o;
    o.screen = {400, 300};
    return o;
  }()};
  engine::GameObject* canvas = nullptr;
  // Outside the buttons of these tests, which reach no further than x = 140 and y = 50.
  const engine::Vec2 away{300, 250};
};

TEST_F(HoverButtons, AnimBtnViewGrowsToItsHoverScaleInATenthOfASecondAndShrinksBack) {
  auto* btn = MakeButton<ui::AnimBtnView>("Grow", 10, 10);
  PointAt(away);
  ASSERT_FLOAT_EQ(ScaleOf(btn), 1.f);

  PointAt({30, 30});
  EXPECT_TRUE(btn->Hovered()) << "the button's own enter handling runs too";
  // One 0.02 s frame has passed since the pointer arrived, so the scale must lie strictly between
  // 1 and the hover scale; a jump to the full size would fail here.
  float early = ScaleOf(btn);
  EXPECT_GT(early, 1.f);
  EXPECT_LT(early, ui::AnimBtnView::kHoverScale);
  backend.AdvanceSeconds(0.1);
  EXPECT_FLOAT_EQ(ScaleOf(btn), 1.2f);
  EXPECT_FLOAT_EQ(btn->transform().LocalScale().y, 1.2f);
  EXPECT_FLOAT_EQ(btn->transform().LocalScale().z, 1.2f);
  backend.AdvanceSeconds(0.5);
  EXPECT_FLOAT_EQ(ScaleOf(btn), 1.2f) << "stays grown while the pointer stays";

  PointAt(away);
  EXPECT_FALSE(btn->Hovered());
  EXPECT_LT(ScaleOf(btn), 1.2f);
  backend.AdvanceSeconds(0.1);
  EXPECT_FLOAT_EQ(ScaleOf(btn), 1.f);
}

TEST_F(HoverButtons, AnimBtnViewLeftBeforeItHasGrownEndsAtItsOwnSize) {
  auto* btn = MakeButton<ui::AnimBtnView>("Grow", 10, 10);
  PointAt(away);
  PointAt({30, 30});
  backend.StepFrame();
  PointAt(away);  // 0.04 s into the growth
  backend.AdvanceSeconds(0.3);
  EXPECT_FLOAT_EQ(ScaleOf(btn), 1.f);
  // A pass lasts two frames, so a growth is cut off by the next shrink. The end size must still be
  // 1, not some size caught halfway.
  for (int i = 0; i < 3; ++i) {  // quick passes over it
    PointAt({30, 30});
    PointAt(away);
  }
  backend.AdvanceSeconds(0.3);
  EXPECT_FLOAT_EQ(ScaleOf(btn), 1.f);
}

TEST_F(HoverButtons, OnExitBtnViewRunsItsActionsOnEnterAndExitAfterTheButtonsOwnHandling) {
  auto* tip = MakeButton<ui::OnExitBtnView>("Tip", 10, 10);
  auto* bare = MakeButton<ui::OnExitBtnView>("Bare", 100, 10);
  std::vector<std::string> heard;
  // The strings record the hover flag at the moment of the call. "show (hovered)" and a plain
  // "hide" together prove that the button updates its flag before it runs either action.
  tip->onAction = [&] { heard.push_back(tip->Hovered() ? "show (hovered)" : "show"); };
  tip->exitAction = [&] { heard.push_back(tip->Hovered() ? "hide (hovered)" : "hide"); };
  PointAt(away);

  PointAt({30, 30});
  PointAt({35, 35});  // moving inside is no new enter
  EXPECT_EQ(heard, (std::vector<std::string>{"show (hovered)"}));
  // A single move leaves one button and enters the other, so the exit action and the second
  // button's enter are both due in this frame.
  PointAt({120, 30});  // straight onto the button without actions
  EXPECT_EQ(heard, (std::vector<std::string>{"show (hovered)", "hide"}));
  EXPECT_TRUE(bare->Hovered());
  PointAt(away);
  EXPECT_FALSE(bare->Hovered());
  EXPECT_EQ(heard.size(), 2u) << "a button without actions does nothing";
  EXPECT_EQ(ScaleOf(tip), 1.f) << "no growth on this kind";
}

}  // namespace
