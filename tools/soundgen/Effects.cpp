// The sound effects. Each recipe mixes enveloped tones and filtered noise into `out`, which
// comes sized to the clip's length; levels are relative, the clip is normalised afterwards.
#include <cmath>

#include "tools/soundgen/Catalog.h"

namespace soundgen::recipes {

namespace {

Envelope Env(double attack, double decay, double release = 0.01) { return Envelope{attack, decay, release}; }

// Lets a recipe stretch with the length set in the catalog instead of repeating the number.
double Seconds(const Mono& out) { return static_cast<double>(out.size()) / kSampleRate; }

// Bright chime: nearly harmonic partials with a glassy upper one.
void Chime(Mono& out, double start, double freq, double amp, double decay, double length) {
  Tone t{.start = start, .length = length, .freq = freq, .amp = amp, .env = Env(0.003, decay, 0.05)};
  // Each row is ratio, level and decay scale. With a decay of 0.2 s the partial at 5.4 fades with
  // 0.04 s, so the sparkle goes first and a purer tone remains.
  AddPartials(out, t, {{1, 1, 1}, {2, 0.3, 0.6}, {3.01, 0.1, 0.4}, {5.4, 0.04, 0.2}});
}

// Small metal ring of a coin.
void Coin(Mono& out, double start, double freq, double amp) {
  Tone t{.start = start, .length = 0.35, .freq = freq, .amp = amp, .env = Env(0.001, 0.12, 0.05)};
  // The ratios are far from whole numbers, which makes the ring metallic rather than a musical
  // note.
  AddPartials(out, t, {{1, 1, 1}, {1.48, 0.6, 0.8}, {2.31, 0.4, 0.6}, {2.93, 0.25, 0.45}});
}

// Low body of an impact: a falling sine and a burst of dull noise.
void Thud(Mono& out, double start, double freq, double amp, Rng& rng) {
  // The pitch falls an octave in 0.12 s and then holds: a thud at 120 Hz settles at 60 Hz.
  AddSine(out, {.start = start,
                .length = 0.25,
                .freq = freq,
                .freqEnd = freq * 0.5,
                .glide = 0.12,
                .amp = amp,
                .env = Env(0.002, 0.05, 0.03)});
  AddNoise(out,
           {.start = start,
            .length = 0.15,
            .amp = amp * 0.7,
            .env = Env(0.001, 0.03, 0.02),
            .filter = FilterKind::Low,
            .freq = 700,
            .q = 0.7},
           rng);
}

// Hollow wooden knock.
void Knock(Mono& out, double start, double freq, double amp, Rng& rng) {
  // A band this narrow passes only a small part of the white noise, hence the factor of 3 on the
  // level.
  AddNoise(out,
           {.start = start,
            .length = 0.12,
            .amp = amp * 3,
            .env = Env(0.001, 0.02, 0.02),
            .filter = FilterKind::Band,
            .freq = freq,
            .q = 5},
           rng);
  AddSine(out, {.start = start, .length = 0.12, .freq = freq * 0.8, .amp = amp * 0.6, .env = Env(0.001, 0.03, 0.02)});
}

// Short noise grains scattered over a span, as for soil, gravel or granules.
void Grains(Mono& out, Rng& rng, double start, double span, int count, double fLo, double fHi, double amp,
            double grain) {
  // Start, length, level and frequency are drawn in that order, and then the grain's own noise
  // samples. Changing the count or a length alters what every later user of the same rng gets.
  for (int i = 0; i < count; ++i) {
    const double at = start + rng.Unit() * span;
    AddNoise(out,
             {.start = at,
              .length = grain * rng.Range(0.6, 1.4),
              .amp = amp * rng.Range(0.3, 1.0),
              .env = Env(0.0005, grain / 3, grain / 3),
              .filter = FilterKind::Band,
              .freq = rng.Range(fLo, fHi),
              .q = 1.5},
             rng);
  }
}

// Stick-slip friction exciting wooden resonances: creaks of doors and lids. The slip rate
// wanders between rateLo and rateHi and is heard as the creak's pitch.
void Creak(Mono& out, double start, double length, double rateLo, double rateHi, const std::vector<double>& resonances,
           double amp, Rng& rng) {
  // The slips are first written as pulses into a buffer of their own, so that each resonance can
  // filter the same excitation.
  Mono excite(FramesFor(length), 0.0f);
  const double w1 = rng.Range(0, 2 * kPi), w2 = rng.Range(0, 2 * kPi);
  // The header has no step, as t moves on by one slip period at the end of the body. rateLo must
  // be above 0 for the loop to advance properly.
  for (double t = 0.005; t < length;) {
    const std::size_t at = FramesFor(t);
    const float hit = static_cast<float>(rng.Range(0.5, 1.0));
    for (std::size_t k = 0; k < 12 && at + k < excite.size(); ++k) {
      // Each slip is a smooth bump of 12 samples, about 0.27 ms. Dividing by 13 keeps both outer
      // samples just above zero instead of wasting them.
      excite[at + k] += hit * static_cast<float>(0.5 * (1 - std::cos(2 * kPi * (k + 1) / 13.0)));
    }
    const double u = t / length;
    // The two swings add up to at most 0.5, so k stays within 0..1 and the rate between its
    // limits. Random starting phases w1 and w2 give each creak its own course.
    const double k = 0.5 + 0.3 * std::sin(2 * kPi * 0.8 * u + w1) + 0.2 * std::sin(2 * kPi * 2.3 * u + w2);
    const double rate = rateLo + (rateHi - rateLo) * k;
    t += (1.0 / rate) * rng.Range(0.9, 1.1);
  }
  Mono body(excite.size(), 0.0f);
  for (std::size_t r = 0; r < resonances.size(); ++r) {
    // Every resonance needs a fresh filter, as memory from the previous one would leak into it.
    // The gains fall as 1, 1/2, 1/3 in the order of the list.
    Biquad f;
    f.Bandpass(resonances[r], 8);
    const double gain = 1.0 / (1 + r);
    for (std::size_t i = 0; i < excite.size(); ++i) {
      body[i] += static_cast<float>(gain * f.Process(excite[i]));
    }
  }
  const std::size_t first = FramesFor(start);
  const Envelope env = Env(0.08, 0, 0.12);
  // Writes to out directly instead of through a Sink, so the end of the clip is tested here.
  for (std::size_t i = 0; i < body.size() && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[first + i] += static_cast<float>(amp * env.At(t, length) * body[i]);
  }
}

// Water drop: a sine rising as the bubble shrinks.
void Bubble(Mono& out, double start, double freq, double amp, double length) {
  // With no glide time the rise takes the whole length: 1000 Hz ends at 1700 Hz.
  AddSine(out, {.start = start,
                .length = length,
                .freq = freq,
                .freqEnd = freq * 1.7,
                .amp = amp,
                .env = Env(0.002, length / 3, 0.005)});
}

// Bright swish of air through a sweeping band.
void Whoosh(Mono& out, Rng& rng, double start, double length, double fFrom, double fTo, double amp) {
  // Attack and release take 45% and 50% of the length, so the swish is nearly all swell and fall
  // whatever its duration.
  AddNoise(out,
           {.start = start,
            .length = length,
            .amp = amp,
            .env = Env(length * 0.45, 0, length * 0.5),
            .filter = FilterKind::Band,
            .freq = fFrom,
            .freqEnd = fTo,
            .q = 1.8},
           rng);
}

// Struck metal plate or bar with inharmonic partials.
void Clank(Mono& out, double start, double freq, double amp, double decay) {
  // Five decay times bring the level below 1% before the end, and the release takes the last of
  // them down to zero.
  Tone t{.start = start, .length = decay * 5, .freq = freq, .amp = amp, .env = Env(0.001, decay, decay)};
  AddPartials(out, t, {{1, 1, 1}, {2.57, 0.7, 0.7}, {4.49, 0.45, 0.5}, {6.93, 0.25, 0.35}});
}

}  // namespace

void GetFish(Mono& out) {
  // One generator feeds the whole recipe and is passed on by reference, so adding or moving a
  // random draw changes the sounds after it.
  Rng rng(0x6E1F15);
  // Splash.
  AddNoise(out,
           {.start = 0,
            .length = 0.45,
            .amp = 1.0,
            .env = Env(0.003, 0.09, 0.05),
            .filter = FilterKind::Band,
            .freq = 2600,
            .freqEnd = 700,
            .q = 0.7},
           rng);
  AddSine(out, {.start = 0, .length = 0.2, .freq = 190, .freqEnd = 90, .amp = 0.4, .env = Env(0.003, 0.05, 0.03)});
  for (int i = 0; i < 9; ++i) {
    // Nine bubbles start while the splash is still sounding, which ends at 0.45 s.
    Bubble(out, rng.Range(0.04, 0.4), rng.Range(1100, 2600), rng.Range(0.06, 0.16), rng.Range(0.02, 0.04));
  }
  // Reel ratchet, speeding up.
  double t = 0.38, gap = 0.05;
  while (t < 1.0) {
    AddNoise(out,
             {.start = t,
              .length = 0.012,
              .amp = 0.5,
              .env = Env(0.0003, 0.0025, 0.003),
              .filter = FilterKind::Band,
              .freq = 3400,
              .q = 4},
             rng);
    AddSine(out, {.start = t, .length = 0.012, .freq = 2100, .amp = 0.06, .env = Env(0.0003, 0.003, 0.003)});
    t += gap;
    // Each gap is 7% shorter than the last, from 50 ms down to a floor of 24 ms. Without the floor
    // the clicks would merge into a buzz.
    gap = std::max(0.024, gap * 0.93);
  }
  // Caught.
  Chime(out, 1.02, 784, 0.3, 0.15, 0.36);
  // The second note begins before the first has ended, and it stops at 1.4 s, the clip's length.
  Chime(out, 1.1, 1047, 0.32, 0.15, 0.3);
}

void BuyItem(Mono& out) {
  Rng rng(0xB0B17E);
  AddNoise(out,
           {.start = 0,
            .length = 0.04,
            .amp = 0.6,
            .env = Env(0.0005, 0.008, 0.01),
            .filter = FilterKind::Band,
            .freq = 2000,
            .q = 2},
           rng);
  // The two coins overlap, as each rings for 0.35 s. The second, higher one ends at 0.51 s, inside
  // the 0.6 s clip.
  Coin(out, 0.06, 1800, 0.7);
  Coin(out, 0.16, 2400, 0.8);
}

void Click(Mono& out) {
  Rng rng(0xC11C);
  // The pitch drops within 20 ms while the level decays with 8 ms, so the fall is heard as part of
  // the tick and not as a glide.
  AddSine(out, {.start = 0,
                .length = Seconds(out),
                .freq = 1700,
                .freqEnd = 1100,
                .glide = 0.02,
                .amp = 1.0,
                .env = Env(0.0008, 0.008, 0.01)});
  AddNoise(out,
           {.start = 0,
            .length = 0.02,
            .amp = 0.5,
            .env = Env(0.0005, 0.003, 0.005),
            .filter = FilterKind::Band,
            .freq = 4000,
            .q = 1},
           rng);
}

void ChanZi(Mono& out) {
  Rng rng(0xD16);
  AddSine(out, {.start = 0,
                .length = 0.3,
                .freq = 115,
                .freqEnd = 55,
                .glide = 0.15,
                .amp = 1.0,
                .env = Env(0.002, 0.07, 0.04)});
  AddNoise(out,
           {.start = 0,
            .length = 0.3,
            .amp = 0.9,
            .env = Env(0.002, 0.08, 0.05),
            .filter = FilterKind::Low,
            .freq = 900,
            .q = 0.7},
           rng);
  // Forty grains sound along with the thump; the sparser and quieter group after them starts where
  // this span ends.
  Grains(out, rng, 0.0, 0.22, 40, 600, 1800, 0.5, 0.012);
  Grains(out, rng, 0.22, 0.2, 18, 500, 1400, 0.25, 0.01);  // soil trickling back
}

void Cat(Mono& out) {
  // Harmonics of a gliding voice shaped by moving formants: "mi" to "a" to "ow".
  Rng rng(0xCA7);
  const double len = Seconds(out);
  const std::size_t n = out.size();
  // One phase per harmonic. Forty is ample: the lowest voice pitch, about 463 Hz, reaches the 7000
  // Hz limit below after 15 harmonics.
  std::vector<double> phase(40, 0.0);
  // Eases from a to b in the first half and from b to c in the second, levelling off at the joint
  // so that no kink is heard. For 560, 800, 470 a k of 0.25 gives 680.
  const auto lerp3 = [](double k, double a, double b, double c) {
    const double s = 0.5 - 0.5 * std::cos(kPi * std::min(k * 2, 1.0));
    const double u = 0.5 - 0.5 * std::cos(kPi * std::max(k * 2 - 1, 0.0));
    return k < 0.5 ? a + (b - a) * s : b + (c - b) * u;
  };
  const Envelope env = Env(0.04, 0, 0.16);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double k = t / len;
    // The voice rises and falls with k, and a 6 Hz vibrato of 1.5% lies on top.
    const double f0 = lerp3(k, 560, 800, 470) * (1 + 0.015 * std::sin(2 * kPi * 6 * t));
    const double f1 = lerp3(k, 420, 850, 480), f2 = lerp3(k, 2300, 1500, 950);
    double sum = 0;
    for (std::size_t h = 1; h <= phase.size(); ++h) {
      const double f = f0 * h;
      // Harmonics rise with h, so the first one past the limit ends the loop. The fade below has
      // reached zero at 7000 Hz, which makes this cut inaudible.
      if (f >= 7000) break;
      // Upper harmonics fade out smoothly so none switches on or off with a click.
      const double top = f < 4000 ? 1 : 0.5 + 0.5 * std::cos(kPi * (f - 4000) / 3000);
      // A formant as a resonance curve: 1 at its centre and 0.5 when the harmonic is 160 Hz away.
      // The second formant is weaker and wider.
      const double r1 = 1 / (1 + std::pow((f - f1) / 160, 2));
      const double r2 = 0.6 / (1 + std::pow((f - f2) / 220, 2));
      // The small 0.01 / h term keeps a trace of the harmonics that lie far from both formants.
      sum += top * (r1 + r2 + 0.01 / h) * std::sin(2 * kPi * phase[h - 1]);
      phase[h - 1] += f / kSampleRate;
      phase[h - 1] -= std::floor(phase[h - 1]);
    }
    out[i] += static_cast<float>(env.At(t, len) * sum);
  }
  // A little breath noise over the whole call, falling in frequency.
  AddNoise(out,
           {.start = 0,
            .length = len,
            .amp = 0.08,
            .env = Env(0.05, 0, 0.2),
            .filter = FilterKind::Band,
            .freq = 2000,
            .freqEnd = 1000,
            .q = 2},
           rng);
}

void OpenActivity(Mono& out) {
  Rng rng(0xAC71);
  // The swell lasts until 0.32 s, so the first chimes come in under it.
  Whoosh(out, rng, 0, 0.32, 400, 3200, 0.5);
  Chime(out, 0.14, 1047, 0.5, 0.2, 0.6);
  Chime(out, 0.22, 1319, 0.45, 0.2, 0.55);
  // Later notes are shorter; this last one ends at 0.8 s with the clip.
  Chime(out, 0.30, 1568, 0.45, 0.25, 0.5);
  for (int i = 0; i < 10; ++i) {
    AddSine(out, {.start = rng.Range(0.25, 0.6),
                  .length = 0.08,
                  .freq = rng.Range(3000, 6000),
                  .amp = 0.04,
                  .env = Env(0.002, 0.025, 0.02)});
  }
}

void JiaoShui(Mono& out) {
  Rng rng(0x3A7E2);
  const double len = Seconds(out);
  AddNoise(out,
           {.start = 0,
            .length = len,
            .amp = 0.3,
            .env = Env(0.12, 0, 0.3),
            .filter = FilterKind::Low,
            .freq = 1300,
            .q = 0.7},
           rng);
  for (int i = 0; i < 70; ++i) {
    // The last bubble may start 0.2 s before the end and lasts at most 45 ms, so none is cut off.
    // The clip has to be longer than 0.24 s for this range to be valid.
    Bubble(out, rng.Range(0.04, len - 0.2), rng.Range(600, 2200), rng.Range(0.05, 0.25), rng.Range(0.015, 0.045));
  }
}

void GetMoney(Mono& out) {
  Rng rng(0x30E7);
  for (int i = 0; i < 7; ++i) {
    // Coins are 60 ms apart with up to 30 ms of jitter, so their order holds but the rhythm is
    // uneven. The latest possible one ends at 0.76 s of 0.8 s.
    Coin(out, 0.02 + 0.06 * i + rng.Range(0, 0.03), rng.Range(1700, 3200), rng.Range(0.4, 0.8));
  }
  AddNoise(out,
           {.start = 0,
            .length = 0.5,
            .amp = 0.06,
            .env = Env(0.01, 0.15, 0.1),
            .filter = FilterKind::High,
            .freq = 6000,
            .q = 0.7},
           rng);
}

void OpenDoor(Mono& out) {
  Rng rng(0xD002);
  AddNoise(out,
           {.start = 0,
            .length = 0.03,
            .amp = 0.5,
            .env = Env(0.0005, 0.005, 0.01),
            .filter = FilterKind::Band,
            .freq = 2500,
            .q = 3},
           rng);
  // Rates of 45 to 160 Hz put the slips about 22 to 6 ms apart, slow enough to be heard as a
  // creak. The factor of 2.0 makes up for the narrow resonances.
  Creak(out, 0.07, 0.95, 45, 160, {480, 1130, 2250}, 2.0, rng);
}

void ShiFei(Mono& out) {
  Rng rng(0x5F31);
  AddNoise(out,
           {.start = 0,
            .length = 0.15,
            .amp = 0.3,
            .env = Env(0.01, 0.05, 0.05),
            .filter = FilterKind::Low,
            .freq = 500,
            .q = 0.7},
           rng);
  // On average a grain starts every 3.2 ms and lasts 3.6 to 8.4 ms, so the grains blend into one
  // rustle.
  Grains(out, rng, 0.04, 0.45, 140, 2000, 6000, 0.35, 0.006);
  AddSine(out, {.start = 0.35, .length = 0.3, .freq = 1568, .amp = 0.05, .env = Env(0.02, 0.1, 0.1)});
  AddSine(out, {.start = 0.40, .length = 0.28, .freq = 2093, .amp = 0.04, .env = Env(0.02, 0.1, 0.1)});
}

void SiMiao(Mono& out) {
  Rng rng(0x51A0);
  // The detuned pairs beat slowly: at this pitch the lowest partial sounds at 140.3 and 139.7 Hz,
  // which swells 0.6 times a second.
  const double f = 280;
  // There is no release here, and the bell is still clearly audible after 1.5 s. The fade of 0.35
  // s from the catalog is what ends it smoothly.
  Tone t{.start = 0, .length = Seconds(out), .freq = f, .amp = 1, .env = Env(0.002, 1.0, 0)};
  // Bell partials (hum, prime, tierce, quint, nominal and above), each as a beating pair.
  AddPartials(out, t,
              {{0.5, 0.5, 1.4, 0.3},
               {0.5, 0.4, 1.4, -0.3},
               {1.0, 1, 0.9, 0.4},
               {1.0, 0.8, 0.9, -0.4},
               {1.183, 0.6, 0.8, 0},
               {1.506, 0.35, 0.6, 0.5},
               {2.0, 0.5, 0.5, 0},
               {2.514, 0.25, 0.35, 0},
               {2.662, 0.2, 0.3, 0},
               {3.011, 0.15, 0.25, 0},
               {4.166, 0.1, 0.15, 0}});
  // The clapper's strike: a dull burst that is over in 30 ms and leaves the partials to ring.
  AddNoise(out,
           {.start = 0,
            .length = 0.03,
            .amp = 0.5,
            .env = Env(0.0005, 0.006, 0.01),
            .filter = FilterKind::Low,
            .freq = 2000,
            .q = 0.7},
           rng);
}

void BaoXiang(Mono& out) {
  Rng rng(0xB0C5);
  Creak(out, 0, 0.34, 90, 240, {700, 1600, 2900}, 1.2, rng);
  // Falls exactly where the creak ends, so the lid is heard to stop against something.
  Knock(out, 0.34, 240, 0.7, rng);
  const double notes[] = {784, 1047, 1319, 1568};
  // Each note starts 0.07 s later and is 0.07 s shorter, so all four end together at 1.16 s.
  for (int i = 0; i < 4; ++i) Chime(out, 0.46 + 0.07 * i, notes[i], 0.35, 0.22, 0.7 - 0.07 * i);
  for (int i = 0; i < 12; ++i) {
    AddSine(out, {.start = rng.Range(0.55, 0.95),
                  .length = 0.08,
                  .freq = rng.Range(3000, 6500),
                  .amp = 0.04,
                  .env = Env(0.002, 0.025, 0.02)});
  }
}

void PeiXunJiGou(Mono& out) {
  const double notes[] = {523.25, 659.25, 783.99};
  for (int i = 0; i < 3; ++i) {
    // The notes overlap; the third starts at 0.24 s and ends at 0.8 s, the clip's length.
    Tone t{.start = 0.12 * i, .length = 0.56, .freq = notes[i], .amp = 0.6, .env = Env(0.002, 0.22, 0.05)};
    // The upper partials die after a fraction of the main decay, about 55 and 22 ms, and leave the
    // mellow tone of a struck wooden bar.
    AddPartials(out, t, {{1, 1, 1}, {3.93, 0.22, 0.25}, {9.2, 0.05, 0.1}});
  }
}

void HitRuiQi(Mono& out) {
  Rng rng(0x8B1);
  Whoosh(out, rng, 0, 0.1, 1500, 6000, 0.5);
  // Ring, noise burst and thud all start at 0.08 s, in the last part of the swish, so they are
  // heard as one blow.
  Clank(out, 0.08, 2800, 0.4, 0.05);
  AddNoise(out,
           {.start = 0.08,
            .length = 0.04,
            .amp = 0.6,
            .env = Env(0.0005, 0.008, 0.01),
            .filter = FilterKind::High,
            .freq = 2500,
            .q = 0.7},
           rng);
  Thud(out, 0.08, 150, 0.6, rng);
}

void HitDunQi(Mono& out) {
  Rng rng(0xD0D);
  Thud(out, 0.0, 120, 1.0, rng);
  Knock(out, 0.0, 350, 0.5, rng);
  // Debris follows the blow by 5 ms at the earliest, which keeps the attack itself clear.
  Grains(out, rng, 0.005, 0.06, 10, 800, 2500, 0.3, 0.01);
}

void BeKilled(Mono& out) {
  Rng rng(0xDEAD);
  // Built on the first call and reused afterwards. Twelve harmonics of the highest pitch here, 330
  // Hz, reach only 3960 Hz, so the table cannot alias.
  static const WaveTable saw = WaveTable::Saw(12);
  const double len = 0.85;
  const std::size_t n = FramesFor(len);
  Biquad lp;
  lp.Lowpass(1100, 0.8);
  const Envelope env = Env(0.01, 0.35, 0.15);
  double phase = 0;
  // Samples go straight into out, so the loop also stops at the clip's end.
  for (std::size_t i = 0; i < n && i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Falls by equal ratios from 330 to 82 Hz over the groan; halfway it is at about 164 Hz.
    const double f = 330 * std::pow(82.0 / 330.0, t / len);
    // The phase may grow past 1, as the table lookup uses only its fraction.
    phase += f / kSampleRate;
    out[i] += static_cast<float>(0.6 * env.At(t, len) * lp.Process(saw.At(phase)));
  }
  // The body falls while the groan is still fading, which lasts until 0.85 s.
  Thud(out, 0.45, 90, 0.9, rng);
}

void BaoXiangZaWuDui(Mono& out) {
  Rng rng(0x2A3);
  AddNoise(out,
           {.start = 0,
            .length = 0.75,
            .amp = 0.08,
            .env = Env(0.05, 0, 0.2),
            .filter = FilterKind::Low,
            .freq = 2500,
            .q = 0.7},
           rng);
  for (int i = 0; i < 9; ++i) {
    // Nine events 75 ms apart, each up to 30 ms late; they cannot change places.
    const double at = 0.02 + 0.075 * i + rng.Range(0, 0.03);
    // Metal or wood with equal chance. The two branches use different amounts of random values, so
    // one choice affects all that follow.
    if (rng.Unit() < 0.5) {
      Clank(out, at, rng.Range(700, 2200), rng.Range(0.15, 0.35), rng.Range(0.02, 0.05));
    } else {
      Knock(out, at, rng.Range(300, 900), rng.Range(0.3, 0.7), rng);
    }
  }
}

void BaoXiangTuDui(Mono& out) {
  Rng rng(0x70D);
  // Three scoops, each a burst of dull noise with dense grains, followed 0.12 s later by a few
  // quieter ones falling back.
  for (double at : {0.0, 0.3, 0.56}) {
    AddNoise(out,
             {.start = at,
              .length = 0.18,
              .amp = 0.5,
              .env = Env(0.01, 0.06, 0.05),
              .filter = FilterKind::Low,
              .freq = 800,
              .q = 0.7},
             rng);
    Grains(out, rng, at, 0.15, 30, 400, 1500, 0.5, 0.012);
    Grains(out, rng, at + 0.12, 0.15, 12, 500, 1200, 0.2, 0.01);
  }
}

void BaoXiangGuiZi(Mono& out) {
  Rng rng(0x6021);
  Knock(out, 0, 600, 0.4, rng);
  // Drawer runner: friction noise with an uneven grip.
  const std::size_t first = FramesFor(0.05), n = FramesFor(0.42);
  Biquad bp;
  bp.Bandpass(900, 3);
  const Envelope env = Env(0.05, 0, 0.08);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The product of a fast and a slow sine makes the 23 Hz shudder come and go. The result stays
    // between 0.2 and 1, so the drawer never falls silent.
    const double grip = 0.6 + 0.4 * std::sin(2 * kPi * 23 * t) * std::sin(2 * kPi * 3.1 * t);
    out[first + i] += static_cast<float>(1.2 * env.At(t, 0.42) * grip * bp.Process(static_cast<float>(rng.Bipolar())));
  }
  // The bump comes 10 ms after the runner noise has ended.
  Knock(out, 0.48, 220, 0.8, rng);
}

void BaoXiangKuFang(Mono& out) {
  Rng rng(0x4F0);
  AddNoise(out,
           {.start = 0,
            .length = 0.75,
            .amp = 0.25,
            .env = Env(0.05, 0, 0.2),
            .filter = FilterKind::Low,
            .freq = 300,
            .q = 0.7},
           rng);
  // Random steps of 40 to 65 ms give about 10 to 15 rattles, so the count depends on the draws.
  for (double t = 0.02; t < 0.62; t += rng.Range(0.04, 0.065)) {
    Clank(out, t, rng.Range(300, 450), rng.Range(0.08, 0.2), 0.025);
  }
  // This ring would last until 1.28 s, past the 1.1 s clip. The excess is dropped when mixing, and
  // the catalog's fade closes the cut.
  Clank(out, 0.68, 220, 0.7, 0.12);
  Thud(out, 0.68, 80, 0.5, rng);
}

void HitMiss(Mono& out) {
  Rng rng(0x5155);
  // Rises for 0.11 s and falls for 0.14 s of its 0.26 s, with no impact after it, which is what
  // marks a miss.
  AddNoise(out,
           {.start = 0,
            .length = 0.26,
            .amp = 1,
            .env = Env(0.11, 0, 0.14),
            .filter = FilterKind::Band,
            .freq = 600,
            .freqEnd = 2400,
            .q = 1.5},
           rng);
}

void JiaoBuSheng(Mono& out) {
  Rng rng(0xF007);
  const double steps[] = {0.02, 0.31, 0.61, 0.9};
  for (int i = 0; i < 4; ++i) {
    // Every second step is at 0.85, and each shifts by up to 10 ms either way, so the walk does
    // not sound mechanical. The same v scales all three layers to keep their balance.
    const double at = steps[i] + rng.Range(-0.01, 0.01), v = i % 2 ? 0.85 : 1.0;
    AddNoise(out,
             {.start = at,
              .length = 0.08,
              .amp = 0.8 * v,
              .env = Env(0.003, 0.025, 0.02),
              .filter = FilterKind::Low,
              .freq = 700,
              .q = 0.7},
             rng);
    AddSine(out, {.start = at, .length = 0.08, .freq = 95, .amp = 0.3 * v, .env = Env(0.003, 0.03, 0.02)});
    Grains(out, rng, at + 0.03, 0.06, 8, 1200, 3500, 0.25 * v, 0.008);
  }
}

void EnemyAppear(Mono& out) {
  Rng rng(0xE7E);
  // Sixteen harmonics of 116.54 Hz reach about 1865 Hz, far from aliasing.
  static const WaveTable saw = WaveTable::Saw(16);
  const double len = 0.8;
  const std::size_t n = FramesFor(len);
  Biquad lp;
  lp.Lowpass(800, 0.9);
  const Envelope env = Env(0.015, 0.35, 0.2);
  double p1 = 0, p2 = 0;
  for (std::size_t i = 0; i < n && i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    p1 += 110.0 / kSampleRate;
    // A semitone above the other voice: the two beat about 6.5 times a second, which gives the
    // stab its roughness.
    p2 += 116.54 / kSampleRate;
    // Both saws pass through one filter. It has memory, so it must be run exactly once per frame.
    out[i] += static_cast<float>(0.5 * env.At(t, len) * lp.Process(saw.At(p1) + saw.At(p2)));
  }
  // The same semitone clash again in a higher register, with vibrato.
  for (double f : {659.25, 698.46}) {
    AddSine(out, {.start = 0.02,
                  .length = 0.7,
                  .freq = f,
                  .amp = 0.12,
                  .env = Env(0.02, 0.3, 0.2),
                  .vibratoRate = 9,
                  .vibratoDepth = 0.01});
  }
  Thud(out, 0, 70, 0.8, rng);
}

void AddBaoLuZhi(Mono& out) {
  // Each whoop climbs an octave in 0.18 s and holds it for the last 40 ms. The second starts 40 ms
  // after the first has ended.
  for (double at : {0.0, 0.26}) {
    Tone t{.start = at,
           .length = 0.22,
           .freq = 440,
           .freqEnd = 880,
           .glide = 0.18,
           .amp = 0.6,
           .env = Env(0.01, 0, 0.06),
           .vibratoRate = 12,
           .vibratoDepth = 0.01};
    AddPartials(out, t, {{1, 1, 1}, {2, 0.25, 1}, {3, 0.1, 1}});
  }
}

void Radar(Mono& out) {
  // Start time and level of the ping and its echoes, each about a third as loud as the one before.
  // The last ends at 1.27 s of 1.3 s.
  const double echoes[][2] = {{0, 1.0}, {0.36, 0.35}, {0.72, 0.12}};
  for (const auto& e : echoes) {
    Tone t{.start = e[0], .length = 0.55, .freq = 1318.5, .amp = e[1], .env = Env(0.003, 0.18, 0.1)};
    AddPartials(out, t, {{1, 1, 1}, {2, 0.12, 0.5}});
  }
}

void Push(Mono& out) {
  Rng rng(0x9054);
  Whoosh(out, rng, 0, 0.1, 400, 1200, 0.5);
  // Lands while the whoosh is dying away, so the push runs into the blow without a gap.
  Thud(out, 0.06, 100, 1.0, rng);
}

void GetAward(Mono& out) {
  Rng rng(0xA3A2D);
  const double notes[] = {523.25, 659.25, 783.99, 1046.5, 1318.5};
  for (int i = 0; i < 5; ++i) {
    // Lengths shrink as the starts move on, so the whole chord ends together at 1.05 s; the top
    // note is a little louder.
    Chime(out, 0.07 * i, notes[i], i == 4 ? 0.5 : 0.4, 0.4, 1.05 - 0.07 * i);
  }
  for (int i = 0; i < 20; ++i) {
    AddSine(out, {.start = rng.Range(0.25, 0.8),
                  .length = 0.1,
                  .freq = rng.Range(2500, 6000),
                  .amp = 0.04,
                  .env = Env(0.002, 0.03, 0.03)});
  }
}

void EndDay(Mono& out) {
  const double notes[] = {783.99, 659.25, 523.25};
  for (int i = 0; i < 3; ++i) {
    // Every note rings until 1.5 s, the length the catalog gives this clip. A change there has to
    // be followed here.
    Tone t{.start = 0.22 * i, .length = 1.5 - 0.22 * i, .freq = notes[i], .amp = 0.5, .env = Env(0.01, 0.5, 0.3)};
    AddPartials(out, t, {{1, 1, 1}, {2, 0.15, 0.5}, {3, 0.05, 0.3}});
  }
  for (double f : {261.63, 392.0}) {
    // Two held tones a fifth apart; without decay, only the slow attack and release shape them.
    AddSine(out, {.start = 0, .length = 1.5, .freq = f, .amp = 0.2, .env = Env(0.35, 0, 0.6)});
  }
}

void StudyProcess(Mono& out) {
  Rng rng(0x57D1);
  // The scratch fills the first 0.2 s of out directly, so the clip may not be shorter than that.
  const std::size_t n = FramesFor(0.2);
  Biquad bp;
  bp.Bandpass(3500, 2);
  const Envelope env = Env(0.02, 0, 0.05);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // About three pencil strokes in 0.2 s. The level swings between 0.1 and 1, so the strokes join
    // up.
    const double stroke = 0.55 + 0.45 * std::sin(2 * kPi * 14 * t);
    out[i] += static_cast<float>(0.4 * env.At(t, 0.2) * stroke * bp.Process(static_cast<float>(rng.Bipolar())));
  }
  // The ding enters during the scratch's release and ends at 0.44 s, just inside the 0.45 s clip.
  Chime(out, 0.18, 1568, 0.5, 0.09, 0.26);
}

}  // namespace soundgen::recipes
