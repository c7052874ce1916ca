#pragma once
// Independent work spread over a few threads: fn(i) runs once for every i in [0, count), the
// calling thread taking its share, and the call returns when all are done. An exception from
// fn is rethrown on the calling thread (the first one; the others are dropped) after every
// thread has stopped.
#include <cstddef>
#include <functional>

namespace engine {

// Threads worth starting for work on this machine: one less than its cores, at most `cap`.
int SpareThreads(int cap);

void ParallelFor(std::size_t count, int threads, const std::function<void(std::size_t)>& fn);

}  // namespace engine
