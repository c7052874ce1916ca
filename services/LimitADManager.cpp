/*
 * Tells whether an ad perk is still to be earned or a daily ad award is waiting, by checking
 * config table rows against the stored preference keys and the account's ad counters. Both checks
 * scan until the first matching row and answer false while the tables are not available.
 */
#include "services/LimitADManager.h"

#include "config/ids/AdPerkIds.h"
#include "engine/Prefs.h"

#include <algorithm>

namespace services {

// The keys are the ad-perk table's effect keys.
static_assert(std::string_view(LimitADManager::limitAD_sellItemPrice) ==
              cfg::ids::AdPerkEffectKey(cfg::ADType::limitAD_sellItemPrice));
static_assert(std::string_view(LimitADManager::limitAD_buyItemPrice) ==
              cfg::ids::AdPerkEffectKey(cfg::ADType::limitAD_buyItemPrice));
static_assert(std::string_view(LimitADManager::limitAD_shengZhangDu) ==
              cfg::ids::AdPerkEffectKey(cfg::ADType::limitAD_shengZhangDu));
static_assert(std::string_view(LimitADManager::limitAD_xingDongLi) ==
              cfg::ids::AdPerkEffectKey(cfg::ADType::limitAD_xingDongLi));
// The member and the enumerator are spelled differently; what has to match is the key text, which
// this compares at compile time.
static_assert(std::string_view(LimitADManager::limitAD_graduatedReward) ==
              cfg::ids::AdPerkEffectKey(cfg::ADType::limitAD_graduateReward));

void LimitADManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

bool LimitADManager::HavePerk(std::string_view key) {
  const engine::Prefs* prefs = engine::Prefs::Current();
  return prefs && prefs->HasKey(key);
}

bool LimitADManager::CheckIfHaveLimitAD() const {
  if (!Tables()) return false;
  // Without preferences HavePerk is false for each key, so a table with at least one row then
  // counts as having a perk on offer.
  for (const auto* row : Tables()->TbLimitAD().DataList())
    if (!HavePerk(row->Key)) return true;
  return false;
}

bool LimitADManager::CheckIfHaveCanGetDailyAwardTask() const {
  if (!Tables() || !gameInfo) return false;
  for (const auto* row : Tables()->TbDailyADTask().DataList()) {
    const auto& taken = gameInfo->getAwardDailyADTaskIdList;
    // With a need of 3, a count of 2 fails and 3 passes; an award whose id is already in the taken
    // list is skipped.
    if (gameInfo->todayWatchADNum >= row->NeedADNum && std::find(taken.begin(), taken.end(), row->Id) == taken.end())
      return true;
  }
  return false;
}

}  // namespace services
