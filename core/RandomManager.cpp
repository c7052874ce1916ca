/*
 * Draws the game's random numbers from one replaceable source held in a function-local static. The
 * integer and float forms end in the same range check and draw, while a non-zero start value
 * bypasses the source.
 */
#include "core/RandomManager.h"
#include "core/InstanceRegistry.h"

#include "core/Rounding.h"

namespace core {
namespace {

std::shared_ptr<RandomSource>& slot() {
  static std::shared_ptr<RandomSource> s = [] {
    // The callback enters slot() again, so it must not run before this initialisation has
    // finished.
    InstanceRegistry::Add("RandomManager", [] { RandomManager::SetSource(nullptr); });
    return std::shared_ptr<RandomSource>(std::make_shared<SystemRandomSource>());
  }();
  return s;
}

}  // namespace

int RandomManager::Next(int a, int b) {
  if (a >= b) return a;
  return static_cast<int>(Source().Draw(a, b));
}

int RandomManager::Next(int a, int b, int startValue) {
  if (startValue == 0) return Next(a, b);
  if (a >= b) return a;
  return static_cast<int>(DrawFromStart(static_cast<uint64_t>(static_cast<int64_t>(startValue)), a, b));
}

float RandomManager::Next(float a, float b) {
  // Works in whole hundredths: 0.5 and 1.25 become 50 and 125, the draw gives 50 to 124, and the
  // result is 0.50 to 1.24.
  int low = Rounding::TruncToInt32(a * 100.0f);
  int high = Rounding::TruncToInt32(b * 100.0f);
  return static_cast<float>(Next(low, high)) / 100.0f;
}

void RandomManager::SetSource(std::shared_ptr<RandomSource> source) {
  slot() = source ? std::move(source) : std::make_shared<SystemRandomSource>();
}

RandomSource& RandomManager::Source() { return *slot(); }

ScopedRandomSource::ScopedRandomSource(std::shared_ptr<RandomSource> source) : previous_(slot()) {
  RandomManager::SetSource(std::move(source));
}

ScopedRandomSource::~ScopedRandomSource() { RandomManager::SetSource(std::move(previous_)); }

}  // namespace core
