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
  // The first npcList record of that row id; null when the run has none.
  state::Ptr<state::NPCData> FindNPCData(int32_t settingId) const;
  // The daily re-roll of every record in npcList order: today's uses back to 0, the scheduled
  // departures, presence by ShowRate (Abandon hides), the gossip lines of NPC 10026, the cat's
  // and the temple's opening, remainDay down by 1, and the chests' refill countdown.
  void OnStartNewDay();
  // The NPC of that id is shown again (hide = false) and OnShowNPC is posted with its record.
  void AppearNPC(int32_t settingId);
  // Ends the run on a result that FinishGame marks (passed unless its ResLevel is Bad); any
  // other result, or one without a TbResult row, changes nothing.
  void OnNPCResult(const state::Ptr<state::NPCData>& npc, state::ResultType result);
};

}  // namespace world
