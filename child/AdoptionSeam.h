#pragma once
// What the economy asks of the adoption (AdoptionManager). Neutral answer: affection gains are
// dropped and one meal a day is allowed (no DaWeiWang talent).
#include <cstdint>

#include "state/SeamSlot.h"

namespace child {

class AdoptionSeam {
 public:
  virtual ~AdoptionSeam() = default;
  // Raises the child's affection experience; shows its own toast unless noTongZhi.
  virtual void AddHaoGan(int32_t /*num*/, bool /*noTongZhi*/) {}
  // Meals allowed per day.
  virtual int32_t MaxAteNum() const { return 1; }

  static AdoptionSeam& Get() { return state::SeamSlot<AdoptionSeam>::Get(); }
};

}  // namespace child
