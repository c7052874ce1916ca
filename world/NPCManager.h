#pragma once
// The run's NPCs: their records, presence, affection, services and bonds.
#include <cstdint>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"
#include "state/records/SavedEnums.h"

namespace world {

class NPCManager : public core::CommonInstance<NPCManager>, public state::AccountHolder {
  friend class core::CommonInstance<NPCManager>;
  NPCManager() = default;

 public:
  void Init() override;
  // The run holds the bond passive (npcBeiDongList).
  bool CheckIfHaveBeiDong(state::NPCHaoGanBeiDongType type) const;
  // Shows a due long NPC story, if any (the morning event of most days). Long stories are not
  // played yet: the call is logged.
  void CheckNPCLongStory();
  // The day's re-roll. So far: every NPC's uses of the day start again, and the temple is open
  // while its activity is listed; presence and the rest of the roll come with the NPCs.
  void OnStartNewDay();
  // The first npcList record of that row id; null when the run has none.
  state::Ptr<state::NPCData> FindNPCData(int32_t settingId) const;
};

}  // namespace world
