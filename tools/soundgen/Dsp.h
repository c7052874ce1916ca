#pragma once
// Building blocks of the synthesiser: filters, enveloped tones and noise, and the finishing
// steps (DC removal, fades, normalising). Times are in seconds, frequencies in Hz.
#include <cstddef>
#include <vector>

#include "tools/soundgen/Audio.h"
#include "tools/soundgen/Rng.h"

namespace soundgen {

using Mono = std::vector<float>;

// Where voices are mixed. With `wrap` a voice running past the end continues at the start,
// which is how the music loop gets its seamless join.
struct Sink {
  Mono& buf;
  bool wrap = false;
  Sink(Mono& b, bool w = false) : buf(b), wrap(w) {}
  void Add(std::size_t i, float v) {
    if (i < buf.size()) {
      buf[i] += v;
    } else if (wrap && !buf.empty()) {
      buf[i % buf.size()] += v;
    }
  }
};

// Second-order filter after the RBJ cookbook. Band-pass has 0 dB gain at its centre.
class Biquad {
 public:
  void Lowpass(double freq, double q);
  void Highpass(double freq, double q);
  void Bandpass(double freq, double q);
  float Process(float x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
  }

 private:
  void Set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// Amplitude shape shared by tones and noise: raised-cosine attack, exponential decay
// (time constant; 0 holds the level) and a raised-cosine release over the last `release`
// seconds of `length`.
struct Envelope {
  double attack = 0.003;
  double decay = 0;
  double release = 0.01;
  double At(double t, double length) const;
};

struct Tone {
  double start = 0;
  double length = 0.5;
  double freq = 440;
  double freqEnd = 0;  // glide target; 0 keeps the pitch
  double glide = 0;    // glide time; 0 glides over the whole length
  double amp = 1;
  Envelope env;
  double vibratoRate = 0;
  double vibratoDepth = 0;  // fraction of the frequency
};

struct Partial {
  double ratio = 1;
  double amp = 1;
  double decayScale = 1;  // multiplies the tone's decay time
  double detune = 0;      // Hz added to this partial
};

// A sine, or a sum of partials at ratios of the tone's (gliding) frequency.
void AddSine(Sink out, const Tone& tone);
void AddPartials(Sink out, const Tone& tone, const std::vector<Partial>& partials);

enum class FilterKind { Low, High, Band };

struct Noise {
  double start = 0;
  double length = 0.1;
  double amp = 1;
  Envelope env;
  FilterKind filter = FilterKind::Band;
  double freq = 1000;
  double freqEnd = 0;  // sweep target over the length; 0 keeps the frequency
  double q = 0.707;
};

void AddNoise(Sink out, const Noise& noise, Rng& rng);

// Runs a filter with memory, `step(i, x)`, over a loop twice and keeps the second pass, so
// its state where the loop starts is the state it reaches at the loop's end.
template <typename Step>
void RunCircular(const Mono& in, Mono& out, Step&& step) {
  out.assign(in.size(), 0.0f);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < in.size(); ++i) {
      const float y = step(i, in[i]);
      if (pass == 1) out[i] = y;
    }
  }
}

// Plucked string (Karplus-Strong) with a noise burst filtered by `brightness` (0..1).
void AddPluck(Sink out, double start, double length, double freq, double amp, double brightness, Rng& rng);

// Band-limited single-cycle tables read with linear interpolation.
class WaveTable {
 public:
  // Sum of the first `harmonics` harmonics with amplitude 1/n (a soft sawtooth).
  static WaveTable Saw(int harmonics);
  float At(double phase) const;  // phase in cycles

 private:
  std::vector<float> table_;
};

// Finishing steps.
void RemoveDc(Mono& x);
void FadeIn(Mono& x, double seconds);
void FadeOut(Mono& x, double seconds);
double Peak(const std::vector<float>& x);
void NormalisePeak(std::vector<float>& x, double peakDb);

// Constant-power pan, -1 left to +1 right.
struct PanGains {
  float left;
  float right;
};
PanGains Pan(double position);

double MidiToHz(double note);

}  // namespace soundgen
