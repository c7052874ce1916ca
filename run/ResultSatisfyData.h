#pragma once
// One candidate ending of a run for JudgeManager.WinResultType: its type and whether its
// conditions hold. No ending has conditions yet, so the check changes nothing.
#include "state/records/SavedEnums.h"

namespace run {

struct ResultSatisfyData {
  explicit ResultSatisfyData(state::ResultType theType) : type(theType) {}

  state::ResultType type = state::ResultType::None;
  bool satisfy = false;

  void CheckIfSatisfied() {}
};

}  // namespace run
