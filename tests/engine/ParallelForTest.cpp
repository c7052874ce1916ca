/*
 * Runs a function over a range of indices on several threads and counts the runs of each index.
 * The cases cover ordinary use, a function that throws, and a process that may not start threads.
 * Counters are atomic because the function may run on several threads at once.
 */
#include "engine/ParallelFor.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/OrdinaryUser.h"

namespace engine {

TEST(ParallelForTest, RunsEveryIndexOnceWhateverTheThreads) {
  for (std::size_t count : {0u, 1u, 7u, 500u}) {
    // Includes zero threads and more threads than there are indices, such as 16 for 7.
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
                             // Index 40 throws before it is counted, so the other indices give 99,
                             // including those after it.
                             if (i == 40) throw std::runtime_error("bad file");
                             done++;
                           }),
               std::runtime_error);
  EXPECT_EQ(done, 99);
}

// Where no thread can be started, the calling thread does all the work.
TEST(ParallelForTest, WorksAloneWhenNoThreadCanStart) {
  // The thread limit does not bind a privileged user, so the body runs as an ordinary one. It
  // reports by text, where an empty string means success.
  EXPECT_EQ(testsupport::AsOrdinaryUser([] {
              const rlimit none{0, 0};
              if (::setrlimit(RLIMIT_NPROC, &none) != 0) return std::string("the limit cannot be set");
              std::vector<std::atomic<int>> runs(50);
              ParallelFor(runs.size(), 3, [&](std::size_t i) { runs[i]++; });
              for (std::size_t i = 0; i < runs.size(); ++i)
                if (runs[i] != 1) return "index " + std::to_string(i) + " ran " + std::to_string(runs[i]) + " times";
              return std::string();
            }),
            "");
}

}  // namespace engine
