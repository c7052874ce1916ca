#pragma once
// Rendered sound in floating point, before it is written as 16-bit PCM.
#include <cstddef>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

struct Audio {
  int channels = 1;
  std::vector<float> samples;  // interleaved, full scale is +-1

  std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// Frames in `seconds` of sound at the sample rate, rounded to the nearest frame.
std::size_t FramesFor(double seconds);

}  // namespace soundgen
