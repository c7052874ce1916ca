/*
 * Checks the geometry helpers of CommonUtil: curve points and paths, tweened arc moves, random
 * nearby points, distances, angles, directions, phase lookup and grid indices. Most are plain
 * calculations compared with values worked out by hand. The arc moves need a running engine, so
 * they use a headless backend stepped frame by frame, and the item's position is held against the
 * path that the matching path function returns. The nearby-point test replaces the random source
 * with a scripted one, so its result is exact.
 */
#include "core/CommonUtil.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using core::CommonUtil;
using engine::Vec2;
using engine::Vec3;

// The curve sums are done in float, so the components are compared with a small tolerance instead
// of for equality.
void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(CommonUtilGeometry, BezierPoint) {
  const Vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{2, 0, 4};
  expectNear(CommonUtil::GetBezierPoint(0, p0, p1, p2), p0);
  expectNear(CommonUtil::GetBezierPoint(1, p0, p1, p2), p2);
  // At t = 0.5 the three points weigh 0.25, 0.5 and 0.25, so x = 0.5 * 1 + 0.25 * 2 = 1, and y and
  // z come out as 1 too.
  expectNear(CommonUtil::GetBezierPoint(0.5f, p0, p1, p2), Vec3{1, 1, 1});
  // Despite its name this takes three points and is quadratic. At t = 0.25 the weights are 0.5625,
  // 0.375 and 0.0625: x = 0.375 * 4 + 0.0625 * 8 = 2 and y = 0.375 * 4 = 1.5.
  Vec2 q = CommonUtil::CalculateCubicBezierPoint(0.25f, {0, 0}, {4, 4}, {8, 0});
  EXPECT_NEAR(q.x, 2.0f, 1e-5f);
  EXPECT_NEAR(q.y, 1.5f, 1e-5f);
}

TEST(CommonUtilGeometry, ArcPathsBulgeLeftOrUp) {
  // Travelling along +x, "left" is +y for the sideways arc.
  auto side = CommonUtil::LocalBezierPath2({0, 0, 5}, {4, 0, 5}, 4, 2.0f);
  // A resolution of 4 gives points at t = 0.25, 0.5, 0.75 and 1. The start is left out, since the
  // item already stands there.
  ASSERT_EQ(side.size(), 4u);
  expectNear(side.back(), Vec3{4, 0, 5});
  expectNear(side[1], Vec3{2, 1, 5});  // t = 0.5 is half way to the control point (2, 2)
  // Travelling along +y, left is -x.
  auto up = CommonUtil::LocalBezierPath2({0, 0, 0}, {0, 4, 0}, 2, 2.0f);
  // The control point is the middle (0, 2) pushed 2 to the left, (-2, 2). Half of it plus a
  // quarter of the end gives (-1, 2).
  expectNear(up[0], Vec3{-1, 2, 0});
  // The upward arc lifts y whatever the direction.
  auto lift = CommonUtil::LocalBezierPath({0, 0, 0}, {0, -4, 0}, 2, 2.0f);
  // The middle (0, -2) lifted by 2 is the origin, so at t = 0.5 just a quarter of the end remains:
  // y = -1.
  expectNear(lift[0], Vec3{0, -1, 0});
  // No distance: no sideways push; no resolution: straight to the end.
  auto still = CommonUtil::LocalBezierPath2({1, 1, 0}, {1, 1, 0}, 3, 5.0f);
  // Start and end coincide, so there is no direction to turn sideways; dividing by the zero length
  // would give NaN coordinates.
  for (auto& p : still) expectNear(p, Vec3{1, 1, 0});
  auto none = CommonUtil::LocalBezierPath({0, 0, 0}, {3, 0, 0}, 0, 1.0f);
  ASSERT_EQ(none.size(), 1u);
  expectNear(none[0], Vec3{3, 0, 0});
}

// Distance from p to the segment a-b.
float segmentDistance(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a, ap = p - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
  // Projects p onto the line through a and b as a fraction of its length. A segment without length
  // uses its start, which avoids a division by zero, and the clamp keeps the nearest point between
  // the ends.
  float t = len2 > 0 ? (ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return engine::TweenLength(p, a + ab * t);
}

TEST(CommonUtilGeometry, ArcMovesFollowTheirPathsAndCallBackOnce) {
  using MoveFn = engine::Tween (*)(engine::Transform&, Vec3, Vec3, int, float, std::function<void()>, float);
  using PathFn = std::vector<Vec3> (*)(Vec3, Vec3, int, float);
  // Pairs a move with the path function it should follow, so the expected polyline comes from the
  // same arguments as the movement.
  struct Case {
    const char* name;
    MoveFn move;
    PathFn path;
    Vec3 start, end;
    int resolution;
    float height, time;
  };
  const Case cases[] = {
      {"sideways", &CommonUtil::LocalBezierMove2, &CommonUtil::LocalBezierPath2, {0, 0, 5}, {4, 0, 5}, 4, 2.0f, 1.0f},
      {"upwards", &CommonUtil::LocalBezierMove, &CommonUtil::LocalBezierPath, {1, 2, 0}, {-3, -2, 1}, 6, 3.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::headless::HeadlessBackend backend;
    auto* holder = backend.GetEngine().GetScene().CreateObject("hand");
    holder->transform().SetPosition({100, 50, 0});  // local positions are tweened, not world ones
    auto* item = backend.GetEngine().GetScene().CreateObject("ring", holder);
    item->transform().SetLocalPosition(c.start);

    int calls = 0;
    double calledAt = -1, now = 0;
    c.move(
        item->transform(), c.start, c.end, c.resolution, c.height,
        [&] {
          ++calls;
          calledAt = now;
        },
        c.time);

    // The path functions leave out the start, but the item travels from there, so it is put in
    // front to get the first segment.
    std::vector<Vec3> nodes{c.start};
    for (Vec3 p : c.path(c.start, c.end, c.resolution, c.height)) nodes.push_back(p);
    std::vector<float> lengthTo{0.0f};
    for (size_t i = 1; i < nodes.size(); ++i)
      lengthTo.push_back(lengthTo.back() + engine::TweenLength(nodes[i - 1], nodes[i]));
    // Every frame the item lies on the polyline, never going back a segment, as far along it as the
    // time spent says (linear); it visits every segment, so it passes through every point.
    size_t segment = 0;
    std::vector<bool> visited(nodes.size() - 1, false);
    // The extra frames run past the end of the move, to show that the item stays put and the
    // callback does not come twice.
    const int frames = static_cast<int>(c.time / backend.frameSeconds) + 5;
    for (int f = 0; f < frames; ++f) {
      backend.StepFrame();
      now += backend.frameSeconds;
      const Vec3 at = item->transform().LocalPosition();
      // The search begins at the segment reached last. An item that jumped back would match
      // nothing from there on, run to the end of the list and fail the assert.
      size_t best = segment;
      while (best < visited.size() && segmentDistance(at, nodes[best], nodes[best + 1]) > 1e-4f) ++best;
      ASSERT_LT(best, visited.size()) << "off the path at frame " << f;
      segment = best;
      visited[segment] = true;
      // Distance travelled along the polyline: the full segments before this one plus the way from
      // its first node. Dividing time evenly per point instead would fail the comparison below
      // when segments differ in length.
      const float along = lengthTo[segment] + engine::TweenLength(nodes[segment], at);
      const double expected = std::min(now / c.time, 1.0) * lengthTo.back();
      EXPECT_NEAR(along, expected, 1e-3 * lengthTo.back()) << "frame " << f;
      // The margin absorbs the rounding that builds up in now, so a completion right at the end is
      // not taken for an early one.
      if (now < c.time - 1e-3) {
        EXPECT_EQ(calls, 0) << "completed early at frame " << f;
      }
    }
    for (size_t i = 0; i < visited.size(); ++i) EXPECT_TRUE(visited[i]) << "segment " << i << " skipped";
    expectNear(item->transform().LocalPosition(), c.end);
    EXPECT_EQ(calls, 1);
    // The callback runs inside StepFrame, before now is advanced, so calledAt may lag by one
    // frame; the tolerance of one and a half frames allows for that.
    EXPECT_NEAR(calledAt, c.time, backend.frameSeconds * 1.5);
  }
}

TEST(CommonUtilGeometry, ArcMoveWithoutCallbackOrItem) {
  engine::headless::HeadlessBackend backend;
  auto* item = backend.GetEngine().GetScene().CreateObject("ring");
  CommonUtil::LocalBezierMove(item->transform(), {}, {2, 0, 0}, 3, 1.0f, {}, 0.2f);
  backend.AdvanceSeconds(0.3);
  expectNear(item->transform().LocalPosition(), Vec3{2, 0, 0});

  // An item destroyed on the way stops the move; the callback never runs.
  auto* doomed = backend.GetEngine().GetScene().CreateObject("doomed");
  int calls = 0;
  CommonUtil::LocalBezierMove2(
      doomed->transform(), {}, {2, 0, 0}, 3, 1.0f, [&] { ++calls; }, 0.2f);
  // Two frames put the move under way without finishing it, so the item is destroyed in the middle
  // of its 0.2 seconds.
  backend.StepFrames(2);
  doomed->Destroy();
  backend.AdvanceSeconds(0.5);
  EXPECT_EQ(calls, 0);
}

TEST(CommonUtilGeometry, BeizerList) {
  // Unlike the path functions above, this list includes the start, so a count of 2 gives three
  // points at t = 0, 0.5 and 1. With a count of 0 the start alone is left.
  auto pts = CommonUtil::GetBeizerList({0, 0}, {1, 2}, {2, 0}, 2);
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_EQ(pts[0], (Vec2{0, 0}));
  EXPECT_NEAR(pts[1].y, 1.0f, 1e-6f);
  EXPECT_EQ(pts[2], (Vec2{2, 0}));
  EXPECT_EQ(CommonUtil::GetBeizerList({5, 5}, {1, 2}, {2, 0}, 0), (std::vector<Vec2>{{5, 5}}));
}

TEST(CommonUtilGeometry, NearbyPosDrawsInHundredths) {
  auto script = std::make_shared<core::ScriptedRandomSource>(std::vector<int64_t>{-150, 149});
  core::ScopedRandomSource guard(script);
  // The draws are hundredths added to the centre, x first: 10 - 1.50 = 8.5 and 20 + 1.49 = 21.49.
  Vec2 p = CommonUtil::FindNearbyPos({10, 20}, 1.5f);
  EXPECT_NEAR(p.x, 8.5f, 1e-4f);
  EXPECT_NEAR(p.y, 21.49f, 1e-4f);
  EXPECT_THROW(CommonUtil::FindNearbyPos({0, 0}, 1.5f), std::logic_error);  // script used up: two draws per call
}

TEST(CommonUtilGeometry, DistancesAndAngles) {
  // The z values are 99 apart and still count as arrived, so depth is ignored.
  EXPECT_TRUE(CommonUtil::CheckIfArrive({0, 0, 0}, {0.3f, 0.3f, 99}));
  EXPECT_FALSE(CommonUtil::CheckIfArrive({0, 0, 0}, {0.6f, 0, 0}));
  EXPECT_EQ(CommonUtil::ManHattanDistance({1, 1}, {-2, 3}), 5.0f);
  // This is the squared distance, 9 + 16 = 25, with no root taken; compare it with squared limits.
  EXPECT_EQ(CommonUtil::DistancePingFang({1, 1}, {4, 5}), 25.0f);
  EXPECT_NEAR(CommonUtil::CalculateAngle2D({1, 0}, {0, 1}), 90.0f, 1e-3f);
  EXPECT_NEAR(CommonUtil::CalculateAngle2D({1, 0}, {-1, 0}), 180.0f, 1e-3f);
  EXPECT_NEAR(CommonUtil::CalculateAngle2D({1, 1}, {2, 2}), 0.0f, 1e-2f);
  EXPECT_EQ(CommonUtil::CalculateAngle2D({0, 0}, {1, 0}), 0.0f);
  // The square of 1e-20 is about 1e-40, and multiplying two such squares gives 0 in float, so a
  // division by that product could yield NaN. The zero vector above has no direction either and
  // gives 0.
  EXPECT_FALSE(std::isnan(CommonUtil::CalculateAngle2D({1e-20f, 0}, {1e-20f, 0})));

  engine::Engine e;
  auto* a = e.GetScene().CreateObject("a");
  auto* b = e.GetScene().CreateObject("b");
  a->transform().SetPosition({3, 0, 0});
  b->transform().SetPosition({-1.5f, 7, 0});
  EXPECT_FLOAT_EQ(CommonUtil::GetDistanceX(a->transform(), b->transform()), 4.5f);
}

TEST(CommonUtilGeometry, DirectionsPhasesAndGrid) {
  using core::DirectionType;
  EXPECT_EQ(CommonUtil::DirectionTypeToDirection(DirectionType::Left), (Vec2{-1, 0}));
  EXPECT_EQ(CommonUtil::DirectionTypeToDirection(DirectionType::Down), (Vec2{0, -1}));
  EXPECT_EQ(CommonUtil::DirectionTypeToDirection(static_cast<DirectionType>(9)), (Vec2{0, 0}));

  // Each range includes its lower end and excludes its upper one. So 10 belongs to the second
  // range, and 30 lies outside the last and gives -1.
  const core::Vec2Int ranges[] = {{0, 10}, {10, 20}, {20, 30}};
  EXPECT_EQ(CommonUtil::GetPhaseIndex(0, ranges), 0);
  EXPECT_EQ(CommonUtil::GetPhaseIndex(10, ranges), 1);
  EXPECT_EQ(CommonUtil::GetPhaseIndex(30, ranges), -1);
  EXPECT_EQ(CommonUtil::GetPhaseIndex(-1, ranges), -1);

  // Here each number is the start of a phase that lasts until the next bound. A value below the
  // first bound, or an empty list, gives -1.
  const std::vector<float> bounds{0.0f, 0.5f, 1.0f};
  EXPECT_EQ(CommonUtil::GetPhaseIndex(0.49f, bounds), 0);
  EXPECT_EQ(CommonUtil::GetPhaseIndex(0.5f, bounds), 1);
  EXPECT_EQ(CommonUtil::GetPhaseIndex(1000.0f, bounds), 2);  // the last bound is open upwards
  EXPECT_EQ(CommonUtil::GetPhaseIndex(-0.1f, bounds), -1);
  EXPECT_EQ(CommonUtil::GetPhaseIndex(0.0f, std::vector<float>{}), -1);

  // Cells are counted row by row with the width as second argument: 3 * 5 + 2 = 17. The way back
  // takes 17 % 5 = 2 and 17 / 5 = 3.
  EXPECT_EQ(CommonUtil::GetLogicIndexByLogicPos({2, 3}, 5), 17);
  EXPECT_EQ(CommonUtil::GetLogicPosByLogicIndex(17, 5), (core::Vec2Int{2, 3}));
  // A width of 0 would mean dividing by zero, so the origin is returned instead.
  EXPECT_EQ(CommonUtil::GetLogicPosByLogicIndex(17, 0), (core::Vec2Int{0, 0}));
}

}  // namespace
