#pragma once
// Shared helpers of every subsystem: the CfgString splitters, tolerant text-to-number conversions,
// weighted draws, list helpers, the DES text helpers and small path helpers.
//
// CfgString, the text cell format of the data tables: '|' between the values of an entry, '$'
// between entries, ',' between lists of entries. Splitters cut at every separator and keep empty
// parts; an empty text is one empty part. Parts are not trimmed; the conversions accept white space
// around a number. A part that is not a number reads as 0.
#include "core/DirectionType.h"
#include "core/RandomManager.h"
#include "core/Vec2Int.h"

#include "engine/Math.h"
#include "engine/Tween.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace core {

class CommonUtil {
 public:
  CommonUtil() = delete;

  // ---- splitters
  // Cuts at every `sep`, keeping empty parts ("" gives one empty part).
  static std::vector<std::string_view> Split(std::string_view text, char sep);

  static std::vector<int32_t> SplitCfgOneDepth(std::string_view text);
  static std::vector<int64_t> SplitCfgOneDepthLong(std::string_view text);
  static std::vector<float> SplitCfgOneDepthFloat(std::string_view text);
  static std::vector<std::string> SplitCfgStringOneDepth(std::string_view text);
  static std::vector<std::vector<int32_t>> SplitCfg(std::string_view text);
  static std::vector<std::vector<int64_t>> SplitCfg2DepthLong(std::string_view text);
  // An empty or white-space-only text gives an empty list.
  static std::vector<std::vector<float>> Split2CfgFloat(std::string_view text);
  static std::vector<std::vector<std::vector<int32_t>>> SplitThreeCfg(std::string_view text);

  // ---- conversions; they never fail
  // Decimal integer with optional white space around it and an optional sign; 0 for anything else,
  // including a decimal point or a value outside the type's range. No log.
  static int32_t ToInt32(std::string_view text);
  static int64_t ToInt64(std::string_view text);
  static uint64_t ToUInt64(std::string_view text);
  static uint8_t ToByte(std::string_view text);
  // Decimal floating-point number (sign, digits, '.', exponent, white space around it). Empty gives 0
  // silently; a text that does not read (or overflows) gives 0 and an error log line.
  static float ToFloat(std::string_view text);
  static double ToDouble(std::string_view text);
  // Rounded half to even; 0 when not finite or outside the 32-bit range.
  static int32_t ToInt32(double value);

  // ---- random helpers (every draw goes through RandomManager)
  // Entry i wins for r in [1 + sum of earlier weights, sum through i], r uniform in [1, total].
  // A zero (or negative) weight never wins; an empty list or all zeros gives 0. A non-zero
  // `startValue` makes the draw repeatable.
  static int GetIndexByWeight(const std::vector<int32_t>& weights, int startValue = 0);
  static int GetIndexByWeight(const std::vector<std::string>& weights);
  // Rounds x up with probability equal to its fraction (resolution 1/100000); a negative x gives
  // its truncation.
  static int GetQiWangInt(float x);

  // Fisher-Yates in place: for k = count-1 .. 0, swap k with a draw j in [0, k].
  template <typename T>
  static std::vector<T>& Shuffle(std::vector<T>& list);

  // Bubble passes that swap a pair only when the first's CompareTo the second answers exactly 1, so
  // equal elements keep their order. Elements are objects (a.CompareTo(b)) or pointers
  // (a->CompareTo(b)).
  template <typename T>
  static std::vector<T>& SelectSort(std::vector<T>& list);

  template <typename T>
  static std::vector<T> ToList(std::span<const T> array) {
    return std::vector<T>(array.begin(), array.end());
  }

  // List of n values summing to num: each num / n, the first num % n of them one more.
  // Empty when n < 1.
  static std::vector<int64_t> SplitNum(int64_t num, int n);

  // ---- DES text helpers (initialisation vector: CryptoSettings::Current().dataIv)
  // The deciphered text, or `text` unchanged when anything fails. `key` must be 8 bytes.
  static std::string DecryptDES(std::string_view text, std::string_view key);
  // The enciphered text, or `text` unchanged when anything fails. The key is the first 8
  // characters of `key`, which must come to 8 bytes.
  static std::string EncryptDES(std::string_view text, std::string_view key);

  // ---- movement and geometry (engine scene space)
  // (1 - t)^2 p0 + 2t(1 - t) p1 + t^2 p2
  static engine::Vec3 GetBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2);
  // The points an arc move passes through: resolution points at t = i / resolution, i = 1 ..
  // resolution (the start is not among them, the last is the end); just the end when resolution < 1.
  // Path2 bulges sideways, to the left of the direction of travel in the x-y plane, by `height`;
  // Path bulges upwards by `height`. The engine's tween plays them as straight linear segments.
  static std::vector<engine::Vec3> LocalBezierPath2(engine::Vec3 start, engine::Vec3 end, int resolution, float height);
  static std::vector<engine::Vec3> LocalBezierPath(engine::Vec3 start, engine::Vec3 end, int resolution, float height);
  // Tweens the item's local position through LocalBezierPath2 / LocalBezierPath of the same
  // arguments: straight segments, linear easing, `time` seconds in all, starting from where the item
  // is. `cb` (when set) runs once when the tween completes; not when the item dies first. Without a
  // running TweenManager nothing moves (an error is logged).
  static engine::Tween LocalBezierMove2(engine::Transform& item, engine::Vec3 start, engine::Vec3 end, int resolution,
                                        float height, std::function<void()> cb, float time);
  static engine::Tween LocalBezierMove(engine::Transform& item, engine::Vec3 start, engine::Vec3 end, int resolution,
                                       float height, std::function<void()> cb, float time);
  // The same curve in 2D, and segmentNum + 1 points of it at t = i / segmentNum (just the start when
  // segmentNum < 1).
  static engine::Vec2 CalculateCubicBezierPoint(float t, engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2);
  static std::vector<engine::Vec2> GetBeizerList(engine::Vec2 start, engine::Vec2 control, engine::Vec2 end,
                                                 int segmentNum);
  // p moved in x and y by independent draws of Next(-m, m) x 0.01, m = maxVal x 100 truncated.
  static engine::Vec2 FindNearbyPos(engine::Vec2 p, float maxVal);
  // The x-y distance (z ignored) is below 0.6.
  static bool CheckIfArrive(engine::Vec3 a, engine::Vec3 b);
  // |a.x - b.x| of the world positions.
  static float GetDistanceX(const engine::Transform& a, const engine::Transform& b);
  static float ManHattanDistance(engine::Vec2 a, engine::Vec2 b);
  static float DistancePingFang(engine::Vec2 a, engine::Vec2 b);  // squared distance
  // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
  static float CalculateAngle2D(engine::Vec2 from, engine::Vec2 to);
  static engine::Vec2 DirectionTypeToDirection(DirectionType d);
  // First i with ranges[i].x <= p < ranges[i].y, else -1.
  static int GetPhaseIndex(int p, std::span<const Vec2Int> ranges);
  // First i with bounds[i] <= p < bounds[i + 1], the last bound open upwards; -1 below the first
  // bound or for an empty list.
  static int GetPhaseIndex(float p, const std::vector<float>& bounds);
  static int GetLogicIndexByLogicPos(Vec2Int pos, int columns);  // pos.y x columns + pos.x
  static Vec2Int GetLogicPosByLogicIndex(int index,
                                         int columns);  // (index % columns, index / columns); (0, 0) for 0 columns

  // ---- paths
  // Folder part before the last '/' or '\' and the name after it; without either, an empty folder
  // part and the whole path.
  static std::pair<std::string, std::string> SplitPathName(std::string_view path);
  // Deletes the folder with everything in it, when it exists. Refuses an empty path and a file
  // system root. True when the folder is gone afterwards.
  static bool DeleteAllFile(const std::string& folder);
};

namespace detail {
template <typename T>
int compareForSort(const T& a, const T& b) {
  if constexpr (requires { a.CompareTo(b); })
    return static_cast<int>(a.CompareTo(b));
  else if constexpr (requires { a->CompareTo(b); })
    return static_cast<int>(a->CompareTo(b));
  else
    return static_cast<int>(a->CompareTo(*b));
}
}  // namespace detail

template <typename T>
std::vector<T>& CommonUtil::Shuffle(std::vector<T>& list) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    int k = count - 1 - i;
    int j = RandomManager::Next(0, k + 1);
    if (j != k) std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(k)]);
  }
  return list;
}

template <typename T>
std::vector<T>& CommonUtil::SelectSort(std::vector<T>& list) {
  const size_t count = list.size();
  if (count < 2) return list;
  for (size_t i = 0; i + 1 < count; ++i)
    for (size_t j = 0; j + 1 < count - i; ++j)
      if (detail::compareForSort(list[j], list[j + 1]) == 1) std::swap(list[j], list[j + 1]);
  return list;
}

}  // namespace core
