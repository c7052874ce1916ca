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
#include "activities/CookSeam.h"
#include "activities/FarmSeam.h"
#include "child/AdoptionSeam.h"
#include "child/SonTalentSeam.h"
#include "child/StudySeam.h"
#include "core/EventCenter.h"
#include "core/RandomManager.h"
#include "run/TalentSeam.h"
#include "run/TaskSeam.h"
#include "run/UpgradeSeam.h"
#include "services/LimitADSeam.h"
#include "state/BuffManager.h"
#include "state/EconomyNotifier.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "state/RecordManager.h"
#include "state/ReputationManager.h"
#include "state/RoleManager.h"
#include "state/WeatherManager.h"
#include "world/NPCSeam.h"

namespace state::testing {

// Puts every seam of the economy back to its neutral answer.
void UninstallSeams();

// Everything the economy shows: toasts, float messages, award panels, sounds. Translation is
// the text itself unless the map names it.
class RecordingNotifier : public EconomyNotifier {
 public:
  void AddTongZhiCommon(const std::string& text) override { toasts.push_back(text); }
  void AddTongZhiConsume(const Ptr<ItemData>& item) override { itemToasts.emplace_back(item->settingId, item->num); }
  void OpenFloatWindow(const std::string& text) override { floats.push_back(text); }
  void OpenAwardPanel(const List<Ptr<ItemData>>& items) override {
    std::vector<std::pair<int32_t, int64_t>> shown;
    for (const auto& item : items) shown.emplace_back(item->settingId, item->num);
    awards.push_back(shown);
  }
  void PlayVoice(EconomySound) override { ++sounds; }
  std::string GetLanguageStr(std::string_view text) override {
    auto it = translations.find(std::string(text));
    return it != translations.end() ? it->second : std::string(text);
  }

  std::vector<std::string> toasts;
  std::vector<std::pair<int32_t, int64_t>> itemToasts;
  std::vector<std::string> floats;
  std::vector<std::vector<std::pair<int32_t, int64_t>>> awards;
  int sounds = 0;
  std::map<std::string, std::string> translations;
};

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

struct FakeSonTalents : child::SonTalentSeam {
  const cfg::SonTalentSetting* CheckIfHaveTalent(int32_t id) const override {
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : &it->second;
  }
  void Give(int32_t id, const std::string& param) {
    rows.erase(id);
    rows.emplace(id, MakeRow<cfg::SonTalentSetting>({{"id", std::to_string(id)}, {"param", "\"" + param + "\""}}));
  }
  std::map<int32_t, cfg::SonTalentSetting> rows;
};

struct FakeTalents : run::TalentSeam {
  bool CheckIfHaveTalent(int32_t id) const override { return owned.count(id) > 0; }
  void OnTalentFunction(int32_t id) override { functioned.push_back(id); }
  std::set<int32_t> owned;
  std::vector<int32_t> functioned;
};

struct FakeAdoption : child::AdoptionSeam {
  void AddHaoGan(int32_t num, bool noTongZhi) override { haoGan.emplace_back(num, noTongZhi); }
  int32_t MaxAteNum() const override { return maxAte; }
  std::vector<std::pair<int32_t, bool>> haoGan;
  int32_t maxAte = 1;
};

struct FakeStudy : child::StudySeam {
  void CheckIfUnlockStudy() override { ++unlockChecks; }
  void OnExam() override { ++exams; }
  int unlockChecks = 0;
  int exams = 0;
};

struct FakeNPCs : world::NPCSeam {
  bool CheckIfHaveBeiDong(NPCHaoGanBeiDongType type) const override { return passives.count(type) > 0; }
  void CheckNPCLongStory() override { ++longStoryChecks; }
  std::set<NPCHaoGanBeiDongType> passives;
  int longStoryChecks = 0;
};

struct FakeTasks : run::TaskSeam {
  void GetAchievement(cfg::TaskType type, const std::string& param) override { tasks.emplace_back(type, param); }
  void CountItemUse(int32_t itemId, int32_t units) override { uses.emplace_back(itemId, units); }
  std::vector<std::pair<cfg::TaskType, std::string>> tasks;
  std::vector<std::pair<int32_t, int32_t>> uses;
};

struct FakeUpgrades : run::UpgradeSeam {
  int64_t UseItemAdd(int32_t proId) const override {
    auto it = eatBonus.find(proId);
    return it == eatBonus.end() ? 0 : it->second;
  }
  std::map<int32_t, int64_t> eatBonus;
};

struct FakeCook : activities::CookSeam {
  bool CheckIfSingleCaiPuUnlocked(int32_t id) const override { return learned.count(id) > 0; }
  void UnlockCaiPu(int32_t id) override { learned.insert(id); }
  std::set<int32_t> learned;
};

struct FakeFarm : activities::FarmSeam {
  int32_t TotalShengZhangDu(const cfg::PlantSetting& plant) const override { return plant.Id * 10; }
};

struct FakeAds : services::LimitADSeam {
  bool HaveXingDongLiPerk() const override { return perk; }
  bool perk = false;
};

inline std::string Q(const std::string& text) { return "\"" + text + "\""; }

class EconomyTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The tables every test starts from; a test may add rows before Load().
  void StandardTables();
  void Load();
  // A fresh account with a run, and every manager initialised on it.
  void NewAccount();
  void InitManagers();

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

  cfg::test::TableFixture tables;
  std::shared_ptr<RecordingNotifier> notifier;
  std::shared_ptr<BoundedRandom> random;
  std::unique_ptr<core::ScopedRandomSource> randomScope;
  FakeSonTalents sonTalents;
  FakeTalents talents;
  FakeAdoption adoption;
  FakeStudy study;
  FakeNPCs npcs;
  FakeTasks tasks;
  FakeUpgrades upgrades;
  FakeCook cook;
  FakeFarm farm;
  FakeAds ads;
  Ptr<GameInfo> account;
  SingleGameData* run = nullptr;

  PropertyManager& pm() { return PropertyManager::Instance(); }
  ItemManager& im() { return ItemManager::Instance(); }
  BuffManager& bm() { return BuffManager::Instance(); }
  RecordManager& rm() { return RecordManager::Instance(); }
};

}  // namespace state::testing
