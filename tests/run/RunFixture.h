#pragma once
// The economy's test world with what a run needs around it: talents, places, NPCs, endings,
// tasks, upgrades and the battle pass in the tables, every manager a run start calls, and a
// save file in the test's own folder (saves are counted and read back).
#include <string>
#include <utility>
#include <vector>

#include "../state/EconomyFixture.h"
#include "run/SingleGameManager.h"
#include "world/GameSceneManager.h"

namespace run::testing {

using state::Make;
using state::Ptr;

class RunTest : public state::testing::EconomyTest {
 protected:
  void SetUp() override;

  // The run's tables on top of the economy's; a test may replace files before Load().
  void RunTables();
  // Loads the tables, makes a fresh account with a run and starts every manager on it.
  void Load();
  // The managers again on the current account (after replacing it or its run); `run` follows.
  void InitRunManagers();

  // StartNewGame with these talents; `run` is then the new run.
  void Start(const std::vector<int32_t>& talents = {});
  // Adds rows to a table file.
  void AddRows(const std::string& file, const std::vector<std::string>& rows);
  // A talent row: rarity, Param1 and flags ("initHave", "blocked", "functionalOnlyStart").
  static std::string Talent(int id, int rarity, const std::string& param1 = "", std::vector<std::string> flags = {});

  // The coins and items held (all slots of the id).
  int64_t Held(int32_t itemId) const;
  // The run-log lines that hold the text.
  int RecordLines(const std::string& part) const;
  // Saves written since the start of the test, and the account the save file holds.
  int Saves() const;
  Ptr<state::GameInfo> Saved() const;
  // Clicks a button of the open hint on layer 4 ("Btn_Ok", "Btn_Cancel"); false when none.
  bool ClickHint(const std::string& button);
  // The text of the open two-button or one-button hint; "" when none is open.
  std::string HintText() const;
  world::GameSceneManager::SceneType Scene() const;

  SingleGameManager& sgm() { return SingleGameManager::Instance(); }
};

}  // namespace run::testing
