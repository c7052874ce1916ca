/*
 * Checks the geometry of Canvas and Transform inside a live Engine: canvas scaling, anchored
 * rectangles with screen points, and rotation, mirroring and reparenting. The canvas tests set a
 * screen size and run one frame of zero length before they read sizes. Later changes are read back
 * without another frame, so transforms have to answer from their current values.
 */
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(Transform, CanvasScalesReferenceResolutionByMatch) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  // On 960x1080 the width ratio is 0.5 and the height ratio 1; match 0 takes the first and match 1
  // the second. On 3840x1080 the ratios are 2 and 1, and match 0.5 blends them as powers: the
  // square root of 2, not the average 1.5.
  for (Case c : {Case{{1920, 1080}, 0, 1}, Case{{960, 1080}, 0, 0.5f}, Case{{960, 1080}, 1, 1},
                 Case{{3840, 1080}, 0.5f, 1.41421f}}) {
    Engine e;
    e.SetScreenSize(c.screen);
    GameObject* root = e.GetScene().CreateObject("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetReferenceResolution({1920, 1080});
    canvas->SetMatchWidthOrHeight(c.match);
    e.RunFrame(0);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    // The canvas rectangle covers the screen exactly.
    Rect b = root->transform().WorldBounds();
    EXPECT_NEAR(b.x, 0, 1e-3f);
    EXPECT_NEAR(b.width, c.screen.x, 1e-2f);
    EXPECT_NEAR(b.height, c.screen.y, 1e-2f);
  }
}

TEST(Transform, AnchorsPivotCornersAndScreenPoints) {
  Engine e;
  e.SetScreenSize({800, 600});
  GameObject* root = e.GetScene().CreateObject("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetReferenceResolution({800, 600});
  e.RunFrame(0);

  // Stretched panel with 10 px margins.
  GameObject* panel = root->CreateChild("Panel");
  Transform& p = panel->transform();
  ASSERT_TRUE(p.IsRect());
  p.SetAnchors({0, 0}, {1, 1});
  // With stretched anchors the delta is added to the parent's size: 800 - 20 = 780 and 600 - 20 =
  // 580.
  p.SetSizeDelta({-20, -20});
  EXPECT_FLOAT_EQ(p.Width(), 780);
  EXPECT_FLOAT_EQ(p.Height(), 580);

  // A 100x50 button anchored at the panel's top-right corner, pivot at its own top-right.
  GameObject* btn = panel->CreateChild("Btn");
  Transform& b = btn->transform();
  b.SetAnchors({1, 1}, {1, 1});
  b.SetPivot({1, 1});
  b.SetSizeDelta({100, 50});
  b.SetAnchoredPosition({-5, -5});
  Vec2 c[4];
  b.GetWorldCorners(c);
  // The panel's top-right corner is (790, 590). The offset of -5 puts the pivot at (785, 585), and
  // the size reaches back from there to (685, 535).
  ExpectNear(c[0], {685, 535});  // bottom-left
  ExpectNear(c[2], {785, 585});  // top-right
  ExpectNear(b.ScreenPosition(), {785, 585});

  Vec2 local;
  ASSERT_TRUE(b.ScreenPointToLocalPoint({735, 560}, local));
  // Local points count from the pivot: 735 - 785 = -50 and 560 - 585 = -25.
  ExpectNear(local, {-50, -25});
  EXPECT_TRUE(b.ContainsScreenPoint({700, 540}));
  EXPECT_FALSE(b.ContainsScreenPoint({600, 540}));

  // Resizing the parent moves the anchored child with it.
  p.SetSizeDelta({-40, -40});
  // The margins are now 20, so the corner is (780, 580), less the offset of 5.
  ExpectNear(b.ScreenPosition(), {775, 575});
}

TEST(Transform, RotationMirrorAndReparentKeepingWorld) {
  Engine e;
  GameObject* a = e.GetScene().CreateObject("A");
  GameObject* child = a->CreateChild("C");
  a->transform().SetLocalPosition({100, 100, 0});
  child->transform().SetLocalPosition({10, 0, 0});
  ExpectNear(child->transform().Position().xy(), {110, 100});

  a->transform().SetLocalEulerAngles({0, 0, 90});
  ExpectNear(child->transform().Position().xy(), {100, 110});
  a->transform().SetLocalEulerAngles({0, 180, 0});  // mirrored
  // Half a turn about y sends the child's offset of 10 to -10.
  ExpectNear(child->transform().Position().xy(), {90, 100});
  EXPECT_LT(child->transform().LossyScale().x, 0);

  GameObject* b = e.GetScene().CreateObject("B");
  b->transform().SetLocalPosition({50, 0, 0});
  b->transform().SetLocalScale({2, 2, 1});
  child->SetParent(b, true);
  ExpectNear(child->transform().Position().xy(), {90, 100});
  // The world position is kept, so the local one becomes (90 - 50) / 2 = 20 and 100 / 2 = 50.
  ExpectNear(child->transform().LocalPosition().xy(), {20, 50});
  child->SetParent(a, false);
  // Without keeping the world position the local numbers stay and the child moves.
  ExpectNear(child->transform().LocalPosition().xy(), {20, 50});
}

}  // namespace
