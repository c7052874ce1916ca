/*
 * Adds gossip entries to the NPC record's list for tomorrow.
 */
#include "world/XianYanSuiYuManager.h"

#include <algorithm>

#include "config/enums/NPCIDType.h"
#include "world/NPCManager.h"

namespace world {

void XianYanSuiYuManager::InsertTomorrow(const std::string& entry) {
  auto npc = NPCManager::Instance().FindNPCData(static_cast<int32_t>(cfg::NPCIDType::DaMa));
  if (!npc) return;
  // A reference, so the push changes the record itself; an entry already waiting is not added
  // again.
  auto& queue = npc->readyToInsertTomorrowList;
  if (std::find(queue.begin(), queue.end(), state::Text(entry)) == queue.end()) queue.push_back(entry);
}

}  // namespace world
