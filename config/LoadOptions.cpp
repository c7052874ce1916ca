/*
 * Turns the workers setting into a thread count; an unknown core count (0) gives no workers.
 */
#include "config/LoadOptions.h"

#include <algorithm>
#include <thread>

namespace cfg {

int LoadOptions::Workers() const {
  if (workers >= 0) return std::min(workers, kMaxWorkers);
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, kMaxWorkers);
}

}  // namespace cfg
