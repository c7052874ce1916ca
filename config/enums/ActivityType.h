#pragma once
// Kind of a city activity (field Type of ActivitySetting).
#include <cstdint>

namespace cfg {

enum class ActivityType : std::int32_t {
  None = 0,
  Match = 1,
};

}  // namespace cfg
