#pragma once
// A small economy world for tests: loaded tables, an account with a run, fresh managers, a
// recording notifier, an event log, a bounded random script and fakes behind every seam.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../config/TableFixture.h"
#include "TestRows.h"
#include "config/enums/ActivityIdType.h"
#include "config/enums/UpgradeType.h"
#include "core/EventCenter.h"
#include "core/RandomManager.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "state/BuffManager.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "state/RecordManager.h"
#include "state/ReputationManager.h"
#include "state/RoleManager.h"
#include "state/WeatherManager.h"
#include "tests/engine/TestLog.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiWorld.h"

namespace core {
class AuditionManager;
}

namespace state::testing {

// Scripted draws by bounds: a draw in [low, high) takes the next value scripted for those
// bounds, else low. Every draw's bounds are kept.
class BoundedRandom : public core::RandomSource {
 public:
  int64_t Draw(int64_t low, int64_t high) override {
    asked.emplace_back(low, high);
    auto& queue = script[{low, high}];
    if (queue.empty()) return low;
    int64_t v = queue.front();
    queue.pop_front();
    return v;
  }
  void Push(int64_t low, int64_t high, std::vector<int64_t> values) {
    for (auto v : values) script[{low, high}].push_back(v);
  }
  int Asked(int64_t low, int64_t high) const {
    int n = 0;
    for (const auto& b : asked) n += b == std::pair{low, high};
    return n;
  }
  std::map<std::pair<int64_t, int64_t>, std::deque<int64_t>> script;
  std::vector<std::pair<int64_t, int64_t>> asked;
};

inline std::string Q(const std::string& text) { return "\"" + text + "\""; }

// The economy with the real game around it: the tables, the account, every manager, the panel
// manager on a headless screen (what the economy shows is read off the open panels), the sound
// recorder and the stored preferences. Other subsystems' effects are read from the records.
class EconomyTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What the economy has shown since the last ClearSeen, read off the open panels: the text
  // notices, the item notices (name and amount), the float messages, the award panels and the
  // award sounds.
  std::vector<std::string> Toasts() const;
  std::vector<std::pair<std::string, int64_t>> ItemToasts() const;
  std::vector<std::string> Floats() const;
  std::vector<std::vector<std::pair<int32_t, int64_t>>> Awards() const;
  int Sounds() const;
  // The effects played of a clip ("Audio/BuyItem", "Audio/GetMoney").
  int Played(const std::string& clip) const;
  // Shows texts in English, with these translations of their Chinese keys.
  void Translate(const std::string& cn, const std::string& en);

  // The run has the talents (choosedTalentList) and the bond passives (npcBeiDongList).
  void GiveTalents(std::initializer_list<int32_t> ids);
  void GiveBeiDong(std::initializer_list<NPCHaoGanBeiDongType> types);
  // The adopted child (adopted first when there is none) has the child talent with this Param:
  // its TbSonTalent row is added and the tables reloaded, the account re-linked.
  void GiveSonTalent(int32_t id, const std::string& param);
  // The account owns an upgrade of type UseItemUltraAddPro for the property, at level 1 with
  // this value (a TbUpgrade row is added).
  void GiveEatBonus(int32_t proId, int64_t value);
  // The account owns an upgrade of the type at level 1 with this value (a TbUpgrade row is added).
  void GiveUpgrade(cfg::UpgradeType type, int64_t value);
  // The run lists the city activity; its TbActivity row, with this Param1, is added and the
  // tables reloaded.
  void GiveActivity(cfg::ActivityIdType id, const std::string& param1);
  // The stored preference key of an ad perk.
  void GivePerk(const char* key);
  // The permanent task counter of a type, and the run's use count of an item.
  int32_t TaskCounter(cfg::TaskType type) const;
  int32_t ItemUses(int32_t itemId) const;

  // The tables every test starts from; a test may add rows before Load().
  void StandardTables();
  void Load();
  // A fresh account with a run, and every manager initialised on it.
  void NewAccount();
  void InitManagers();
  // The day end's world. Before Load: a Home scene row and the three shops (their NPC rows, a
  // few goods and shop rows). After Load: the shop NPCs join the run, the managers the day end
  // reaches are initialised and the save goes to the user folder.
  void DayEndTables();
  void InitDayEnd();

  // Base and current entries with these values (current = base, no refresh).
  void SetPro(int32_t id, int64_t num, int64_t limit);
  void Adopt();
  PropertyData& Cur(int32_t id);
  PropertyData& Base(int32_t id);

  // The kinds posted since the last Clear, in order.
  std::vector<core::TheEventType> events;
  // The slot count seen by GetItem / LoseItem listeners.
  std::vector<std::pair<core::TheEventType, int64_t>> itemEvents;
  int Count(core::TheEventType type) const;
  void ClearSeen();

  void ReloadTables();
  void AddUpgradeRow(int32_t id, cfg::UpgradeType type, int64_t value, int32_t key);

  cfg::test::TableFixture tables;
  std::map<int32_t, std::string> sonTalentRows;
  std::vector<std::string> extraUpgradeRows;
  std::shared_ptr<BoundedRandom> random;
  std::unique_ptr<core::ScopedRandomSource> randomScope;
  std::unique_ptr<uitest::UiWorld> world;
  testsupport::TempDir userDir{"ruincity-economy"};
  std::unique_ptr<engine::Storage> storage;
  std::unique_ptr<engine::Prefs> prefs;
  core::AuditionManager* audio = nullptr;
  // Debug lines too: the calls into subsystems not built yet are logged.
  enginetest::LogCapture log{engine::log::Level::Debug};
  std::map<std::string, std::string> translations;
  Ptr<GameInfo> account;
  SingleGameData* run = nullptr;

  PropertyManager& pm() { return PropertyManager::Instance(); }
  ItemManager& im() { return ItemManager::Instance(); }
  BuffManager& bm() { return BuffManager::Instance(); }
  RecordManager& rm() { return RecordManager::Instance(); }
};

}  // namespace state::testing
