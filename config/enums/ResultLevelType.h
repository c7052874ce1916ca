#pragma once
// Level of a run ending (field ResLevel of ResultSetting).
#include <cstdint>

namespace cfg {

enum class ResultLevelType : std::int32_t {
  None = 0,
  True = 1,
  Happy = 2,
  Bad = 3,
};

}  // namespace cfg
