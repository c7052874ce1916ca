#pragma once
// Kind of an NPC (field Type of NPCSetting).
#include <cstdint>

namespace cfg {

enum class NPCType : std::int32_t {
  None = 0,        // a service NPC or shop, handled by its id
  BaoXiang = 1,    // chest or trash can
  StoryNPC = 2,    // affection, short talks and long stories
  Restaurant = 3,  // food-delivery pick-up
  QiuYin = 4,      // earthworm dig spot
};

}  // namespace cfg
