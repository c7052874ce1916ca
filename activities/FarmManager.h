#pragma once
// The farm: plots and crops.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace activities {

class FarmManager : public core::CommonInstance<FarmManager>, public state::AccountHolder {
  friend class core::CommonInstance<FarmManager>;
  FarmManager() = default;

 public:
  // What a watered crop grows at the day end.
  int32_t jiaoShuiAddShengZhangDu = 10;

  void Init() override;
  // When the run has no plots: 15 new plots, the first N unlocked (N = the first entry of the
  // farm-plot constant).
  void CheckIfInitFarm();
  // The crop grows by num, capped at its total growth; posts AddShengZhangDu with the crop.
  void OnAddShengZhangDu(const state::Ptr<state::Plant>& plant, int32_t num);
  // The three phase lengths in effect for a crop row's ZhouQi: each base value a becomes 3a
  // rounded half to even, then divided by 1.5 and rounded again while the growth perk
  // ("limitAD_shengZhangDu") is held. An unreadable cell gives no phases (logged once).
  static std::vector<int32_t> ZhouQi(std::string_view baseZhouQi, int32_t rowId = 0);
};

}  // namespace activities
