/*
 * Implements the synthesiser's parts. The voices turn seconds into frames, compute an enveloped
 * sample per frame and add it to a Sink, so voices mix by summing and can be called in any order
 * as far as the mix goes. Oscillators accumulate phase instead of computing it from time, which
 * keeps gliding tones free of jumps. Noise and plucks draw from the caller's Rng, so they advance
 * its sequence. The finishing functions change a whole buffer in place.
 */
#include "tools/soundgen/Dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

std::size_t FramesFor(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kSampleRate)); }

// Divides by a0 once, so Process needs no division. The filter's memory is left alone, which lets
// a sweep retune it while it runs.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

namespace {
// The upper limit is 19845 Hz, safely below half the sample rate, where the filter formulas break
// down.
double ClampFreq(double f) { return std::clamp(f, 10.0, kSampleRate * 0.45); }
}  // namespace

void Biquad::Lowpass(double freq, double q) {
  const double w = 2 * kPi * ClampFreq(freq) / kSampleRate;
  const double c = std::cos(w), alpha = std::sin(w) / (2 * q);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::Highpass(double freq, double q) {
  const double w = 2 * kPi * ClampFreq(freq) / kSampleRate;
  const double c = std::cos(w), alpha = std::sin(w) / (2 * q);
  Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::Bandpass(double freq, double q) {
  const double w = 2 * kPi * ClampFreq(freq) / kSampleRate;
  const double c = std::cos(w), alpha = std::sin(w) / (2 * q);
  Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// The parts multiply, so a short voice may be in attack and release at once. With decay 0.05, the
// decay factor at t = 0.05 is about 0.37.
double Envelope::At(double t, double length) const {
  if (t < 0 || t > length) return 0;
  double g = 1;
  if (attack > 0 && t < attack) g *= 0.5 * (1 - std::cos(kPi * t / attack));
  if (decay > 0) g *= std::exp(-t / decay);
  const double left = length - t;
  if (release > 0 && left < release) g *= 0.5 * (1 - std::cos(kPi * left / release));
  return g;
}

namespace {

// Frequency of a tone `t` seconds after its start.
double FreqAt(const Tone& tone, double t) {
  double f = tone.freq;
  if (tone.freqEnd > 0 && tone.freqEnd != tone.freq) {
    const double span = tone.glide > 0 ? tone.glide : tone.length;
    // Capped at 1, so the pitch stays on its target once the glide is over.
    const double k = std::min(t / span, 1.0);
    // Glides by equal ratios, as pitch is heard: from 440 to 880 Hz the halfway point is about 622
    // Hz, not 660.
    f = tone.freq * std::pow(tone.freqEnd / tone.freq, k);
  }
  if (tone.vibratoDepth > 0) f *= 1 + tone.vibratoDepth * std::sin(2 * kPi * tone.vibratoRate * t);
  return f;
}

}  // namespace

void AddSine(Sink out, const Tone& tone) { AddPartials(out, tone, {Partial{}}); }

// Each partial has its own phase in cycles, advanced by its current frequency. Using sin of
// frequency times time would bend the pitch wrongly during a glide or vibrato.
void AddPartials(Sink out, const Tone& tone, const std::vector<Partial>& partials) {
  const std::size_t first = FramesFor(tone.start);
  const std::size_t count = FramesFor(tone.length);
  std::vector<double> phase(partials.size(), 0.0);
  const double dt = 1.0 / kSampleRate;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = i * dt;
    const double f = FreqAt(tone, t);
    double sum = 0;
    for (std::size_t p = 0; p < partials.size(); ++p) {
      const Partial& pa = partials[p];
      const double pf = f * pa.ratio + pa.detune;
      if (pf >= kSampleRate * 0.45) continue;  // keep clear of aliasing
      Envelope env = tone.env;
      // Only the decay differs between partials; a decay of 0 stays 0, so such a tone holds in
      // every partial.
      env.decay *= pa.decayScale;
      sum += pa.amp * env.At(t, tone.length) * std::sin(2 * kPi * phase[p]);
      phase[p] += pf * dt;
      phase[p] -= std::floor(phase[p]);
    }
    out.Add(first + i, static_cast<float>(tone.amp * sum));
  }
}

// Draws one random value per frame, so changing a noise's length shifts the random values that
// later voices get.
void AddNoise(Sink out, const Noise& noise, Rng& rng) {
  const std::size_t first = FramesFor(noise.start);
  const std::size_t count = FramesFor(noise.length);
  Biquad filter;
  const auto tune = [&](double f) {
    switch (noise.filter) {
      case FilterKind::Low: filter.Lowpass(f, noise.q); break;
      case FilterKind::High: filter.Highpass(f, noise.q); break;
      case FilterKind::Band: filter.Bandpass(f, noise.q); break;
    }
  };
  tune(noise.freq);
  const bool sweep = noise.freqEnd > 0 && noise.freqEnd != noise.freq;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Retuning costs trigonometry, so a sweep moves in steps of 16 frames, about 0.36 ms.
    if (sweep && i % 16 == 0) {
      tune(noise.freq * std::pow(noise.freqEnd / noise.freq, t / noise.length));
    }
    const float x = filter.Process(static_cast<float>(rng.Bipolar()));
    out.Add(first + i, static_cast<float>(noise.amp * noise.env.At(t, noise.length) * x));
  }
}

// A delay line of one period is read and rewritten in a circle. freq must lie above 0 and not
// above the sample rate, so that the line has at least one slot.
void AddPluck(Sink out, double start, double length, double freq, double amp, double brightness, Rng& rng) {
  const double period = kSampleRate / freq;
  const std::size_t n = static_cast<std::size_t>(period);
  const double frac = period - n;  // first-order allpass tunes the fractional part
  // At 440 Hz the period is 100.23 frames: the line holds 100, and the allpass with ap of about
  // 0.63 supplies the remaining 0.23.
  const double ap = (1 - frac) / (1 + frac);
  std::vector<double> line(n);
  double smooth = 0;
  for (double& v : line) {
    smooth += brightness * (rng.Bipolar() - smooth);
    v = smooth;
  }
  double mean = 0;
  for (double v : line) mean += v;
  mean /= static_cast<double>(n);
  // An offset would circulate with hardly any loss, as the averaging below does not damp it.
  for (double& v : line) v -= mean;
  const std::size_t first = FramesFor(start);
  const std::size_t count = FramesFor(length);
  Envelope env{0.002, 0, std::min(0.05, length / 4)};
  std::size_t pos = 0;
  double prev = 0, apIn = 0, apOut = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double cur = line[pos];
    // Averaging neighbours dulls high harmonics faster than low ones, and 0.996 makes the whole
    // string die away.
    const double avg = 0.5 * (cur + prev) * 0.996;
    prev = cur;
    const double tuned = ap * avg + apIn - ap * apOut;
    apIn = avg;
    apOut = tuned;
    line[pos] = tuned;
    pos = (pos + 1) % n;
    const double t = static_cast<double>(i) / kSampleRate;
    out.Add(first + i, static_cast<float>(amp * env.At(t, length) * cur));
  }
}

// Needs at least one harmonic, since the table is divided by its peak.
WaveTable WaveTable::Saw(int harmonics) {
  WaveTable w;
  constexpr int kSize = 4096;
  w.table_.resize(kSize + 1);
  double peak = 0;
  std::vector<double> v(kSize);
  for (int i = 0; i < kSize; ++i) {
    double s = 0;
    for (int h = 1; h <= harmonics; ++h) s += std::sin(2 * kPi * h * i / kSize) / h;
    v[i] = s;
    peak = std::max(peak, std::abs(s));
  }
  for (int i = 0; i < kSize; ++i) w.table_[i] = static_cast<float>(v[i] / peak);
  // A copy of the first value lets At read table_[i + 1] in the last interval without a wrap test.
  w.table_[kSize] = w.table_[0];
  return w;
}

// Takes phases outside 0..1 as well: -0.25 becomes 0.75, which is position 3072 of 4096.
float WaveTable::At(double phase) const {
  const double size = static_cast<double>(table_.size() - 1);
  const double pos = (phase - std::floor(phase)) * size;
  const std::size_t i = static_cast<std::size_t>(pos);
  const float frac = static_cast<float>(pos - i);
  return table_[i] + frac * (table_[i + 1] - table_[i]);
}

void RemoveDc(Mono& x) {
  // One-pole high-pass at about 15 Hz.
  const double r = 1 - 2 * kPi * 15.0 / kSampleRate;
  double prevIn = 0, prevOut = 0;
  for (float& v : x) {
    const double y = v - prevIn + r * prevOut;
    prevIn = v;
    prevOut = y;
    v = static_cast<float>(y);
  }
}

// The first sample becomes zero. A fade longer than the buffer is cut to its size, and an empty
// buffer skips the loop and its division.
void FadeIn(Mono& x, double seconds) {
  const std::size_t n = std::min(x.size(), FramesFor(seconds));
  for (std::size_t i = 0; i < n; ++i) x[i] *= static_cast<float>(0.5 * (1 - std::cos(kPi * i / n)));
}

void FadeOut(Mono& x, double seconds) {
  const std::size_t n = std::min(x.size(), FramesFor(seconds));
  for (std::size_t i = 0; i < n; ++i) {
    // i counts back from the last sample, which ends at exactly zero.
    x[x.size() - 1 - i] *= static_cast<float>(0.5 * (1 - std::cos(kPi * i / n)));
  }
}

double Peak(const std::vector<float>& x) {
  double p = 0;
  for (float v : x) p = std::max(p, static_cast<double>(std::abs(v)));
  return p;
}

void NormalisePeak(std::vector<float>& x, double peakDb) {
  const double p = Peak(x);
  // Silence has no peak to scale by and is left as it is.
  if (p <= 0) return;
  // For -6 dB the target is about 0.501, so a peak of 2 gives a gain of about 0.25.
  const double g = std::pow(10.0, peakDb / 20.0) / p;
  for (float& v : x) v = static_cast<float>(v * g);
}

PanGains Pan(double position) {
  // Maps -1..+1 to a quarter circle: the centre gives 0.707 on both sides, and the squares always
  // add up to 1.
  const double a = (std::clamp(position, -1.0, 1.0) + 1) * kPi / 4;
  return {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
}

// Note 69 is 440 Hz and 12 notes make an octave; note 60 gives about 261.63 Hz.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

}  // namespace soundgen
