#pragma once
// The shipped tables and the large account of the save benchmark, entered as the game enters a
// run: the managers an in-run screen reads are initialised. An empty string on success, else why.
#include <string>

#include "LargeRun.h"
#include "child/AdoptionManager.h"
#include "config/DataTable.h"
#include "run/NewGuideManager.h"
#include "run/TalentManager.h"
#include "run/TaskManager.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "state/RecordManager.h"
#include "state/RoleManager.h"
#include "state/WeatherManager.h"
#include "tests/support/AssetsLoad.h"
#include "tests/support/ContentFiles.h"
#include "world/GameSceneManager.h"
#include "world/NPCManager.h"

namespace statebench {

inline std::string EnterShippedRun(state::Ptr<state::GameInfo>& account) {
  auto options = testsupport::AssetsLoadOptions(RUINCITY_ASSETS_DIR, testsupport::ContentCryptoSettings());
  if (auto error = cfg::DataTable::LoadTableData(options)) return error->ToString();
  account = state::testing::MakeSampleAccount(LargeRun());
  state::RoleManager::RelinkLoaded(*account);
  state::RoleManager::Instance().CurGameInfo = account;
  run::TalentManager::Instance().Init();
  run::TaskManager::Instance().Init();
  run::NewGuideManager::Instance().Init();
  world::GameSceneManager::Instance().Init();
  world::NPCManager::Instance().Init();
  state::ItemManager::Instance().Init();
  state::PropertyManager::Instance().Init();
  state::WeatherManager::Instance().Init();
  state::RecordManager::Instance().Init();
  child::AdoptionManager::Instance().Init();
  return {};
}

}  // namespace statebench
