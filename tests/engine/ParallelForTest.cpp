#include "engine/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace engine {

TEST(ParallelForTest, RunsEveryIndexOnceWhateverTheThreads) {
  for (std::size_t count : {0u, 1u, 7u, 500u}) {
    for (int threads : {0, 1, 3, 16}) {
      std::vector<std::atomic<int>> runs(count);
      ParallelFor(count, threads, [&](std::size_t i) { runs[i]++; });
      for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << count << " " << threads << " " << i;
    }
  }
}

TEST(ParallelForTest, RethrowsAFailureAfterTheRestIsDone) {
  std::atomic<int> done{0};
  EXPECT_THROW(ParallelFor(100, 3,
                           [&](std::size_t i) {
                             if (i == 40) throw std::runtime_error("bad file");
                             done++;
                           }),
               std::runtime_error);
  EXPECT_EQ(done, 99);
}

}  // namespace engine
