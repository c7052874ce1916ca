#pragma once
// The large account of the state benchmarks: a long run with many records.
#include "SampleAccount.h"

namespace statebench {

inline state::testing::SampleSize LargeRun() {
  state::testing::SampleSize s;
  s.npcs = 300;
  s.items = 1500;
  s.places = 14;
  s.letters = 40;
  s.graduates = 20;
  s.activities = 40;
  s.buildings = 12;
  return s;
}

}  // namespace statebench
