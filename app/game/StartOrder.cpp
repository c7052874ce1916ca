#include "app/game/StartOrder.h"

#include "config/DataTable.h"
#include "engine/Storage.h"
#include "services/TapSDKManager.h"
#include "state/ArchiveManager.h"
#include "state/RoleManager.h"

namespace game {
namespace {

StartStep Step(std::string name, std::function<std::optional<std::string>()> run) {
  return {std::move(name), std::move(run)};
}
// A manager's Init that has no failure of its own to report.
template <class Fn>
StartStep Init(std::string name, Fn fn) {
  return {std::move(name), [fn]() -> std::optional<std::string> {
            fn();
            return std::nullopt;
          }};
}
StartStep Placeholder(std::string name) { return {std::move(name), nullptr}; }

std::optional<std::string> LoadTables(const StartContext& c) {
  cfg::LoadOptions options;
  engine::Storage* storage = c.storage;
  options.sources.readTable = [storage](const std::string& fileName) {
    return storage->ReadFile(cfg::TableFilePath(fileName));
  };
  options.sources.graphAssets = [storage]() {
    std::vector<cfg::AssetText> out;
    for (const std::string& path : storage->StreamingSource().List("Graphs")) {
      if (path.size() < 5 || path.compare(path.size() - 5, 5, ".json") != 0) continue;
      out.push_back({path, storage->ReadStreaming(path).value_or("")});
    }
    return out;
  };
  if (auto error = cfg::DataTable::LoadTableData(options)) return error->ToString();
  return std::nullopt;
}

}  // namespace

std::vector<StartStep> TableOKSteps(const StartContext& c) {
  return {
      Step("DataTable.LoadTableData", [c] { return LoadTables(c); }),
      Init("RoleManager.Init",
           [c] {
             auto& archive = state::ArchiveManager::Instance();
             archive.Configure(*c.storage, c.prefs, state::ArchiveSettings::FromShippedSettings([] { return int64_t{0}; }));
             archive.Init();
             state::RoleManager::Instance().Init(archive);
           }),
      Placeholder("SingleGameManager"),
      Placeholder("GameSceneManager"),
      Placeholder("ItemManager"),
      Placeholder("NPCManager"),
      Placeholder("ShopManager"),
      Placeholder("MapManager"),
      Placeholder("BuffManager"),
      Placeholder("PropertyManager"),
      Placeholder("TalentManager"),
      Placeholder("WeatherManager"),
      Placeholder("BaoXiangManager"),
      Placeholder("AchivementManager"),
      Placeholder("UpgradeManager"),
      Placeholder("DialogManager"),
      Placeholder("RecordManager"),
      Placeholder("JudgeManager"),
      Placeholder("GameTimeManager"),
      Placeholder("EndDayManager"),
      Placeholder("SmallGameManager"),
      Placeholder("NewGuideManager"),
      Placeholder("ResultManager"),
      Placeholder("BuildingManager"),
      Placeholder("BattleManager"),
      Placeholder("TaskManager"),
      Placeholder("AdoptionManager"),
      Placeholder("StudyManager"),
      Placeholder("ActivityManager"),
      Placeholder("ExamManager"),
      Placeholder("CookManager"),
      Placeholder("ZuFangZhongJieManager"),
      Placeholder("FarmManager"),
      Placeholder("FishingManager"),
      Placeholder("ReputationManager"),
      Placeholder("SonTalentManager"),
      Placeholder("PeiXunJiGouManager"),
      Placeholder("TalkToChildManager"),
      Placeholder("WaiMaiManager"),
      Placeholder("MatchManager"),
      Placeholder("SonMailManager"),
      Placeholder("StartStoryManager"),
      Placeholder("LimitADManager"),
      Placeholder("AchievementManager"),
      Placeholder("AuditionManager.Init"),
      Placeholder("ScreenFit.Refresh"),
      Placeholder("LanguageUtil.Init"),
      Init("TapSDKManager.Init", [] { services::TapSDKManager::Instance().Init(); }),
  };
}

}  // namespace game
