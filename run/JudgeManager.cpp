/*
 * Looks up ending texts in TbResult, records reached endings in the account's gameInfo, and picks
 * a winning ending from lists ordered by priority.
 */
#include "run/JudgeManager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/RandomManager.h"
#include "run/ResultSatisfyData.h"

namespace run {

namespace {
const cfg::ResultSetting* ResultRow(state::ResultType type) {
  const auto* tables = state::AccountHolder::Tables();
  // Null both when there are no tables and when the type has no row; ResLabel and ResContent turn
  // either into an empty string.
  return tables ? tables->TbResult().GetOrDefault(static_cast<int32_t>(type)) : nullptr;
}
}  // namespace

void JudgeManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

std::string JudgeManager::ResLabel(state::ResultType type) const {
  const auto* row = ResultRow(type);
  return row ? row->Name : std::string();
}

std::string JudgeManager::ResContent(state::ResultType type) const {
  const auto* row = ResultRow(type);
  return row ? row->Des : std::string();
}

std::array<std::string, 2> JudgeManager::JudgeStr(state::ResultType type) const {
  return {ResLabel(type), ResContent(type)};
}

void JudgeManager::TriggerResult(state::ResultType type) {
  if (!gameInfo) return;
  auto& reached = gameInfo->triggeredNPCResList;
  // Searching before the append means a repeated ending is neither listed twice nor moved from its
  // first place.
  if (std::find(reached.begin(), reached.end(), type) == reached.end()) reached.push_back(type);
}

state::ResultType JudgeManager::WinResultType() const {
  std::map<int, std::vector<ResultSatisfyData>> byPriority{{1, {}}, {2, {}}, {3, {}}};
  for (auto& entry : byPriority) {
    auto& list = entry.second;
    for (auto& candidate : list) candidate.CheckIfSatisfied();
    // All three lists are built empty above, so each is skipped here, no random number is drawn
    // and None is returned.
    if (list.empty()) continue;
    return list[static_cast<std::size_t>(core::RandomManager::Next(0, static_cast<int>(list.size())))].type;
  }
  return state::ResultType::None;
}

}  // namespace run
