#include <gtest/gtest.h>

#include <cmath>

#include "tools/soundgen/Dsp.h"

namespace soundgen {
namespace {

// The loop's seamless join rests on these two: voices that run past the end continue at the
// start, and filters start the loop in the state they end it in.

TEST(SoundGenDsp, AWrappingSinkFoldsATailOntoTheStart) {
  const std::size_t n = FramesFor(0.5);
  const double start = 0.4;  // the voices run 0.3 s past the end
  Mono wrapped(n, 0.0f), straight(2 * n, 0.0f);
  for (Mono* buf : {&wrapped, &straight}) {
    Sink sink(*buf, buf == &wrapped);
    Rng rng(7);
    AddSine(sink,
            {.start = start, .length = 0.4, .freq = 330, .freqEnd = 220, .amp = 0.5, .env = Envelope{0.01, 0.2, 0.05}});
    AddNoise(sink, {.start = start, .length = 0.4, .amp = 0.3, .env = Envelope{}}, rng);
    AddPluck(sink, start, 0.4, 196, 0.4, 0.5, rng);
  }
  double tail = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ASSERT_NEAR(wrapped[i], straight[i] + straight[i + n], 1e-6) << i;
    tail = std::max(tail, static_cast<double>(std::abs(straight[i + n])));
  }
  EXPECT_GT(tail, 0.05);  // there was a tail to fold

  Mono plain(n, 0.0f);
  AddSine(Sink(plain), {.start = start, .length = 0.4, .amp = 0.5, .env = Envelope{}});
  for (std::size_t i = 0; i < FramesFor(start); ++i) EXPECT_EQ(plain[i], 0.0f) << i;
}

TEST(SoundGenDsp, ACircularFilterRunsInTheStateOfAnEndlessRepeat) {
  // One period of a buzzy input that steps sharply at its own start.
  const std::size_t n = 3000;
  Mono period(n);
  for (std::size_t i = 0; i < n; ++i) {
    period[i] = static_cast<float>(std::sin(2 * kPi * 7 * i / n) + (i < n / 10 ? 0.8 : 0.0));
  }
  Biquad endless;
  endless.Lowpass(800, 2.0);
  Mono repeated;
  for (int k = 0; k < 6; ++k) {
    for (float x : period) repeated.push_back(endless.Process(x));
  }
  Biquad once;
  once.Lowpass(800, 2.0);
  Mono out;
  RunCircular(period, out, [&](std::size_t, float x) { return once.Process(x); });
  ASSERT_EQ(out.size(), n);
  for (std::size_t i = 0; i < n; ++i) {
    ASSERT_NEAR(out[i], repeated[5 * n + i], 1e-4) << i;
  }
  // A plain single pass differs at the start: that is the click the loop avoids.
  Biquad cold;
  cold.Lowpass(800, 2.0);
  EXPECT_GT(std::abs(cold.Process(period[0]) - out[0]), 0.05);
}

}  // namespace
}  // namespace soundgen
