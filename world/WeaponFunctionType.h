#pragma once
// The follow-up effect that dealt a strike.
#include <cstdint>

namespace world {

enum class WeaponFunctionType : int32_t {
  None = 0,
  RuiQi = 1,     // execute: 999 damage
  DunQi = 2,     // splash: half damage to the others in melee range
  QiangXie = 3,  // pierce: 0.7 of the damage to the others at least as far
};

}  // namespace world
