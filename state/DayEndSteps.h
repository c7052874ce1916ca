#pragma once
// The day end: one ordered list of named steps, run in one call by GameTimeManager.RunDayEnd.
// The order is behaviour: later steps see what earlier ones did (the daily result screen opens
// between the return home and the clearing of the day's figures; the story key is read after
// the morning's story). Each step runs in its own error boundary: a step that throws is logged
// by name and the rest, the save included, still run.
#include <functional>
#include <string>
#include <vector>

#include "state/EndDayType.h"

namespace state {

struct DayEndStep {
  std::string name;
  std::function<void(EndDayType)> run;
};

std::vector<DayEndStep> DayEndSteps();

}  // namespace state
