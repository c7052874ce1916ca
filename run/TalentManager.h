#pragma once
// The talents: the account's owned talents, their draws for rebirth coins, their seals, and the
// run's talents with the first time each takes effect on the account. A talent has no behaviour
// of its own here: each feature asks CheckIfHaveTalent at its own site and applies the effect.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "config/rows/TalentSetting.h"
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace run {

class TalentManager : public core::CommonInstance<TalentManager>, public state::AccountHolder {
  friend class core::CommonInstance<TalentManager>;
  TalentManager() = default;

 public:
  // Rebirth coins of a talent's first seal.
  static constexpr int32_t unlockTuJianNeedLunHuiBi = 1000;
  // Draw prices by the number of draws made (the last one for every later draw).
  static constexpr std::array<int32_t, 8> chouLunHuiBiCostList = {100, 150, 250, 400, 500, 750, 1000, 1500};
  // The draw-size bag when refilled: slot i holds the draws of size i + 1 (40 in all).
  static constexpr std::array<int32_t, 5> kFullChouPool = {13, 18, 6, 2, 1};

  // Caches the account. An account that owns no talent gets every InitHave row that is not
  // Blocked, in table order; then the bag is refilled when empty.
  void Init() override;
  // The current run's choosedTalentList holds the id (false without a run).
  bool CheckIfHaveTalent(int32_t talentId) const;
  // The talent just changed a result: the first time on this account it is recorded in
  // functiondedTalentList and a run-log line names it.
  void OnTalentFunction(int32_t talentId);
  // functiondedTalentList holds the id.
  bool CheckIfFunctioned(int32_t talentId) const;

  // Refills the bag (13, 18, 6, 2, 1) when no slot is above 0.
  void InitTalentChouPool();
  // The price of the next draw: entry min(totalChouTalentNum, 7) of the price list.
  int32_t chouLunHuiBiCost() const;
  // Seal slots: one per owned talent won by draws (owned talents minus the InitHave rows that
  // are not Blocked), never below 0.
  int32_t maxLockTuJianNum() const;

  // An offer of `num` owned talents: a rarity of 1 to 4 drawn by weights 40, 30, 20, 10 among
  // the rarities that have an offerable talent (owned, not Blocked, not sealed), then a talent
  // of it; a picked talent leaves its bucket unless it is the bucket's last, which can come
  // again. Nothing offerable gives an empty list.
  std::vector<const cfg::TalentSetting*> RdmChooseTalent(int num) const;
  // The bond gift's talent: one pick as an offer makes it, among the offerable talents that the
  // run does not hold and that are not FunctionalOnlyStart; null when there is none.
  const cfg::TalentSetting* RdmBondTalent() const;

  // One paid draw. Refused with a float message, changing nothing, when every talent is owned
  // ("已抽到全部天赋") or the first coin slot holds less than the price ("轮回币不足"). Else takes
  // the price, counts the draw, takes a size from the bag (refilled once empty), wins that many
  // unowned talents (at most as many as are left) and adds them to the account, posts
  // ReceivedChouRes with the size and saves: the coins and the talents reach the file together.
  void OnChou();
  // Presents the talents of the last draw (at most num) on TalentChouResPanel, posts
  // OnChouTalent and saves.
  void SuccessfulChou(int num);
  // The ids of the talents won by the last draw, in the order won (what SuccessfulChou shows).
  const std::vector<int32_t>& LastChouTalents() const { return lastChou; }

  // Seals an owned talent, keeping it out of every offer. Already sealed: nothing. Refused
  // ("抽取更多天赋解锁封印位") when every seal slot is used, and ("轮回币不够") when a first seal's
  // 1000 coins are missing; a talent sealed before seals again for free. Posts LockTuJian, saves.
  void TryLockTuJian(int32_t talentId);
  // Lifts a seal for free (posts UnlockTuJian, saves); a talent not sealed: nothing.
  void TryUnlockTuJian(int32_t talentId);
  bool CheckIfTuJianLocked(int32_t talentId) const;
  // Sealed at some time (its next seal is free).
  bool CheckIfHistoryTuJianLocked(int32_t talentId) const;

  // The daily moon-card gift of talent 10004: item 20015 times the second number of its Param1
  // through the award panel, once a day.
  void OnGetDailyMoonCardAward();
  // The first top-up gift of talent 10040: the '$' entries of its Param1 (id|count) through one
  // award panel.
  void ShouChong();
  // Appends the rows' ids to the run's talents.
  void OnSetTalent(const std::vector<const cfg::TalentSetting*>& talents);

 private:
  // An offer among the offerable talents that also fit.
  std::vector<const cfg::TalentSetting*> Offer(int num,
                                               const std::function<bool(const cfg::TalentSetting&)>& fits) const;
  // The rows a draw can still win: not Blocked and not owned, in table order.
  std::vector<const cfg::TalentSetting*> UnownedTalents() const;
  bool Owns(int32_t talentId) const;

  std::vector<int32_t> lastChou;
};

}  // namespace run
