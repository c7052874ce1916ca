#pragma once
// What the economy asks of the run's NPCs (NPCManager). Neutral answer: no bond passive is held
// and no long story is due.
#include "state/SavedEnums.h"
#include "state/SeamSlot.h"

namespace world {

class NPCSeam {
 public:
  virtual ~NPCSeam() = default;
  // The run holds the bond passive.
  virtual bool CheckIfHaveBeiDong(state::NPCHaoGanBeiDongType /*type*/) const { return false; }
  // Shows a due long NPC story, if any (the morning event of most days).
  virtual void CheckNPCLongStory() {}

  static NPCSeam& Get() { return state::SeamSlot<NPCSeam>::Get(); }
};

}  // namespace world
