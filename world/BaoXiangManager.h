#pragma once
// Chests and trash cans: the draw of ten award entries from the chest NPC's rows of TbBaoXiang,
// the number of them the player may keep, and the giving of the kept ones. The result screen
// is BaoXiangResPanel.
//
//   BaoXiangManager::Instance().OnOpenBaoXiang(npcId, false, afterSearch);
#include <cstdint>
#include <functional>
#include <string>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"
#include "state/records/ItemData.h"

namespace world {

class BaoXiangManager : public core::CommonInstance<BaoXiangManager>, public state::AccountHolder {
  friend class core::CommonInstance<BaoXiangManager>;
  BaoXiangManager() = default;

 public:
  using Action = std::function<void()>;
  using AwardList = state::List<state::Ptr<state::ItemData>>;

  static constexpr int32_t kDrawCount = 10;
  static constexpr int32_t kBaseKeepCount = 5;

  // Dark (property 10003) each search adds while a child is adopted.
  int32_t baoXiangAddDark = 10;
  // Kept for the chest durability; nothing reads it.
  int32_t baseNaiJiuCost = 34;

  void Init() override;

  // Draws ten entries by weight from the chest's rows (talents 10032, 10012 and 10003, the
  // newbie run's double counts, San lost for each drawn 20011). A re-roll posts the list
  // (ReGenerateBaoXiangAward); a first draw opens the result screen with closeCallBack. A chest
  // without rows draws nothing: it is logged, nothing opens and closeCallBack runs at once.
  // Returns the drawn entries.
  AwardList OnOpenBaoXiang(int32_t npcId, bool reGenerate, Action closeCallBack);
  // Gives each entry with its notice (a kept 20011 costs San again), then the award sound.
  void GetBaoXiangAward(const AwardList& list);
  // Extra entries to keep from the permanent upgrade BaoXiangUltraAdd.
  int32_t BaoXiangUltraAdd() const;
  // How many of `entries` awards the player may keep: 5 (a high-grade chest: 2 or 3) plus the
  // upgrade, at most the number of entries.
  int32_t MaxFanNum(bool gaoJi, int32_t entries) const;
  // A diary line about a search.
  std::string RecordAfterFanBaoXiang(const AwardList& list) const;

 private:
  void LoseSanOf(const state::ItemData& entry) const;
};

}  // namespace world
