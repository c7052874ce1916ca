#pragma once
// Entropy sources behind RandomManager. The game uses SystemRandomSource; a SequenceRandomSource
// built from a fixed start value replays a whole run; tests script the exact values drawn with
// ScriptedRandomSource.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

namespace core {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // One independent draw in [low, high); callers guarantee low < high.
  virtual int64_t Draw(int64_t low, int64_t high) = 0;
};

// A draw in [low, high) from a fresh generator started from `start`: the same start and bounds
// always give the same number, on every platform.
int64_t DrawFromStart(uint64_t start, int64_t low, int64_t high);

// Every draw starts a fresh generator from operating-system entropy.
class SystemRandomSource final : public RandomSource {
 public:
  int64_t Draw(int64_t low, int64_t high) override;

 private:
  std::mutex mutex_;
  std::random_device device_;
};

// Every draw starts a fresh generator from the next value of a fixed stream, so one start value
// reproduces the whole sequence of draws.
class SequenceRandomSource final : public RandomSource {
 public:
  explicit SequenceRandomSource(uint64_t startValue) : state_(startValue) {}
  int64_t Draw(int64_t low, int64_t high) override;

 private:
  uint64_t state_;
};

// Gives the listed values in call order. A value outside the asked range, or a draw after the list
// is used up, throws std::logic_error naming the draw: the script does not fit the code under test.
class ScriptedRandomSource final : public RandomSource {
 public:
  explicit ScriptedRandomSource(std::vector<int64_t> values) : values_(values.begin(), values.end()) {}
  int64_t Draw(int64_t low, int64_t high) override;
  size_t Remaining() const { return values_.size(); }
  size_t Drawn() const { return drawn_; }

 private:
  std::deque<int64_t> values_;
  size_t drawn_ = 0;
};

}  // namespace core
