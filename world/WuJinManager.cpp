/*
 * Holds the endless run's night choice for other code to set and read, draws the pray's property
 * and tells whether a boss night is on.
 */
#include "world/WuJinManager.h"

#include <array>

#include "config/enums/PropertyIdType.h"
#include "core/RandomManager.h"

namespace world {

void WuJinManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

int32_t WuJinManager::GenerateAddProId() const {
  using P = cfg::PropertyIdType;
  static constexpr std::array<P, 5> kCandidates = {P::Health, P::San, P::LiLiang, P::TiNeng, P::MinJie};
  return static_cast<int32_t>(kCandidates[core::RandomManager::Next(0, static_cast<int>(kCandidates.size()))]);
}

bool WuJinManager::IsBossDay(const state::SingleGameData* run) const {
  // The wuJin test matters because the choice is not tied to a run: a Boss left from an endless
  // run must not affect an ordinary one.
  return run && run->wuJin && wuJinNextDayChooseType == WuJinNextDayChooseType::Boss;
}

}  // namespace world
