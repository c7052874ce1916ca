// The movement and geometry helpers of CommonUtil.
#include "core/CommonUtil.h"
#include "core/Rounding.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TweenHelpers.h"

#include <algorithm>
#include <cmath>

namespace core {

// Quadratic curve: the weights u², 2tu and t² add up to 1, so t = 0 gives p0, t = 1 gives p2, and
// t = 0.5 mixes the points 0.25, 0.5, 0.25. p1 only pulls the curve; it is not generally passed
// through.
engine::Vec3 CommonUtil::GetBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2) {
  const float u = 1.0f - t;
  return p0 * (u * u) + p1 * (2.0f * t * u) + p2 * (t * t);
}

// The same quadratic formula in two dimensions, with a single control point.
engine::Vec2 CommonUtil::CalculateCubicBezierPoint(float t, engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2) {
  const float u = 1.0f - t;
  return p0 * (u * u) + p1 * (2.0f * t * u) + p2 * (t * t);
}

namespace {

// Samples the curve at i / resolution for i from 1, so the start is left out and the last point is
// the end. A resolution of 4 gives t = 0.25, 0.5, 0.75 and 1.
std::vector<engine::Vec3> arcPoints(engine::Vec3 start, engine::Vec3 control, engine::Vec3 end, int resolution) {
  std::vector<engine::Vec3> points;
  if (resolution < 1) {
    points.push_back(end);  // nothing to sample: go straight to the end
    return points;
  }
  points.reserve(static_cast<size_t>(resolution));
  for (int i = 1; i <= resolution; ++i)
    points.push_back(
        CommonUtil::GetBezierPoint(static_cast<float>(i) / static_cast<float>(resolution), start, control, end));
  return points;
}

}  // namespace

// Bends the path to the left of the direction of travel in the x-y plane, so swapping start and
// end bends it to the other side. From (0,0,0) to (4,0,0) with height 2 the control point is
// (2,2,0) and the curve peaks at (2,1,0), half the height.
std::vector<engine::Vec3> CommonUtil::LocalBezierPath2(engine::Vec3 start, engine::Vec3 end, int resolution,
                                                       float height) {
  const engine::Vec3 mid = (start + end) * 0.5f;
  const engine::Vec3 delta = end - start;
  const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
  // Start and end that nearly coincide give no direction; a zero vector avoids the division and
  // leaves the control point at the middle.
  const engine::Vec3 d = length > 1e-5f ? delta * (1.0f / length) : engine::Vec3{};
  const engine::Vec3 control{mid.x - d.y * height, mid.y + d.x * height, mid.z};
  return arcPoints(start, control, end, resolution);
}

// The control point is raised along y whatever the direction of travel, unlike LocalBezierPath2.
std::vector<engine::Vec3> CommonUtil::LocalBezierPath(engine::Vec3 start, engine::Vec3 end, int resolution,
                                                      float height) {
  const engine::Vec3 control = (start + end) * 0.5f + engine::Vec3{0.0f, height, 0.0f};
  return arcPoints(start, control, end, resolution);
}

namespace {

// Only the sampled points reach the tween. The start passed to the callers shapes the curve but
// does not place the item there.
engine::Tween moveAlong(engine::Transform& item, std::vector<engine::Vec3> points, std::function<void()> cb,
                        float time) {
  engine::Tween t = engine::tween::MoveLocalPath(item.gameObject(), std::move(points), time);
  t.SetEase(engine::Ease::Linear);
  // An empty callback is not installed.
  if (cb) t.OnComplete(std::move(cb));
  return t;
}

}  // namespace

engine::Tween CommonUtil::LocalBezierMove2(engine::Transform& item, engine::Vec3 start, engine::Vec3 end,
                                           int resolution, float height, std::function<void()> cb, float time) {
  return moveAlong(item, LocalBezierPath2(start, end, resolution, height), std::move(cb), time);
}

engine::Tween CommonUtil::LocalBezierMove(engine::Transform& item, engine::Vec3 start, engine::Vec3 end, int resolution,
                                          float height, std::function<void()> cb, float time) {
  return moveAlong(item, LocalBezierPath(start, end, resolution, height), std::move(cb), time);
}

// Returns segmentNum + 1 points with both ends included, unlike arcPoints: 2 segments give t = 0,
// 0.5 and 1. Below 1 segment only the start comes back, which also keeps the division by
// segmentNum away from zero.
std::vector<engine::Vec2> CommonUtil::GetBeizerList(engine::Vec2 start, engine::Vec2 control, engine::Vec2 end,
                                                    int segmentNum) {
  if (segmentNum < 1) return {start};
  std::vector<engine::Vec2> points;
  points.reserve(static_cast<size_t>(segmentNum) + 1);
  for (int i = 0; i <= segmentNum; ++i)
    points.push_back(
        CalculateCubicBezierPoint(static_cast<float>(i) / static_cast<float>(segmentNum), start, control, end));
  return points;
}

// The offsets are drawn as whole hundredths, independently for x and y, so the area is a square
// and not a circle. A maxVal of 1.5 draws between -150 and 150 and scales back by 0.01.
engine::Vec2 CommonUtil::FindNearbyPos(engine::Vec2 p, float maxVal) {
  const int m = Rounding::TruncToInt32(maxVal * 100.0f);
  const float dx = static_cast<float>(RandomManager::Next(-m, m)) * 0.01f;
  const float dy = static_cast<float>(RandomManager::Next(-m, m)) * 0.01f;
  return {p.x + dx, p.y + dy};
}

// z is ignored, and a distance of exactly the limit does not count as arrived. Offsets of 0.3 and
// 0.4 give 0.5, which does.
bool CommonUtil::CheckIfArrive(engine::Vec3 a, engine::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy) < 0.6f;
}

float CommonUtil::GetDistanceX(const engine::Transform& a, const engine::Transform& b) {
  return std::fabs(a.Position().x - b.Position().x);
}

float CommonUtil::ManHattanDistance(engine::Vec2 a, engine::Vec2 b) {
  return std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
}

// Squared distance, without the root: offsets 3 and 4 give 25. Compare it with a squared radius.
float CommonUtil::DistancePingFang(engine::Vec2 a, engine::Vec2 b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  return dx * dx + dy * dy;
}

// Unsigned angle in degrees, 0 to 180, so the order of the vectors does not matter. A vector of
// zero length gives 0.
float CommonUtil::CalculateAngle2D(engine::Vec2 from, engine::Vec2 to) {
  const double lengths = static_cast<double>(from.Length()) * static_cast<double>(to.Length());
  if (lengths < 1e-15) return 0.0f;
  // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
  const double cosine = std::clamp((from.x * to.x + from.y * to.y) / lengths, -1.0, 1.0);
  return static_cast<float>(std::acos(cosine)) * 57.29578f;
}

engine::Vec2 CommonUtil::DirectionTypeToDirection(DirectionType d) {
  switch (d) {
    case DirectionType::Left: return {-1.0f, 0.0f};
    case DirectionType::Right: return {1.0f, 0.0f};
    case DirectionType::Up: return {0.0f, 1.0f};
    case DirectionType::Down: return {0.0f, -1.0f};
    default: return {0.0f, 0.0f};
  }
}

// Each range includes x and excludes y, and the first match wins: with {0,10} and {10,20}, 10
// gives index 1. No match gives -1.
int CommonUtil::GetPhaseIndex(int p, std::span<const Vec2Int> ranges) {
  for (size_t i = 0; i < ranges.size(); ++i)
    if (ranges[i].x <= p && p < ranges[i].y) return static_cast<int>(i);
  return -1;
}

// Each bound starts a phase that runs up to the next one, and the last has no upper end. Bounds 0,
// 5, 10 put 7 in phase 1 and 12 in phase 2; a value below the first bound, or an empty list, gives
// -1.
int CommonUtil::GetPhaseIndex(float p, const std::vector<float>& bounds) {
  for (size_t i = 0; i < bounds.size(); ++i) {
    const bool last = i + 1 == bounds.size();
    if (bounds[i] <= p && (last || p < bounds[i + 1])) return static_cast<int>(i);
  }
  return -1;
}

// Row by row numbering: (2,3) with 5 columns is 3 * 5 + 2 = 17. The sum is made in 64 bits so that
// it cannot overflow before the range check; an index outside int becomes 0.
int CommonUtil::GetLogicIndexByLogicPos(Vec2Int pos, int columns) {
  const int64_t index = int64_t{pos.y} * columns + pos.x;
  return (index < INT32_MIN || index > INT32_MAX) ? 0 : static_cast<int>(index);
}

Vec2Int CommonUtil::GetLogicPosByLogicIndex(int index, int columns) {
  return {Rounding::ModOrZero(index, columns), Rounding::DivOrZero(index, columns)};
}

}  // namespace core
