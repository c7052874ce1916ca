/*
 * Creates the run's small-game record at the run start and clears its daily top-up count at the
 * day end.
 */
#include "activities/SmallGameManager.h"

#include "engine/Log.h"

namespace activities {

void SmallGameManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void SmallGameManager::StartNewGame() {
  state::SingleGameData* run = Run();
  if (!run) {
    engine::log::Error("SmallGameManager.StartNewGame: there is no run");
    return;
  }
  auto data = state::Make<state::AllSmallGameData>();
  if (Tables()) {
    const auto& levels = Tables()->TbSmallGameLevel().DataList();
    // The levels are taken in table order, so the first row sets the starting power; an empty
    // table leaves the record's default.
    if (!levels.empty()) data->curZhanLi = levels.front()->ZhanLiNeed;
    for (const auto* row : levels) {
      auto level = state::Make<state::SmallGameLevelData>();
      level->levelId = row->Id;
      level->setting.Set(*row);
      data->levelList.push_back(level);
    }
  }
  for (int32_t price : {6, 36, 64, 128, 328, 648}) {
    auto tier = state::Make<state::SingleChongZhiData>();
    tier->price = price;
    data->chongZhiList.push_back(tier);
  }
  data->chouJiangData = state::Make<state::ChouJiangData>();
  // Attached only once it is filled, and it replaces any record the run had, along with its
  // progress.
  run->smallGameData = data;
}

void SmallGameManager::OnNewDayStart() {
  state::SingleGameData* run = Run();
  // Before StartNewGame has made the record there is no count to clear, so the call does nothing.
  if (!run || !run->smallGameData) return;
  engine::log::Debug("SmallGameManager.OnNewDayStart: the small games' daily reward is not made yet");
  run->smallGameData->todayChongZhiNum = 0;
}

}  // namespace activities
