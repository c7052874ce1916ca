// The background loop: 12 bars at 80 beats a minute in A minor. Soft pad chords, a tine
// melody on the A minor pentatonic with a ping-pong echo, plucked eighth-note chord tones,
// a round bass on the half bars, a faint off-beat shaker, and a small room reverb.
//
// Seamless by construction: every voice is mixed circularly (a tail running past the end
// sounds at the start) and every filter with memory runs over the loop twice, keeping the
// second pass, so its state where the loop starts equals its state where the loop ends.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/soundgen/Catalog.h"

namespace soundgen::recipes {

namespace {

constexpr int kBars = 12;
constexpr int kBeatsPerBar = 4;

struct Chord {
  std::array<int, 4> notes;  // pad voicing, MIDI
  int bass;                  // MIDI
};

// Am7 Fmaj7 C G | Am7 Fmaj7 C Em7 | Fmaj7 C Dm7 G, and G leads back to Am7.
constexpr std::array<Chord, kBars> kChords{{
    {{57, 60, 64, 67}, 45},
    {{53, 57, 60, 64}, 41},
    {{55, 60, 64, 67}, 48},
    {{55, 59, 62, 67}, 43},
    {{57, 60, 64, 67}, 45},
    {{53, 57, 60, 64}, 41},
    {{55, 60, 64, 67}, 48},
    {{52, 55, 59, 62}, 40},
    {{53, 57, 60, 64}, 41},
    {{55, 60, 64, 67}, 48},
    {{53, 57, 60, 62}, 38},
    {{55, 59, 62, 67}, 43},
}};

struct Note {
  int bar;
  double beat;
  double beats;  // held length
  int midi;
};

// A C D E G only.
constexpr Note kMelody[] = {
    {0, 1, 1, 76},    {0, 2, 1, 72},      {0, 3, 1, 74},                  // Am7
    {1, 0, 2, 72},    {1, 2, 1, 69},      {1, 3, 1, 67},                  // Fmaj7
    {2, 0, 1.5, 67},  {2, 1.5, 0.5, 69},  {2, 2, 2, 72},                  // C
    {3, 0, 1, 74},    {3, 1, 1, 72},      {3, 2, 2, 74},                  // G
    {4, 0, 1, 76},    {4, 1, 1, 79},      {4, 2, 1, 76},  {4, 3, 1, 74},  // Am7
    {5, 0, 2, 72},    {5, 2, 1, 76},      {5, 3, 1, 72},                  // Fmaj7
    {6, 0, 1, 74},    {6, 1, 1, 72},      {6, 2, 2, 67},                  // C
    {7, 0, 1.5, 76},  {7, 1.5, 0.5, 74},  {7, 2, 2, 67},                  // Em7
    {8, 0, 1, 69},    {8, 1, 1, 72},      {8, 2, 1, 76},  {8, 3, 1, 79},  // Fmaj7
    {9, 0, 2, 79},    {9, 2, 1, 76},      {9, 3, 1, 74},                  // C
    {10, 0, 1.5, 72}, {10, 1.5, 0.5, 74}, {10, 2, 2, 69},                 // Dm7
    {11, 0, 1, 74},   {11, 1, 2, 67},                                     // G
};

void Pad(Mono& left, Mono& right, double beat, Rng& rng) {
  static const WaveTable saw = WaveTable::Saw(10);
  const double bar = beat * kBeatsPerBar;
  const Envelope env{1.0, 0, 1.6};
  const double length = bar + 1.2;
  const std::array<double, 3> cents{-8, 0, 8};
  const std::array<PanGains, 3> pans{Pan(-0.7), Pan(0), Pan(0.7)};
  Sink l(left, true), r(right, true);
  for (int b = 0; b < kBars; ++b) {
    const std::size_t first = FramesFor(b * bar);
    for (int midi : kChords[b].notes) {
      const double f = MidiToHz(midi);
      std::array<double, 3> phase{rng.Unit(), rng.Unit(), rng.Unit()};
      std::array<double, 3> inc{};
      for (int v = 0; v < 3; ++v) inc[v] = f * std::pow(2.0, cents[v] / 1200) / kSampleRate;
      const std::size_t n = FramesFor(length);
      for (std::size_t i = 0; i < n; ++i) {
        const double g = 0.1 * env.At(static_cast<double>(i) / kSampleRate, length);
        float sl = 0, sr = 0;
        for (int v = 0; v < 3; ++v) {
          const float s = static_cast<float>(g * saw.At(phase[v]));
          phase[v] += inc[v];
          sl += pans[v].left * s;
          sr += pans[v].right * s;
        }
        l.Add(first + i, sl);
        r.Add(first + i, sr);
      }
    }
  }
  // Lowpass breathing between 700 and 1700 Hz, three times per loop.
  const double loopSeconds = static_cast<double>(left.size()) / kSampleRate;
  for (Mono* ch : {&left, &right}) {
    Biquad lp;
    Mono filtered;
    RunCircular(*ch, filtered, [&](std::size_t i, float x) {
      if (i % 64 == 0) {
        const double t = static_cast<double>(i) / kSampleRate;
        lp.Lowpass(1200 + 500 * std::sin(2 * kPi * 3 * t / loopSeconds), 0.7);
      }
      return lp.Process(x);
    });
    *ch = std::move(filtered);
  }
}

// Electric-piano tine: a sine phase-modulated by itself with a fading index.
void Tine(Sink out, double start, double hold, double freq, double amp) {
  const double length = hold + 0.9;
  const std::size_t first = FramesFor(start);
  const std::size_t n = FramesFor(length);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double g = (t < 0.006 ? 0.5 * (1 - std::cos(kPi * t / 0.006)) : 1) * std::exp(-t / 1.2);
    if (t > hold) g *= std::exp(-(t - hold) / 0.22);
    const double left = length - t;
    if (left < 0.1) g *= 0.5 * (1 - std::cos(kPi * left / 0.1));
    const double w = 2 * kPi * freq * t;
    const double index = 1.1 * std::exp(-t / 0.25);
    const double s = std::sin(w + index * std::sin(w)) + 0.12 * std::exp(-t / 0.3) * std::sin(2 * w);
    out.Add(first + i, static_cast<float>(amp * g * s));
  }
}

void Bass(Mono& out, double beat) {
  Sink s(out, true);
  for (int b = 0; b < kBars; ++b) {
    const double f = MidiToHz(kChords[b].bass);
    for (int half = 0; half < 2; ++half) {
      Tone t{.start = (b * kBeatsPerBar + half * 2) * beat,
             .length = 2 * beat + 0.1,
             .freq = f,
             .amp = half == 0 ? 0.32 : 0.24,
             .env = Envelope{0.012, 0.8, 0.15}};
      AddPartials(s, t, {{1, 1, 1}, {2, 0.3, 0.6}, {3, 0.08, 0.4}});
    }
  }
}

void Arp(Mono& out, double beat, Rng& rng) {
  constexpr int kPattern[] = {0, 2, 1, 3, 2, 1, 3, 2};
  Sink s(out, true);
  for (int b = 0; b < kBars; ++b) {
    for (int e = 0; e < 8; ++e) {
      const int midi = kChords[b].notes[kPattern[e]];
      const double start = (b * kBeatsPerBar + e * 0.5) * beat;
      AddPluck(s, start, 0.9, MidiToHz(midi), e % 2 == 0 ? 0.11 : 0.075, 0.25, rng);
    }
  }
}

void Shaker(Mono& out, double beat, Rng& rng) {
  Sink s(out, true);
  for (int k = 0; k < kBars * kBeatsPerBar; ++k) {
    AddNoise(s,
             {.start = (k + 0.5) * beat,
              .length = 0.07,
              .amp = k % 2 ? 0.05 : 0.035,
              .env = Envelope{0.004, 0.018, 0.02},
              .filter = FilterKind::High,
              .freq = 7000,
              .q = 0.7},
             rng);
  }
}

// Freeverb-style room: parallel damped combs into series allpasses.
class Room {
 public:
  explicit Room(int spread) {
    for (int len : {1557, 1617, 1491, 1422}) combs_.push_back({std::vector<float>(len + spread)});
    for (int len : {556, 441}) allpasses_.push_back({std::vector<float>(len + spread)});
  }
  float Process(float x) {
    float sum = 0;
    for (Comb& c : combs_) {
      const float y = c.buf[c.pos];
      c.store = y * 0.7f + c.store * 0.3f;
      c.buf[c.pos] = x + c.store * 0.82f;
      c.pos = (c.pos + 1) % c.buf.size();
      sum += y;
    }
    for (Allpass& a : allpasses_) {
      const float b = a.buf[a.pos];
      a.buf[a.pos] = sum + b * 0.5f;
      a.pos = (a.pos + 1) % a.buf.size();
      sum = b - sum;
    }
    return sum * 0.25f;
  }

 private:
  struct Comb {
    std::vector<float> buf;
    std::size_t pos = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> buf;
    std::size_t pos = 0;
  };
  std::vector<Comb> combs_;
  std::vector<Allpass> allpasses_;
};

void RemoveMean(Mono& x) {
  double mean = 0;
  for (float v : x) mean += v;
  mean /= static_cast<double>(std::max<std::size_t>(x.size(), 1));
  for (float& v : x) v = static_cast<float>(v - mean);
}

}  // namespace

void Common(Mono& left, Mono& right) {
  const std::size_t n = left.size();
  if (n == 0 || right.size() != n) return;
  const double beat = static_cast<double>(n) / kSampleRate / (kBars * kBeatsPerBar);
  Rng rng(0xC0330);

  Mono padL(n, 0.0f), padR(n, 0.0f);
  Pad(padL, padR, beat, rng);

  Mono melody(n, 0.0f);
  for (const Note& note : kMelody) {
    Tine(Sink(melody, true), (note.bar * kBeatsPerBar + note.beat) * beat, note.beats * beat, MidiToHz(note.midi), 0.2);
  }
  // Ping-pong echo a dotted eighth later: first repeat left, then right.
  const std::size_t delay = FramesFor(beat * 0.75);
  Mono echoL(n, 0.0f), echoR(n, 0.0f);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + n - delay % n) % n;
      echoL[i] = 0.45f * melody[j] + 0.4f * echoR[j];
      echoR[i] = 0.4f * echoL[j];
    }
  }

  Mono bass(n, 0.0f), arp(n, 0.0f), shaker(n, 0.0f);
  Bass(bass, beat);
  Arp(arp, beat, rng);
  Shaker(shaker, beat, rng);

  const PanGains melPan = Pan(0.15), arpPan = Pan(-0.35), shakerPan = Pan(0.3);
  Mono sendL(n), sendR(n);
  for (std::size_t i = 0; i < n; ++i) {
    left[i] = padL[i] + 0.7f * bass[i] + melPan.left * melody[i] + 0.8f * echoL[i] + arpPan.left * arp[i] +
              shakerPan.left * shaker[i];
    right[i] = padR[i] + 0.7f * bass[i] + melPan.right * melody[i] + 0.8f * echoR[i] + arpPan.right * arp[i] +
               shakerPan.right * shaker[i];
    sendL[i] = 0.5f * padL[i] + 0.8f * melody[i] + 0.5f * echoL[i] + 0.6f * arp[i];
    sendR[i] = 0.5f * padR[i] + 0.8f * melody[i] + 0.5f * echoR[i] + 0.6f * arp[i];
  }
  Room roomL(0), roomR(23);
  Mono wetL, wetR;
  RunCircular(sendL, wetL, [&](std::size_t, float x) { return roomL.Process(x); });
  RunCircular(sendR, wetR, [&](std::size_t, float x) { return roomR.Process(x); });
  for (std::size_t i = 0; i < n; ++i) {
    left[i] += 0.5f * wetL[i];
    right[i] += 0.5f * wetR[i];
  }
  RemoveMean(left);
  RemoveMean(right);
}

}  // namespace soundgen::recipes
