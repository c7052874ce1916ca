#pragma once
// What the economy asks of the kitchen (CookManager). Neutral answer: no recipe is learned, and
// learning one is dropped.
#include <cstdint>

#include "state/SeamSlot.h"

namespace activities {

class CookSeam {
 public:
  virtual ~CookSeam() = default;
  virtual bool CheckIfSingleCaiPuUnlocked(int32_t /*caiPuId*/) const { return false; }
  // Adds the recipe to the learned ones and shows its notice.
  virtual void UnlockCaiPu(int32_t /*caiPuId*/) {}

  static CookSeam& Get() { return state::SeamSlot<CookSeam>::Get(); }
};

}  // namespace activities
