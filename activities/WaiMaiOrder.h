#pragma once
// One food-delivery order of the day's job: the restaurant that cooks it, the customer who
// waits for it, and how far it has come (accepted, picked up).
#include "state/records/NPCData.h"
#include "state/records/RecordTypes.h"

namespace activities {

struct WaiMaiOrder {
  bool haveChoosed = false;                  // accepted by the player
  bool yiQuCan = false;                      // the meal is picked up
  state::Ptr<state::NPCData> jieDanNPC;      // the restaurant
  state::Ptr<state::NPCData> needWaiMaiNPC;  // the customer
};

}  // namespace activities
