/*
 * Checks the conversions from float and double to int32_t and int64_t under three rules: halves to
 * the even neighbour, halves away from zero, and plain truncation. A NaN, an infinity or a result
 * that does not fit the target type is expected as 0, not as the nearest limit. The last test
 * expects the same 0 from divisions and remainders that have no usable result. The tests share no
 * state and can run in any order.
 */
#include "core/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace core::Rounding;

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double in;
    int32_t out;
  };
  const Case cases[] = {{2.5, 2},  {3.5, 4},      {-2.5, -2},    {-3.5, -4},      {0.5, 0}, {1.5, 2},
                        {-0.5, 0}, {2.499999, 2}, {2.500001, 3}, {-2.500001, -3}, {7.0, 7}, {-0.0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ToInt32(c.in), c.out) << c.in;
    // For -0.5 the result may be -0.0; == treats it as equal to 0.
    EXPECT_EQ(RoundHalfEven(c.in), static_cast<double>(c.out)) << c.in;
    // Floats near 2.5 lie about 2.4e-7 apart, so 2.499999 and 2.500001 stay on their own side of
    // the half after the cast.
    EXPECT_EQ(ToInt32(static_cast<float>(c.in)), c.out) << c.in;
  }
  EXPECT_EQ(ToInt64(4503599627370495.5), 4503599627370496);  // 2^52 - 0.5 goes to the even 2^52
}

TEST(Rounding, SinglePrecisionRoundsTheFloatValue) {
  // 0.1f * 25 is exactly 2.5 in float arithmetic but 2.50000004 once widened to double.
  float product = 0.1f * 25.0f;
  EXPECT_EQ(product, 2.5f);
  EXPECT_EQ(ToInt32(product), 2);
  EXPECT_EQ(ToInt32(static_cast<double>(0.1f) * 25.0), 3);
  EXPECT_EQ(RoundHalfEven(product), 2.0f);
  // 0.7f * 5 is exactly 3.5 in float (4 after rounding) but 3.49999994 in double (3).
  float p2 = 0.7f * 5.0f;
  EXPECT_EQ(p2, 3.5f);
  EXPECT_EQ(ToInt32(p2), 4);
  EXPECT_EQ(ToInt32(static_cast<double>(0.7f) * 5.0), 3);
  EXPECT_EQ(ToInt32(1.5f * 3.0f), 4);  // 4.5 -> 4
  EXPECT_EQ(TruncToInt32(2.9f), 2);
  EXPECT_EQ(TruncToInt32(-2.9f), -2);
}

TEST(Rounding, AwayFromZeroTakesHalvesOutward) {
  struct Case {
    float in;
    int32_t out;
  };
  // 52.5 tells the two rules apart: outward gives 53, to even would give 52.
  const Case cases[] = {{52.5f, 53}, {65.f, 65}, {-2.5f, -3}, {0.5f, 1}, {2.4999f, 2}, {-0.4f, 0}};
  for (const auto& c : cases) EXPECT_EQ(ToInt32AwayFromZero(c.in), c.out) << c.in;
  EXPECT_EQ(ToInt32AwayFromZero(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(ToInt32AwayFromZero(3e9f), 0);
}

TEST(Rounding, NonFiniteAndOutOfRangeGiveZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The two integers are each one step outside the int32_t range, and a double holds both exactly.
  for (double v : {nan, inf, -inf, 2147483648.0, -2147483649.0, 1e300}) {
    EXPECT_EQ(ToInt32(v), 0) << v;
    EXPECT_EQ(TruncToInt32(v), 0) << v;
  }
  for (float v :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 2147483648.0f, -3e9f})
    EXPECT_EQ(ToInt32(v), 0) << v;
  EXPECT_EQ(ToInt32(2147483647.0), 2147483647);
  EXPECT_EQ(ToInt32(-2147483648.0), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(ToInt32(2147483647.5), 0);  // rounds to 2^31, outside the range
  // Truncation drops the half first, so the input that rounding refuses still fits here.
  EXPECT_EQ(TruncToInt32(2147483647.5), 2147483647);
  // int64_t ends near 9.223e18, so 9.3e18 is outside and -9.2e18 below is inside.
  EXPECT_EQ(ToInt64(9.3e18), 0);
  EXPECT_EQ(TruncToInt64(-9.2e18), static_cast<int64_t>(-9.2e18));
  EXPECT_EQ(ToInt64(std::numeric_limits<float>::infinity()), 0);
}

TEST(Rounding, GuardedDivision) {
  EXPECT_EQ(DivOrZero(7, 2), 3);
  EXPECT_EQ(DivOrZero(7, 0), 0);
  // The true quotient is 2^31, one more than int32_t holds, and the plain C++ division would be
  // undefined.
  EXPECT_EQ(DivOrZero(std::numeric_limits<int32_t>::min(), -1), 0);
  EXPECT_EQ(DivOrZero(int64_t{-9}, int64_t{0}), 0);
  EXPECT_EQ(ModOrZero(7, 0), 0);
  EXPECT_EQ(ModOrZero(7, 3), 1);
  // The remainder is mathematically 0, but a plain % is undefined here because its quotient
  // overflows.
  EXPECT_EQ(ModOrZero(std::numeric_limits<int32_t>::min(), -1), 0);
  EXPECT_EQ(DivOrZero(1.0, 0.0), 0.0);
  EXPECT_EQ(DivOrZero(1e308, 1e-308), 0.0);  // overflows to infinity
  EXPECT_EQ(DivOrZero(3.0f, 2.0f), 1.5f);
  EXPECT_EQ(DivOrZero(3.0f, -0.0f), 0.0f);
}

}  // namespace
