#pragma once
// The city map and travel. Inside a building the actions done there are counted; the danger
// check reads and clears the counts when the player leaves.
#include <cstdint>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace world {

class MapManager : public core::CommonInstance<MapManager>, public state::AccountHolder {
  friend class core::CommonInstance<MapManager>;
  MapManager() = default;

 public:
  // Searches, NPC services and chest openings done inside the current building.
  int32_t insideSearchResNum = 0;
  int32_t useInsideNPCNum = 0;
  int32_t insideOpenBoxNum = 0;

  void Init() override;
};

}  // namespace world
