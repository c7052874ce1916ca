#pragma once
// The city map: moving between the places of the run, the travel-cost matrix (read once at
// Init), the place search and the world click. Inside a building the actions done there are
// counted; the danger check reads and clears the counts when the player leaves.
#include <cstdint>

#include "config/readers/TravelCostMatrix.h"
#include "core/CommonInstance.h"
#include "core/SceneType.h"
#include "state/AccountHolder.h"

namespace engine {
class GameObject;
}

namespace world {

class MapManager : public core::CommonInstance<MapManager>, public state::AccountHolder {
  friend class core::CommonInstance<MapManager>;
  MapManager() = default;

 public:
  // Caches the account and reads the matrix of the first TbPosCostXingDongLi row (a broken or
  // missing matrix is logged once; every cost is then 0).
  void Init() override;
  // Enters `to` (`from` is not read): refused with a message when the player escaped from it
  // today or the weather closed it, and then nothing changes. Otherwise the run log, talent
  // 10137 (once per place per day), the travel animation (1 s when the place's panel is pooled,
  // else 2 s) and the switch.
  void MoveToPos(core::SceneType from, core::SceneType to);
  // The travel cost between two places: 0 for the same one; doubled in weathers 4, 5, 6 and 11
  // (x1.5, truncated, with talent 10017). A place missing from the matrix costs 0 (logged once).
  int32_t FindPosDistance(core::SceneType a, core::SceneType b) const;
  int32_t MoveCostBaoFu(int32_t distance) const;
  // The place search: pays TbGlobal row 25 in action points, then after the main screen's wait
  // reveals the place's hidden chests (the first always, the next at 50, 25, ... percent).
  void OnSearchRes(core::SceneType scene);
  // The 2D object under a world click: an NPC's name goes to the developer log.
  void OnClickedMap(engine::GameObject* clicked);

  const cfg::readers::TravelCostMatrix& PosDistance() const { return posDistance; }

  // Searches, NPC uses and chest openings done inside a building; the place's encounter check
  // on leaving it reads and resets them.
  int32_t insideSearchResNum = 0;
  int32_t useInsideNPCNum = 0;
  int32_t insideOpenBoxNum = 0;

 private:
  cfg::readers::TravelCostMatrix posDistance;
  int32_t matrixRowId = 0;
};

}  // namespace world
