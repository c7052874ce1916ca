/*
 * Applies signed changes to the run's reputation: both public methods go through Change, which
 * stores the sum, then shows the notice, then posts the event, so listeners already read the new
 * value.
 */
#include "state/ReputationManager.h"

#include "core/EventCenter.h"
#include "core/LanguageUtil.h"
#include "engine/Log.h"
#include "ui/PanelManager.h"

namespace state {

void ReputationManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void ReputationManager::Change(int32_t delta, const char* sign, int32_t num) {
  if (!gameInfo || !gameInfo->singleGameData) {
    engine::log::Error("reputation change {}{} without a run", sign, num);
    return;
  }
  auto& run = *gameInfo->singleGameData;
  // DeReputation(5) arrives as delta -5 with num 5, so the notice gets its sign from the text. The
  // addition runs in 64 bits.
  run.reputation = static_cast<int32_t>(static_cast<int64_t>(run.reputation) + delta);
  ui::PanelManager::Instance().AddTongZhiText(core::LanguageUtil::GetLanguageStr("名声") + sign + std::to_string(num));
  core::EventCenter::Broadcast(core::TheEventType::AddReputation);
}

void ReputationManager::AddReputation(int32_t num) { Change(num, "+", num); }

void ReputationManager::DeReputation(int32_t num) { Change(-num, "-", num); }

}  // namespace state
