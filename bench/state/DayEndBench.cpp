// The day end on the large account of the save benchmark, with the shipped tables and the real
// managers on a headless screen: the steps alone (every step but the save), and all of them
// with the save. The account keeps changing from one iteration to the next, as days do.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "LargeRun.h"
#include "activities/ActivityManager.h"
#include "activities/BuildingManager.h"
#include "activities/CookManager.h"
#include "activities/FarmManager.h"
#include "activities/SmallGameManager.h"
#include "activities/WaiMaiManager.h"
#include "child/AdoptionManager.h"
#include "child/ExamManager.h"
#include "child/ResultManager.h"
#include "child/SonTalentManager.h"
#include "child/StudyManager.h"
#include "config/DataTable.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "run/AchivementManager.h"
#include "run/TalentManager.h"
#include "run/TaskManager.h"
#include "run/UpgradeManager.h"
#include "services/LimitADManager.h"
#include "state/BuffManager.h"
#include "state/DayEndSteps.h"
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
#include "tests/support/AssetsLoad.h"
#include "tests/support/ContentFiles.h"
#include "tests/ui/UiWorld.h"
#include "world/DialogManager.h"
#include "world/GameSceneManager.h"
#include "world/NPCManager.h"
#include "world/StartStoryManager.h"

namespace {

// A failed table load leaves the world half built with failure set, so RunDays must test failure
// before it uses the account. The constructor's order matters: tables, storage and prefs, the
// account, the managers, then a first save.
struct DayEndWorld {
  DayEndWorld() {
    engine::log::SetLevel(engine::log::Level::Off);
    world = std::make_unique<uitest::UiWorld>();
    auto options = testsupport::AssetsLoadOptions(RUINCITY_ASSETS_DIR, testsupport::ContentCryptoSettings());
    if (auto error = cfg::DataTable::LoadTableData(options)) {
      failure = error->ToString();
      return;
    }
    root = std::filesystem::temp_directory_path() / ("ruincity-dayend-bench-" + std::to_string(::getpid()));
    // Only the streaming folder is made here; both paths lie under root, so the destructor's one
    // removal covers them.
    std::filesystem::create_directories(root / "streaming");
    storage = std::make_unique<engine::Storage>(root / "streaming", root / "data");
    prefs = std::make_unique<engine::Prefs>(*storage);
    // The current prefs are handed over as a raw pointer to an object this world owns, which is
    // why the destructor clears it first.
    engine::Prefs::SetCurrent(prefs.get());
    state::ArchiveSettings settings;
    settings.saveKey = std::string(32, 'k');
    settings.password = "27182818";
    settings.versionText = "2.0.0";
    state::ArchiveManager::Instance().Configure(*storage, prefs.get(), settings);
    account = state::testing::MakeSampleAccount(statebench::LargeRun());
    // The links are restored before the account becomes the current one, and both come before the
    // Init calls, because managers such as those of the child cache the account in their Init.
    state::RoleManager::RelinkLoaded(*account);
    state::RoleManager::Instance().CurGameInfo = account;
    run::TalentManager::Instance().Init();
    run::TaskManager::Instance().Init();
    run::AchivementManager::Instance().Init();
    run::UpgradeManager::Instance().Init();
    world::GameSceneManager::Instance().Init();
    world::NPCManager::Instance().Init();
    world::DialogManager::Instance().Init();
    world::StartStoryManager::Instance().Init();
    state::ItemManager::Instance().Init();
    state::ShopManager::Instance().Init();
    state::BuffManager::Instance().Init();
    state::PropertyManager::Instance().Init();
    state::WeatherManager::Instance().Init();
    state::RecordManager::Instance().Init();
    state::ReputationManager::Instance().Init();
    state::GameTimeManager::Instance().Init();
    state::EndDayManager::Instance().Init();
    activities::SmallGameManager::Instance().Init();
    activities::BuildingManager::Instance().Init();
    activities::ActivityManager::Instance().Init();
    activities::CookManager::Instance().Init();
    activities::FarmManager::Instance().Init();
    activities::WaiMaiManager::Instance().Init();
    child::ResultManager::Instance().Init();
    child::AdoptionManager::Instance().Init();
    child::StudyManager::Instance().Init();
    child::ExamManager::Instance().Init();
    child::SonTalentManager::Instance().Init();
    services::LimitADManager::Instance().Init();
    // A save before any timing also keeps that one-time cost out of the first measured iteration
    // of BM_DayEndWithSave.
    state::ArchiveManager::Instance().Save();  // the key derivation happens here, once
  }
  ~DayEndWorld() {
    // Cleared while prefs still exists, so the global pointer does not outlive its object.
    engine::Prefs::SetCurrent(nullptr);
    world.reset();
    std::error_code ec;
    // The error_code form reports a failed removal without throwing, which matters in a
    // destructor.
    std::filesystem::remove_all(root, ec);
  }
  std::unique_ptr<uitest::UiWorld> world;
  std::string failure;
  std::filesystem::path root;
  std::unique_ptr<engine::Storage> storage;
  // Declared after storage, which it is built on: members are destroyed in reverse order, so prefs
  // goes first.
  std::unique_ptr<engine::Prefs> prefs;
  state::Ptr<state::GameInfo> account;
};

// Built at the first call, before the timed loop, and kept for the whole process. Both benchmarks
// therefore work on one account, and the one that runs second starts from the days the first has
// already passed.
DayEndWorld& Shared() {
  static DayEndWorld w;
  return w;
}

// The library may call this several times with growing iteration counts, and the account is not
// reset between calls.
void RunDays(benchmark::State& st, bool withSave) {
  auto& w = Shared();
  if (!w.failure.empty()) {
    st.SkipWithError(w.failure.c_str());
    return;
  }
  std::vector<state::DayEndStep> steps = state::DayEndSteps();
  // The save is found by its name. Should that name change in the step list, nothing would be
  // erased and both benchmarks would time the same work.
  if (!withSave) std::erase_if(steps, [](const state::DayEndStep& s) { return s.name == "ArchiveManager.Save"; });
  auto& clock = state::GameTimeManager::Instance();
  for (auto _ : st) {
    state::DayEndReport report = clock.RunDayEnd(steps, state::EndDayType::Sleep);
    // The message names the first failed step only.
    if (!report.failed.empty()) st.SkipWithError(("a step failed: " + report.failed.front()).c_str());
  }
  // The day reached after all calls so far, not the number of iterations in this one; 0 if the
  // account holds no run.
  st.counters["day"] = w.account->singleGameData ? w.account->singleGameData->day : 0;
}

void BM_DayEndSteps(benchmark::State& st) { RunDays(st, false); }
BENCHMARK(BM_DayEndSteps)->Unit(benchmark::kMillisecond);

void BM_DayEndWithSave(benchmark::State& st) { RunDays(st, true); }
BENCHMARK(BM_DayEndWithSave)->Unit(benchmark::kMillisecond);

}  // namespace
