#pragma once
// What the economy asks of the farm (Plant.TotalShengZhangDu). Neutral answer: 0.
#include <cstdint>

#include "config/rows/PlantSetting.h"
#include "state/SeamSlot.h"

namespace activities {

class FarmSeam {
 public:
  virtual ~FarmSeam() = default;
  // The total growth a crop of this row needs (a seed's tooltip).
  virtual int32_t TotalShengZhangDu(const cfg::PlantSetting& /*plant*/) const { return 0; }

  static FarmSeam& Get() { return state::SeamSlot<FarmSeam>::Get(); }
};

}  // namespace activities
