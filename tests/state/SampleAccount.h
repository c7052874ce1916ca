#pragma once
// A fully populated account for tests and benchmarks: every record kind, shared
// records, maps, enumerations, 64-bit extremes and awkward floats.
#include "state/records/GameInfo.h"

namespace state::testing {

struct SampleSize {
  int npcs = 6;
  int items = 8;
  int places = 4;
  int letters = 3;  // per graduated child
  int graduates = 2;
  int activities = 3;
  int buildings = 2;
};

Ptr<GameInfo> MakeSampleAccount(const SampleSize& size = {});

}  // namespace state::testing
