#pragma once
// How a day ends. Only the action-point refill is told, and it ignores it.
#include <cstdint>

namespace state {

enum class EndDayType : int32_t { None = 0, Sleep = 1, Search = 2 };

}  // namespace state
