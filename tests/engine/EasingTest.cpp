/*
 * Checks every listed easing curve at its ends, at its middle and for input outside 0 to 1, and
 * the rising ones at 100 steps as well.
 */
#include "engine/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;

TEST(Easing, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
  struct Case {
    Ease ease;
    float half;  // value at t = 0.5
    // False for the two Back curves, which leave the range 0 to 1: at the middle InBack is at
    // about -0.088 and OutBack, its mirror image, at about 1.088.
    bool monotonic;
  };
  const Case cases[] = {
      {Ease::Linear, 0.5f, true},     {Ease::InQuad, 0.25f, true},        {Ease::OutQuad, 0.75f, true},
      {Ease::InOutQuad, 0.5f, true},  {Ease::InCubic, 0.125f, true},      {Ease::OutCubic, 0.875f, true},
      {Ease::InOutCubic, 0.5f, true}, {Ease::InSine, 0.29289f, true},     {Ease::OutSine, 0.70711f, true},
      {Ease::InOutSine, 0.5f, true},  {Ease::InBack, -0.0876975f, false}, {Ease::OutBack, 1.0876975f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_EQ(engine::Evaluate(c.ease, 0.f), 0.f);
    EXPECT_EQ(engine::Evaluate(c.ease, 1.f), 1.f);
    EXPECT_EQ(engine::Evaluate(c.ease, -1.f), 0.f);
    EXPECT_EQ(engine::Evaluate(c.ease, 2.f), 1.f);
    // NaN compares false with everything, so a clamp by comparison can let it through; it must
    // give the start value.
    EXPECT_EQ(engine::Evaluate(c.ease, std::nanf("")), 0.f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.half, 1e-4f);
    if (c.monotonic) {
      float last = 0.f;
      for (int i = 1; i <= 100; ++i) {
        float v = engine::Evaluate(c.ease, i / 100.f);
        // Equal neighbours are allowed; only a step down fails.
        ASSERT_GE(v, last);
        last = v;
      }
    }
  }
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}
