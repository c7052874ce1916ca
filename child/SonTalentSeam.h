#pragma once
// What the economy asks of the adopted child's talents (SonTalentManager). Neutral answer: no
// child talent (as with no child adopted).
#include <cstdint>

#include "config/rows/SonTalentSetting.h"
#include "state/SeamSlot.h"

namespace child {

class SonTalentSeam {
 public:
  virtual ~SonTalentSeam() = default;
  // The talent's row while the adopted child has it (ids are TbSonTalent ids); null otherwise.
  virtual const cfg::SonTalentSetting* CheckIfHaveTalent(int32_t /*sonTalentId*/) const { return nullptr; }

  static SonTalentSeam& Get() { return state::SeamSlot<SonTalentSeam>::Get(); }
};

}  // namespace child
