#pragma once
// The action at a place that asks the location-danger check.
#include <cstdint>

namespace world {

enum class MapActionType : int32_t {
  None = 0,
  SouGua = 1,        // searching or using something at the place
  HitEnemy = 2,      // an attack in a fight
  OutMapInside = 3,  // leaving a building
  Others = 4,        // any other NPC service
};

}  // namespace world
