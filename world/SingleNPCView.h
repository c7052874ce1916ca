#pragma once
// The figure of one NPC in a walkable scene. Its trigger area posts OnTriggerNPC and OnLeaveNPC
// with [this view] as the player's figure enters and leaves it; the main in-run screen keeps one
// button per view the figure stands in. The figure itself (drawing, clicks) comes with the walkable
// scenes.
#include "state/records/NPCData.h"
#include "ui/SingleViewBase.h"

namespace world {

class SingleNPCView : public ui::SingleViewBase {
 public:
  state::Ptr<state::NPCData> npcData;
};

}  // namespace world
