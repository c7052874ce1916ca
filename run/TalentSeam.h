#pragma once
// What the economy asks of the run's talents (TalentManager). Neutral answer: the run has no
// talent, and a reported effect is dropped. TalentManager installs itself through
// state::SeamSlot<run::TalentSeam>::Install at start-up.
#include <cstdint>

#include "state/SeamSlot.h"

namespace run {

class TalentSeam {
 public:
  virtual ~TalentSeam() = default;
  // The current run's choosedTalentList holds the id.
  virtual bool CheckIfHaveTalent(int32_t /*talentId*/) const { return false; }
  // The talent just changed a result (its first effect is recorded by the talent manager).
  virtual void OnTalentFunction(int32_t /*talentId*/) {}

  static TalentSeam& Get() { return state::SeamSlot<TalentSeam>::Get(); }
};

}  // namespace run
