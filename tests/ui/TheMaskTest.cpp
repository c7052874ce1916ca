/*
 * Checks the mesh of a mask with a rounded hole over a target, and the material values that
 * RadiusBlur keeps. The mask measures its own rectangle and the target's when it wakes, and
 * Rebuild turns these, with TriangleNum, Radius and ShowHollowOut, into vertices and indices. Most
 * mask tests set a field, call Rebuild and read Mesh(); the refresh test leaves the rebuild to an
 * engine frame. The blur tests use no mesh and differ in whether a material was given before
 * waking.
 */
#include "ui/effects/TheMask.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/effects/RadiusBlur.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The mask is 1000 x 800 around the origin. The target is 200 x 100 with its centre at (100, 50),
// so the hole runs from (0, 0) to (200, 100), which keeps the expected numbers simple.
struct MaskWorld : ::testing::Test {
  engine::Engine e;
  engine::GameObject* maskObj = nullptr;
  engine::GameObject* target = nullptr;
  ui::TheMask* mask = nullptr;

  void SetUp() override {
    engine::GameObject* root = e.GetScene().CreateObject("Root");
    root->AddComponent<engine::Canvas>();
    e.SetScreenSize({1000, 800});
    target = root->CreateChild("Target");
    target->transform().SetSizeDelta({200, 100});
    target->transform().SetAnchoredPosition({100, 50});
    maskObj = root->CreateChild("Mask");
    // Inactive until its size and inner_trans are set, because waking is when the mask measures.
    maskObj->SetActive(false);
    mask = maskObj->AddComponent<ui::TheMask>();
    maskObj->transform().SetSizeDelta({1000, 800});
    mask->inner_trans = &target->transform();
    maskObj->SetActive(true);  // wakes: measures
  }
  size_t Triangles() const { return mask->Mesh().indices.size() / 3; }
};

TEST_F(MaskWorld, WakingMeasuresTheHoleInTheMasksSpace) {
  EXPECT_NEAR(mask->inner_lb.x, 0, 1e-3);
  EXPECT_NEAR(mask->inner_lb.y, 0, 1e-3);
  EXPECT_NEAR(mask->inner_rt.x, 200, 1e-3);
  EXPECT_NEAR(mask->inner_rt.y, 100, 1e-3);
  EXPECT_NEAR(mask->outer_lb.x, -500, 1e-3);
  EXPECT_NEAR(mask->outer_rt.y, 400, 1e-3);
}

TEST_F(MaskWorld, CountsFollowTriangleNum) {
  // The mesh has 8 frame vertices, then for each of 4 corners an apex and n + 1 arc points: 8 + 4
  // * (n + 2) = 4n + 16. For n = 6 that is 40 vertices and 32 triangles. The sizes go down as well
  // as up, so leftovers of an earlier rebuild would show.
  for (int n : {6, 1, 3, 10}) {
    mask->TriangleNum = n;
    mask->Rebuild();
    EXPECT_EQ(mask->Mesh().vertices.size(), size_t(4 * n + 16)) << n;
    EXPECT_EQ(Triangles(), size_t(4 * n + 8)) << n;
    for (uint32_t i : mask->Mesh().indices) ASSERT_LT(i, mask->Mesh().vertices.size());
  }
  mask->TriangleNum = 0;
  mask->Rebuild();
  EXPECT_EQ(mask->TriangleNum, 1) << "stored as 1";
  EXPECT_EQ(mask->Mesh().vertices.size(), 20u);
  mask->TriangleNum = -4;
  // -4 is raised to 1 like 0, giving 4 * 1 + 8 = 12 triangles.
  mask->Rebuild();
  EXPECT_EQ(Triangles(), 12u);
}

TEST_F(MaskWorld, CornerRadiusFollowsTheInnerWidth) {
  // With a width of 200, Radius 10 gives 200 / 10 = 20, and 1 gives 200, cut to half the width,
  // 100. 0 and -3 can't be used as divisors and also give 100. The case with -3 stays last, as the
  // check after the loop reads what it stored.
  struct Case {
    float radius, r;
  };
  // Inner 200 x 100: r = min(w / 2, w / Radius).
  for (Case c : {Case{10, 20}, Case{2, 100}, Case{1, 100}, Case{40, 5}, Case{0, 100}, Case{-3, 100}}) {
    mask->Radius = c.radius;
    mask->Rebuild();
    // Vertex 9 is the bottom-left arc start (lb.x, lb.y + r).
    const auto& v = mask->Mesh().vertices;
    // Vertex 8 is the corner's apex at the bottom-left of the hole, so the difference in y is the
    // radius itself.
    EXPECT_NEAR(v[9].position.y - v[8].position.y, c.r, 1e-3) << c.radius;
    // The last arc point of the bottom-left corner lands on the bottom edge at (lb.x + r, lb.y).
    const auto& end = v[9 + mask->TriangleNum];
    EXPECT_NEAR(end.position.x, c.r, 1e-3);
    EXPECT_NEAR(end.position.y, 0, 1e-3);
  }
  EXPECT_EQ(mask->Radius, 0) << "a negative radius is stored as 0";
}

TEST_F(MaskWorld, VerticesCarryTheColourAndTheCornerTextureCoordinates) {
  mask->SetColor({0, 0, 0, 0.7f});
  mask->Rebuild();
  const auto& v = mask->Mesh().vertices;
  EXPECT_FLOAT_EQ(v[0].color.a, 0.7f);
  EXPECT_EQ(v[3].uv.x, 0);  // frame vertices: (0, 0)
  // Top-right apex (200, 100): (200 / 200 + 0.5, 100 / 100 + 0.5).
  const auto& apex = v[8 + 2 * (mask->TriangleNum + 2)];
  // Each corner takes n + 2 vertices after the 8 of the frame, so skipping two corners leads to
  // the top-right one.
  EXPECT_NEAR(apex.position.x, 200, 1e-3);
  EXPECT_NEAR(apex.uv.x, 1.5, 1e-4);
  EXPECT_NEAR(apex.uv.y, 1.5, 1e-4);
  // A point is divided by the given size and moved by 0.5: (-100, 50) becomes (-100 / 200 + 0.5,
  // 50 / 100 + 0.5) = (0, 1).
  auto uvs = ui::TheMask::GetTextureUVS({{0, 0}, {-100, 50}}, 200, 100);
  EXPECT_FLOAT_EQ(uvs[1].x, 0.f);
  EXPECT_FLOAT_EQ(uvs[1].y, 1.f);
}

TEST_F(MaskWorld, WithoutHollowOutTwoTrianglesCoverEverything) {
  mask->ShowHollowOut = false;
  mask->Rebuild();
  // The 8 frame vertices stay, but the indices use only the first four.
  EXPECT_EQ(mask->Mesh().vertices.size(), 8u);
  EXPECT_EQ(mask->Mesh().indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
}

TEST_F(MaskWorld, RealtimeRefreshFollowsAMovedTarget) {
  target->transform().SetAnchoredPosition({300, 50});
  e.RunFrame(1.f / 60);
  EXPECT_NEAR(mask->inner_lb.x, 0, 1e-3) << "measured only at wake";
  // The target's centre is now at x = 300 and it is 200 wide, so the hole's left edge moves to 300
  // - 100 = 200.
  mask->realtimeRefresh = true;
  e.RunFrame(1.f / 60);
  EXPECT_NEAR(mask->inner_lb.x, 200, 1e-3);
  // The engine rebuilt the dirty mesh for the frame's draw.
  EXPECT_EQ(mask->Mesh().vertices.size(), 40u);
}

TEST(RadiusBlur, WithoutMaterialReadsDefaultsIgnoresWritesAndCopies) {
  engine::Engine e;
  auto* blur = e.GetScene().CreateObject("Cam")->AddComponent<ui::RadiusBlur>();
  blur->set_iteration(4);
  blur->set_radius_center_range(0.3f);
  EXPECT_EQ(blur->radius_data().x, 0.5f);
  EXPECT_EQ(blur->radius_data().z, 0.01f);
  EXPECT_EQ(blur->iteration(), 1);
  EXPECT_EQ(blur->radius_center_range(), 0.f);
  // Two different pixels and an empty target: the copy has to set the size as well as carry over
  // the second pixel.
  ui::RenderPicture src{2, 1, {{1, 0, 0, 1}, {0, 1, 0, 1}}}, dst;
  blur->OnRenderImage(src, dst);
  EXPECT_EQ(dst.width, 2);
  EXPECT_EQ(dst.pixels[1].g, 1.f);
}

TEST(RadiusBlur, WritesKeepTheReciprocalAndTheKeywordConsistent) {
  engine::Engine e;
  engine::GameObject* o = e.GetScene().CreateObject("Cam");
  o->SetActive(false);
  auto* blur = o->AddComponent<ui::RadiusBlur>();
  auto m = std::make_shared<ui::MaterialProperties>();
  // 3.9 is cut to 3 on waking, and the second component must become 1 / 3 to match. The object is
  // inactive so that the material is in place by then.
  m->SetVector(ui::RadiusBlur::kRadiusIterationData, {3.9f, 0, 0, 0});  // stale reciprocal
  m->SetFloat(ui::RadiusBlur::kRadiusCenterRange, 0.3f);
  blur->radius_material = m;
  o->SetActive(true);  // wakes: values written back
  EXPECT_EQ(blur->iteration(), 3);
  EXPECT_FLOAT_EQ(m->GetVector(ui::RadiusBlur::kRadiusIterationData).y, 1.f / 3.f);
  // The keyword follows the range: on for 0.3, off once it is set to 0.
  EXPECT_TRUE(m->IsKeywordEnabled(ui::RadiusBlur::kUseCircleCenter));
  blur->set_radius_center_range(0);
  EXPECT_FALSE(m->IsKeywordEnabled(ui::RadiusBlur::kUseCircleCenter));
  blur->set_iteration(0);
  EXPECT_EQ(blur->iteration(), 1) << "never an infinite reciprocal";
  EXPECT_TRUE(std::isfinite(m->GetVector(ui::RadiusBlur::kRadiusIterationData).y));
  blur->set_radius_data({0.2f, 0.4f, 0.05f});
  EXPECT_EQ(m->GetVector(ui::RadiusBlur::kRadiusData), (ui::Vec4{0.2f, 0.4f, 0.05f, 0}));
}

}  // namespace
