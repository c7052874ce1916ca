#pragma once
// The city map and travel. For now only the counters of the actions done inside a building,
// which the encounter check of the place reads and resets.
#include <cstdint>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace world {

class MapManager : public core::CommonInstance<MapManager>, public state::AccountHolder {
  friend class core::CommonInstance<MapManager>;
  MapManager() = default;

 public:
  void Init() override;

  int32_t insideSearchResNum = 0;
  int32_t useInsideNPCNum = 0;
  int32_t insideOpenBoxNum = 0;
};

}  // namespace world
