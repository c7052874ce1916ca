// The ambient loops of the walkable places: filtered noise whose colour and level sway in whole
// cycles of the loop, filtered circularly, so the end joins the start without a seam.
#include <cmath>

#include "tools/soundgen/Catalog.h"
#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/Rng.h"

namespace soundgen::recipes {

namespace {

constexpr double kAmbienceTwoPi = 6.283185307179586;

// A sway of `cycles` whole cycles over the loop, from 0 to 1.
double AmbienceSway(std::size_t i, std::size_t n, double cycles, double phase) {
  return 0.5 + 0.5 * std::sin(kAmbienceTwoPi * (cycles * double(i) / double(n) + phase));
}

// White noise through a one-pole low-pass whose cutoff follows `cutoff(i)` (Hz), run circularly.
Mono AmbienceLowNoise(std::size_t n, std::uint64_t seed, const auto& cutoff) {
  Rng rng(seed);
  Mono white(n);
  for (float& v : white) v = float(rng.Bipolar());
  Mono out;
  float state = 0;
  RunCircular(white, out, [&](std::size_t i, float x) {
    const double a = std::exp(-kAmbienceTwoPi * cutoff(i) / kSampleRate);
    state = float((1 - a) * x + a * state);
    return state;
  });
  return out;
}

void AmbienceRemoveMean(Mono& x) {
  double mean = 0;
  for (float v : x) mean += v;
  mean /= double(x.empty() ? 1 : x.size());
  for (float& v : x) v = float(v - mean);
}

}  // namespace

void AmbientWind(Mono& out) {
  const std::size_t n = out.size();
  if (n == 0) return;
  const Mono low = AmbienceLowNoise(n, 0xA3B1, [&](std::size_t i) { return 260 + 520 * AmbienceSway(i, n, 2, 0.1); });
  const Mono high = AmbienceLowNoise(n, 0xA3B2, [&](std::size_t i) { return 1400 + 900 * AmbienceSway(i, n, 3, 0.6); });
  for (std::size_t i = 0; i < n; ++i) {
    const double gust = 0.35 + 0.65 * AmbienceSway(i, n, 2, 0.1) * (0.6 + 0.4 * AmbienceSway(i, n, 5, 0.3));
    out[i] = float(gust * (low[i] + 0.25 * (high[i] - low[i])));
  }
  AmbienceRemoveMean(out);
}

void AmbientCity(Mono& out) {
  const std::size_t n = out.size();
  if (n == 0) return;
  const Mono rumble = AmbienceLowNoise(n, 0xC17A, [](std::size_t) { return 120.0; });
  const Mono air = AmbienceLowNoise(n, 0xC17B, [&](std::size_t i) { return 600 + 300 * AmbienceSway(i, n, 1, 0.25); });
  for (std::size_t i = 0; i < n; ++i) {
    const double traffic = 0.7 + 0.3 * AmbienceSway(i, n, 3, 0.0);
    const double breeze = 0.15 + 0.2 * AmbienceSway(i, n, 2, 0.5);
    out[i] = float(traffic * 2.2 * rumble[i] + breeze * air[i]);
  }
  AmbienceRemoveMean(out);
}

}  // namespace soundgen::recipes
