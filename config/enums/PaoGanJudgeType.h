#pragma once
// Judgement of a fishing cast, from the fill of the cast bar when the player presses.
#include <cstdint>

namespace cfg {

enum class PaoGanJudgeType : std::int32_t {
  Common = 1,     // below 50 percent
  Good = 2,       // below 90 percent
  Perfect = 3,    // below 100 percent
  Excellent = 4,  // a full bar
};

}  // namespace cfg
