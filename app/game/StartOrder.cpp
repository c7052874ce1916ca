/*
 * Builds the ordered list of named steps that take start-up from checked files to initialised
 * managers. The data tables load first, the account is read next, and the GameLinks step then
 * connects core and ui to both, before the other managers run their Init. The audio, screen,
 * language and store steps close the list. A step reports failure by returning a text, and steps
 * share data through the managers and the StartContext rather than by passing results to one
 * another.
 */
#include "app/game/StartOrder.h"

#include "activities/ActivityManager.h"
#include "activities/BuildingManager.h"
#include "activities/CookManager.h"
#include "activities/FarmManager.h"
#include "activities/SmallGameManager.h"
#include "activities/WaiMaiManager.h"
#include "app/game/GameLinksBinding.h"
#include "child/AchievementManager.h"
#include "child/AdoptionManager.h"
#include "child/ExamManager.h"
#include "child/ResultManager.h"
#include "child/SonMailManager.h"
#include "child/SonTalentManager.h"
#include "child/StudyManager.h"
#include "child/TalkToChildManager.h"
#include "run/AchivementManager.h"
#include "run/JudgeManager.h"
#include "run/NewGuideManager.h"
#include "run/SingleGameManager.h"
#include "run/TalentManager.h"
#include "run/TaskManager.h"
#include "run/UpgradeManager.h"
#include "services/LimitADManager.h"
#include "world/BaoXiangManager.h"
#include "world/BattleManager.h"
#include "world/BattleShowManager.h"
#include "world/MapManager.h"
#include "world/NPCManager.h"
#include "world/StartStoryManager.h"

#include "config/DataSources.h"
#include "config/DataTable.h"
#include "config/Tables.h"
#include "core/AuditionManager.h"
#include "core/LanguageUtil.h"
#include "core/ScreenFit.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "services/ServiceSettings.h"
#include "services/TapSDKManager.h"
#include "state/BuffManager.h"
#include "state/EndDayManager.h"
#include "state/GameTimeManager.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "state/RecordManager.h"
#include "state/ReputationManager.h"
#include "state/RoleManager.h"
#include "state/ShopManager.h"
#include "state/WeatherManager.h"
#include "state/save/ArchiveManager.h"
#include "world/DialogManager.h"
#include "world/GameSceneManager.h"

namespace game {
namespace {

StartStep Step(std::string name, std::function<std::optional<std::string>()> run) {
  return {std::move(name), std::move(run)};
}
// A manager's Init that has no failure of its own to report.
template <class Fn>
StartStep Init(std::string name, Fn fn) {
  // The callable is copied into the step. As the wrapper returns no error text, such a step can
  // fail only by throwing.
  return {std::move(name), [fn]() -> std::optional<std::string> {
            fn();
            return std::nullopt;
          }};
}
// The null function is what makes IsPlaceholder() true; calling it would throw, so whoever runs
// the list has to test for it first.
StartStep Placeholder(std::string name) { return {std::move(name), nullptr}; }

// The component on the scene object of that name.
template <class T>
T* SceneComponent(const StartContext& c, const char* objectName) {
  // A missing engine, object or component all end in null, so a caller needs just one test.
  if (!c.engine) return nullptr;
  engine::GameObject* o = c.engine->GetScene().Find(objectName);
  return o ? o->GetComponent<T>() : nullptr;
}

// The tables load only from what the file check of this start verified: a table file the
// manifest does not list (or that failed) is a failed check naming it, never an old copy.
std::optional<std::string> LoadTables(const StartContext& c) {
  // A null map means that no file check has handed over its result, which differs from a check
  // that ran and left some tables out.
  if (!c.verified) return "the data files were not checked in this start";
  std::vector<std::string> unverified;
  // All table names are tested before anything loads, so one failure message covers every absent
  // file and no table is read from an incomplete set. The map is keyed by relative path, hence the
  // TableFilePath conversion here and again in the reader below.
  for (const cfg::TableInfo& info : cfg::Tables::Infos())
    if (!c.verified->count(cfg::TableFilePath(info.fileName))) unverified.push_back(cfg::TableFilePath(info.fileName));
  if (!unverified.empty()) {
    std::string list;
    // The message names at most eight files. With 11 unverified, it gives the total of 11, lists
    // the first 8 and ends with "… 3 more".
    for (size_t i = 0; i < unverified.size() && i < 8; ++i) list += "\n" + unverified[i];
    if (unverified.size() > 8) list += "\n… " + std::to_string(unverified.size() - 8) + " more";
    return std::to_string(unverified.size()) + " table files are not listed in theVersion.txt, so not verified:" + list;
  }
  cfg::LoadOptions options;
  engine::Storage* storage = c.storage;
  // The readers capture plain pointers, not copies of the storage or the map, so both objects must
  // stay alive for as long as the loader may call these functions.
  const VerifiedFiles* verified = c.verified;
  options.sources.readTable = [verified](const std::string& fileName) -> std::optional<engine::FileBytes> {
    auto it = verified->find(cfg::TableFilePath(fileName));
    // Returning nullopt reports the table as absent and does not fall back to reading the disk,
    // which keeps the load tied to the bytes that were checked.
    if (it == verified->end()) return std::nullopt;
    return engine::FileBytes(it->second);
  };
  options.sources.graphAssets = [storage]() {
    std::vector<cfg::AssetText> out;
    for (const std::string& path : storage->StreamingSource().List("Graphs")) {
      // The length test comes first because size() - 5 is unsigned and would wrap for a shorter
      // name. "Graphs/a.json" has 13 characters, so the comparison starts at index 8, the dot. The
      // match is case-sensitive.
      if (path.size() < 5 || path.compare(path.size() - 5, 5, ".json") != 0) continue;
      // A graph that cannot be read stays in the list with empty text instead of being dropped.
      out.push_back({path, storage->ReadStreaming(path).value_or("")});
    }
    return out;
  };
  // The loader's error becomes the text of the failed step; nullopt stands for success.
  if (auto error = cfg::DataTable::LoadTableData(options)) return error->ToString();
  return std::nullopt;
}

}  // namespace

// Only builds the list; nothing runs until the caller invokes each step. Steps that need the
// context capture a copy made now, so a field set on the original afterwards, such as verified or
// http, is not seen by them. The copy holds the same plain pointers, so engine, storage and the
// verified map must outlive the steps. Some steps rely on earlier ones, so a new step belongs
// after whatever its Init reads.
std::vector<StartStep> TableOKSteps(const StartContext& c) {
  return {
      Step("DataTable.LoadTableData", [c] { return LoadTables(c); }),
      // A save that cannot be read (or that a newer build wrote) stops start-up here.
      Step("RoleManager.Init",
           [c] {
             // The order inside this step matters: the archive is given its storage and settings,
             // then initialised, and only then can the account be loaded from it. The context's
             // storage is dereferenced here and must not be null.
             auto& archive = state::ArchiveManager::Instance();
             archive.Configure(*c.storage, c.prefs, state::ArchiveSettings::FromShippedSettings([] {
               // The last server time, 0 before the first answer.
               auto* clock = state::GameTimeManager::Registered();
               // The clock is looked up when the callback runs, not when the list is built. It may
               // not be registered yet, since the GameTimeManager step comes much later in this
               // list.
               return clock ? clock->curFuWuQiTime : int64_t{0};
             }));
             archive.Init();
             // Whatever error LoadAccount returns is passed on as this step's result.
             return state::RoleManager::Instance().LoadAccount(archive);
           }),
      // Not a manager: the core reaches the account and the language table from here on.
      Init("GameLinks", [] { InstallGameLinks(); }),
      Init("SingleGameManager", [] { run::SingleGameManager::Instance().Init(); }),
      Init("GameSceneManager", [] { world::GameSceneManager::Instance().Init(); }),
      Init("ItemManager", [] { state::ItemManager::Instance().Init(); }),
      Init("NPCManager", [] { world::NPCManager::Instance().Init(); }),
      Init("ShopManager", [] { state::ShopManager::Instance().Init(); }),
      Init("MapManager", [] { world::MapManager::Instance().Init(); }),
      Init("BuffManager", [] { state::BuffManager::Instance().Init(); }),
      Init("PropertyManager", [] { state::PropertyManager::Instance().Init(); }),
      Init("TalentManager", [] { run::TalentManager::Instance().Init(); }),
      Init("WeatherManager", [] { state::WeatherManager::Instance().Init(); }),
      Init("BaoXiangManager", [] { world::BaoXiangManager::Instance().Init(); }),
      Init("AchivementManager", [] { run::AchivementManager::Instance().Init(); }),
      Init("UpgradeManager", [] { run::UpgradeManager::Instance().Init(); }),
      Init("DialogManager", [] { world::DialogManager::Instance().Init(); }),
      Init("RecordManager", [] { state::RecordManager::Instance().Init(); }),
      Init("JudgeManager", [] { run::JudgeManager::Instance().Init(); }),
      Init("GameTimeManager",
           [c] {
             auto& clock = state::GameTimeManager::Instance();
             const auto& source = services::ServiceSettings::Current().time;
             // The source is set before Init so that the clock already has its address, timeout
             // and client when it starts. The client may be null, as the context allows.
             clock.SetTimeSource(source.url, source.timeoutSeconds, c.http);
             clock.Init();
           }),
      Init("EndDayManager", [] { state::EndDayManager::Instance().Init(); }),
      Init("SmallGameManager", [] { activities::SmallGameManager::Instance().Init(); }),
      Init("NewGuideManager", [] { run::NewGuideManager::Instance().Init(); }),
      Init("ResultManager", [] { child::ResultManager::Instance().Init(); }),
      Init("BuildingManager", [] { activities::BuildingManager::Instance().Init(); }),
      Init("BattleManager", [] { world::BattleManager::Instance().Init(); }),
      Init("BattleShowManager", [] { world::BattleShowManager::Instance().Init(); }),
      Init("TaskManager", [] { run::TaskManager::Instance().Init(); }),
      Init("AdoptionManager", [] { child::AdoptionManager::Instance().Init(); }),
      Init("StudyManager", [] { child::StudyManager::Instance().Init(); }),
      Init("ActivityManager", [] { activities::ActivityManager::Instance().Init(); }),
      Init("ExamManager", [] { child::ExamManager::Instance().Init(); }),
      Init("CookManager", [] { activities::CookManager::Instance().Init(); }),
      Placeholder("ZuFangZhongJieManager"),
      Init("FarmManager", [] { activities::FarmManager::Instance().Init(); }),
      Placeholder("FishingManager"),
      Init("ReputationManager", [] { state::ReputationManager::Instance().Init(); }),
      Init("SonTalentManager", [] { child::SonTalentManager::Instance().Init(); }),
      Placeholder("PeiXunJiGouManager"),
      Init("TalkToChildManager", [] { child::TalkToChildManager::Instance().Init(); }),
      Init("WaiMaiManager", [] { activities::WaiMaiManager::Instance().Init(); }),
      Placeholder("MatchManager"),
      Init("SonMailManager", [] { child::SonMailManager::Instance().Init(); }),
      Init("StartStoryManager", [] { world::StartStoryManager::Instance().Init(); }),
      Init("LimitADManager", [] { services::LimitADManager::Instance().Init(); }),
      Init("AchievementManager", [] { child::AchievementManager::Instance().Init(); }),
      Step("AuditionManager.Init",
           [c]() -> std::optional<std::string> {
             // The audio component belongs to a scene object, not to a singleton, so it is looked
             // up by object name. GameStartup creates that object if the scene has none; a scene
             // prepared in another way must supply it, or start-up fails here.
             auto* audio = SceneComponent<core::AuditionManager>(c, core::AuditionManager::kObjectName);
             if (!audio) return "the scene has no object \"AuditionManager\" with its audio component";
             audio->Init();
             return std::nullopt;
           }),
      Step("ScreenFit.Refresh",
           [c]() -> std::optional<std::string> {
             // The fitter is found through the object name "Canvas", the same name under which
             // GameStartup attaches it, so renaming the canvas means changing both places.
             auto* fit = SceneComponent<core::ScreenFit>(c, "Canvas");
             if (!fit) return "the UI canvas has no screen fitter";
             fit->Refresh();
             return std::nullopt;
           }),
      Init("LanguageUtil.Init", [] { core::LanguageUtil::Init(); }),
      Init("TapSDKManager.Init", [] { services::TapSDKManager::Instance().Init(); }),
  };
}

}  // namespace game
