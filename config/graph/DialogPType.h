#pragma once
// Speaker of a story-graph line.
#include <cstdint>

namespace cfg {

enum class DialogPType : std::int32_t {
  None = 0,
  NPC = 1,       // the graph's NPC
  Me = 2,        // the player
  PangBai = 3,   // narration
  OtherNPC = 4,  // the NPC named by otherNPCID
};

}  // namespace cfg
