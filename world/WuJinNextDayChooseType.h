#pragma once
// The night choice of an endless run.
#include <cstdint>

namespace world {

enum class WuJinNextDayChooseType : int32_t {
  None = 0,
  Home = 1,
  Map = 2,
  AddPro = 3,
  Boss = 4,
};

}  // namespace world
