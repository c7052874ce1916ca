#pragma once
// The result of one strike.
#include "world/WeaponFunctionType.h"

namespace world {

struct DamageResData {
  bool crit = false;
  float damage = 0;
  WeaponFunctionType weaponFunctionType = WeaponFunctionType::None;
};

}  // namespace world
