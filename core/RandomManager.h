#pragma once
// Every random integer or float of the game logic. Each call is an independent draw from the
// current entropy source (SystemRandomSource unless one is installed); no generator state is shared
// between calls. Main thread only for installing a source.
#include "core/RandomSource.h"

#include <memory>

namespace core {

class RandomManager {
 public:
  RandomManager() = delete;

  // a <= r < b; a when a >= b (nothing is drawn then).
  static int Next(int a, int b);
  // As Next(a, b), but a non-zero startValue always gives the same number for the same bounds,
  // without touching the entropy source; 0 draws from the source.
  static int Next(int a, int b, int startValue);
  // Next(int(a * 100), int(b * 100)) / 100, each product truncated towards zero: two decimals,
  // in [a, b).
  static float Next(float a, float b);

  // Installs an entropy source; nullptr restores the system source.
  static void SetSource(std::shared_ptr<RandomSource> source);
  static RandomSource& Source();
};

// Installs a source for one scope (a test) and puts the previous one back.
class ScopedRandomSource {
 public:
  explicit ScopedRandomSource(std::shared_ptr<RandomSource> source);
  ~ScopedRandomSource();
  ScopedRandomSource(const ScopedRandomSource&) = delete;
  ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

 private:
  std::shared_ptr<RandomSource> previous_;
};

}  // namespace core
