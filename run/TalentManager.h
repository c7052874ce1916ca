#pragma once
// The run's talents: whether the run holds one, and the first time a talent takes effect on
// this account.
#include <cstdint>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace run {

class TalentManager : public core::CommonInstance<TalentManager>, public state::AccountHolder {
  friend class core::CommonInstance<TalentManager>;
  TalentManager() = default;

 public:
  void Init() override;
  // The current run's choosedTalentList holds the id (false without a run).
  bool CheckIfHaveTalent(int32_t talentId) const;
  // The talent just changed a result: the first time on this account it is recorded in
  // functiondedTalentList and a run-log line names it.
  void OnTalentFunction(int32_t talentId);
  // functiondedTalentList holds the id.
  bool CheckIfFunctioned(int32_t talentId) const;
};

}  // namespace run
