#pragma once
// The city map: moving between the places of the run. Inside a building the actions done there
// are counted; the danger check reads and clears the counts when the player leaves.
#include <cstdint>

#include "core/CommonInstance.h"
#include "core/SceneType.h"
#include "state/AccountHolder.h"
namespace world {

class MapManager : public core::CommonInstance<MapManager>, public state::AccountHolder {
  friend class core::CommonInstance<MapManager>;
  MapManager() = default;

 public:
  void Init() override;
  // Goes from one place to another (or enters the same place again, which closes the map). The
  // journey's costs and events are not built yet: the target scene is entered.
  void MoveToPos(core::SceneType from, core::SceneType to);

  // Searches, NPC uses and chest openings done inside a building; the place's encounter check
  // on leaving it reads and resets them.
  int32_t insideSearchResNum = 0;
  int32_t useInsideNPCNum = 0;
  int32_t insideOpenBoxNum = 0;
};

}  // namespace world
