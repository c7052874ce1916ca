/*
 * Turns 64-bit start values into uniform draws. The system and sequence sources differ only in
 * where the start comes from and share DrawFromStart; the scripted source bypasses it and checks
 * its listed values instead.
 */
#include "core/RandomSource.h"

#include <fmt/format.h>

#include <stdexcept>

namespace core {
namespace {

uint64_t splitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

int64_t DrawFromStart(uint64_t start, int64_t low, int64_t high) {
  if (high <= low) return low;
  // Unsigned subtraction gives the right width even where the signed difference would overflow.
  // For [-2, 3) the range is 5 and the threshold 2^64 % 5 = 1, so only r = 0 is redrawn.
  uint64_t range = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
  // Rejection keeps the draw unbiased: values below `threshold` would favour small results.
  uint64_t threshold = (0 - range) % range;
  uint64_t state = start;
  uint64_t r;
  do {
    r = splitMix64(state);
  } while (r < threshold);
  return static_cast<int64_t>(static_cast<uint64_t>(low) + r % range);
}

int64_t SystemRandomSource::Draw(int64_t low, int64_t high) {
  uint64_t start;
  {
    std::lock_guard lock(mutex_);
    start = (static_cast<uint64_t>(device_()) << 32) ^ static_cast<uint64_t>(device_());
  }
  return DrawFromStart(start, low, high);
}

// Advances state_ by exactly one step per draw; redraws use the local state.
int64_t SequenceRandomSource::Draw(int64_t low, int64_t high) { return DrawFromStart(splitMix64(state_), low, high); }

int64_t ScriptedRandomSource::Draw(int64_t low, int64_t high) {
  ++drawn_;
  if (values_.empty())
    throw std::logic_error(fmt::format("scripted random: draw {} in [{}, {}) has no value left", drawn_, low, high));
  int64_t v = values_.front();
  // Checked before the pop, so a rejected value stays in the list.
  if (v < low || v >= high)
    throw std::logic_error(fmt::format("scripted random: draw {} gave {}, outside [{}, {})", drawn_, v, low, high));
  values_.pop_front();
  return v;
}

}  // namespace core
