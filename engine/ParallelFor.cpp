/*
 * Shares a range of indices among helper threads and the caller through one atomic counter, so a
 * thread with quick items simply takes more of them.
 */
#include "engine/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

int SpareThreads(int cap) {
  // hardware_concurrency may return 0 when unknown; the resulting -1 is clamped to 0. Eight cores
  // with a cap of 4 give 4.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, std::max(cap, 0));
}

void ParallelFor(std::size_t count, int threads, const std::function<void(std::size_t)>& fn) {
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        fn(i);
      } catch (...) {
        std::lock_guard lock(failureMutex);
        // Only the failing item is abandoned; the remaining indices still run.
        if (!failure) failure = std::current_exception();
      }
    }
  };
  // The caller works too, so `count - 1` helpers are enough; the test for 0 keeps the unsigned
  // subtraction from wrapping.
  const std::size_t helpers =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 0)), count > 0 ? count - 1 : 0);
  std::vector<std::thread> pool;
  pool.reserve(helpers);
  try {
    for (std::size_t t = 0; t < helpers; ++t) pool.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: those started and this one share the work.
  }
  work();
  for (std::thread& t : pool) t.join();
  // Read without the lock, which is sound only after the joins.
  if (failure) std::rethrow_exception(failure);
}

}  // namespace engine
