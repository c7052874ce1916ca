/*
 * Rounds, truncates and divides without undefined results. Conversions first make the value
 * integral, by half-even rounding, std::round or std::trunc, and then pass through one range check
 * that yields 0 for whatever does not fit.
 */
#include "core/Rounding.h"

#include <cmath>
#include <limits>

namespace core::Rounding {
namespace {

template <typename F>
F roundHalfEven(F x) {
  if (!std::isfinite(x)) return x;
  F lower = std::floor(x);
  F diff = x - lower;  // exact for every value with a fraction
  if (diff > F(0.5)) return lower + F(1);
  if (diff < F(0.5)) return lower;
  // On a tie the even neighbour wins: 2.5 gives 2, 3.5 gives 4, and -2.5 has lower -3, which is
  // odd, so it gives -2.
  return std::fmod(lower, F(2)) == F(0) ? lower : lower + F(1);
}

// Converts an integral floating value when it fits the integer type, else 0.
template <typename I, typename F>
I toIntegral(F v) {
  if (!std::isfinite(v)) return 0;
  // Both bounds are powers of two (or one less), so the comparisons are exact.
  constexpr F low = static_cast<F>(std::numeric_limits<I>::min());
  // The largest int32 has no exact float form and would round up to 2^31, hence an exclusive upper
  // bound.
  constexpr F high = -low;  // 2^(bits-1), one above the largest value
  if (v < low || v >= high) return 0;
  return static_cast<I>(v);
}

}  // namespace

double RoundHalfEven(double x) { return roundHalfEven(x); }
float RoundHalfEven(float x) { return roundHalfEven(x); }

int32_t ToInt32(double x) { return toIntegral<int32_t>(roundHalfEven(x)); }
int32_t ToInt32(float x) { return toIntegral<int32_t>(roundHalfEven(x)); }
int64_t ToInt64(double x) { return toIntegral<int64_t>(roundHalfEven(x)); }
int64_t ToInt64(float x) { return toIntegral<int64_t>(roundHalfEven(x)); }

// 2.5 becomes 3 here, but 2 in ToInt32.
int32_t ToInt32AwayFromZero(float x) { return toIntegral<int32_t>(std::round(x)); }

int32_t TruncToInt32(double x) { return toIntegral<int32_t>(std::trunc(x)); }
int32_t TruncToInt32(float x) { return toIntegral<int32_t>(std::trunc(x)); }
int64_t TruncToInt64(double x) { return toIntegral<int64_t>(std::trunc(x)); }
int64_t TruncToInt64(float x) { return toIntegral<int64_t>(std::trunc(x)); }

int32_t DivOrZero(int32_t a, int32_t b) {
  if (b == 0 || (b == -1 && a == std::numeric_limits<int32_t>::min())) return 0;
  return a / b;
}
int64_t DivOrZero(int64_t a, int64_t b) {
  if (b == 0 || (b == -1 && a == std::numeric_limits<int64_t>::min())) return 0;
  return a / b;
}
int32_t ModOrZero(int32_t a, int32_t b) {
  // A remainder by -1 is 0 anyway, and computing it for the smallest integer would be undefined.
  if (b == 0 || b == -1) return 0;
  return a % b;
}
int64_t ModOrZero(int64_t a, int64_t b) {
  if (b == 0 || b == -1) return 0;
  return a % b;
}
double DivOrZero(double a, double b) {
  if (b == 0.0) return 0.0;
  double q = a / b;
  // Catches overflow, such as 1e308 / 1e-10, and NaN operands.
  return std::isfinite(q) ? q : 0.0;
}
float DivOrZero(float a, float b) {
  if (b == 0.0f) return 0.0f;
  float q = a / b;
  return std::isfinite(q) ? q : 0.0f;
}

}  // namespace core::Rounding
