#pragma once
// How a run ended, handed from SingleGameManager.OnResult to the judging panel and on to the
// result panel as their one argument: the ending, whether the run passed, and the rebirth-coin
// award (item 50001, already in the knapsack; its count may be 0).
#include "state/records/ItemData.h"
#include "state/records/SavedEnums.h"

namespace run {

struct RunEnd {
  state::ResultType type = state::ResultType::None;
  bool passed = false;
  state::Ptr<state::ItemData> award;
};

}  // namespace run
