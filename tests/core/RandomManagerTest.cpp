/*
 * Checks RandomManager's integer and float draws, and the sources that can stand behind them. A
 * ScopedRandomSource redirects draws to a scripted or sequence source until it leaves scope, which
 * makes results exact or repeatable. Draws with a nonzero start value bypass the source
 * altogether.
 */
#include "core/RandomManager.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace core;

TEST(RandomManager, BoundsAreHalfOpen) {
  EXPECT_EQ(RandomManager::Next(5, 5), 5);
  EXPECT_EQ(RandomManager::Next(7, 3), 7);  // reversed bounds draw nothing
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int r = RandomManager::Next(-2, 3);
    ASSERT_GE(r, -2);
    ASSERT_LT(r, 3);
    seen.insert(r);
  }
  // The five values are -2 to 2, so the lower bound is reachable and 3 is not.
  EXPECT_EQ(seen.size(), 5u);
  // The widest range does not overflow.
  int wide = RandomManager::Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomManager, FloatFormHasTwoDecimals) {
  std::set<int> hundredths;
  for (int i = 0; i < 3000; ++i) {
    float r = RandomManager::Next(0.5f, 1.0f);
    ASSERT_GE(r, 0.5f);
    ASSERT_LT(r, 1.0f);
    // Rounding is needed because a float such as 0.57 times 100 may land just under 57, and a
    // plain cast would then give 56.
    int h = static_cast<int>(std::lround(r * 100.0f));
    ASSERT_FLOAT_EQ(r, h / 100.0f);
    hundredths.insert(h);
  }
  // The bounds become 50 and 100, leaving the hundredths 50 to 99.
  EXPECT_EQ(hundredths.size(), 50u);
  // The bounds pass through x100 truncated towards zero: 0.299 -> 29, -0.019 -> -1.
  auto s = std::make_shared<ScriptedRandomSource>(std::vector<int64_t>{29, -1});
  ScopedRandomSource guard(s);
  EXPECT_FLOAT_EQ(RandomManager::Next(0.299f, 0.5f), 0.29f);
  // The integer range is [-1, 0), so -1 is the one value that fits, giving -0.01.
  EXPECT_FLOAT_EQ(RandomManager::Next(-0.019f, 0.0f), -0.01f);
  EXPECT_EQ(RandomManager::Next(1.234f, 1.239f), 1.23f);  // both bounds are 123: no draw
}

TEST(RandomManager, FixedStartValueRepeatsWithoutTheSource) {
  // With an empty script, any draw that reached the source would throw.
  auto s = std::make_shared<ScriptedRandomSource>(std::vector<int64_t>{});
  ScopedRandomSource guard(s);
  const int a = RandomManager::Next(0, 1000000, 42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(RandomManager::Next(0, 1000000, 42), a);
  EXPECT_EQ(RandomManager::Next(0, 1000000, -42), RandomManager::Next(0, 1000000, -42));
  // Known values pin the generator, so a recorded start value replays the same way on every build.
  EXPECT_EQ(DrawFromStart(1, 0, 100), 65);
  EXPECT_EQ(DrawFromStart(2024, -50, 50), 11);
  EXPECT_EQ(DrawFromStart(0xFFFFFFFFFFFFFFFFull, 0, 1000000), 443936);
  SequenceRandomSource sequence(2024);
  std::vector<int64_t> firstDraws;
  for (int i = 0; i < 5; ++i) firstDraws.push_back(sequence.Draw(0, 1000));
  EXPECT_EQ(firstDraws, (std::vector<int64_t>{152, 450, 217, 740, 400}));
  EXPECT_EQ(s->Drawn(), 0u);
  // A start value of 0 draws from the source.
  EXPECT_THROW(RandomManager::Next(0, 10, 0), std::logic_error);
}

TEST(RandomManager, ScriptedSourceGivesValuesInOrderAndCatchesMisfits) {
  auto s = std::make_shared<ScriptedRandomSource>(std::vector<int64_t>{3, 0, 9});
  {
    ScopedRandomSource guard(s);
    EXPECT_EQ(RandomManager::Next(0, 10), 3);
    // A range with a single value still takes one from the script, unlike equal bounds, which draw
    // nothing.
    EXPECT_EQ(RandomManager::Next(0, 1), 0);
    EXPECT_THROW(RandomManager::Next(0, 9), std::logic_error);  // 9 is outside [0, 9)
    // The rejected 9 was not used up: it is still next and fits the wider range.
    EXPECT_EQ(RandomManager::Next(0, 10), 9);
    try {
      RandomManager::Next(0, 10);
      ADD_FAILURE() << "an empty script must throw";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find("no value left"), std::string::npos);
    }
  }
  // Out of scope the system source is back.
  int r = RandomManager::Next(0, 10);
  EXPECT_TRUE(r >= 0 && r < 10);
}

TEST(RandomManager, SequenceSourceReplaysARun) {
  auto run = [](uint64_t start) {
    // The source is created inside the run, so each call starts the sequence afresh and the guard
    // removes it on return.
    ScopedRandomSource guard(std::make_shared<SequenceRandomSource>(start));
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) out.push_back(static_cast<float>(RandomManager::Next(0, 1000)));
    // Float draws use the same source, so they continue the sequence after the 20 integers.
    for (int i = 0; i < 5; ++i) out.push_back(RandomManager::Next(0.0f, 10.0f));
    return out;
  };
  EXPECT_EQ(run(2024), run(2024));
  EXPECT_NE(run(2024), run(2025));
}

TEST(RandomManager, DrawsAreRoughlyUniform) {
  ScopedRandomSource guard(std::make_shared<SequenceRandomSource>(7));
  int counts[4] = {0, 0, 0, 0};
  for (int i = 0; i < 8000; ++i) ++counts[RandomManager::Next(0, 4)];
  // 8000 draws over 4 values average 2000 each, with a standard deviation of about 39, so 180 is a
  // wide margin; the fixed start value makes the counts the same on each run.
  for (int c : counts) EXPECT_NEAR(c, 2000, 180);
}

}  // namespace
