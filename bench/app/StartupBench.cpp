// Start-up on the shipped content, headless with the local stand-ins: a backend and the game are
// made, frames run until the first frame after EnterGame. Counters give the seconds of each
// start-up step (per start). Goal: under 300 ms.
//   FirstStart: an empty user folder (every file copied, the login screen confirmed)
//   NextStart:  the folder of an earlier start (identical copies kept, the cached login)
#include "app/game/GameStartup.h"
#include "config/DataTable.h"
#include "core/CryptoSettings.h"
#include "core/EventCenter.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "services/FangChenMiManager.h"
#include "services/SDKManager.h"
#include "services/ServiceSettings.h"
#include "services/TOPONSDKManager.h"
#include "state/RoleManager.h"
#include "state/save/ArchiveManager.h"
#include "ui/UiHooks.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <map>

namespace {

void Reset() {
  services::TOPONSDKManager::DestroyInstance();
  services::SDKManager::DestroyInstance();
  services::FangChenMiManager::DestroyInstance();
  state::RoleManager::DestroyInstance();
  state::ArchiveManager::DestroyInstance();
  core::EventCenter::RemoveAll();
  ui::UiHooks::Reset();
  core::CryptoSettings::ClearCurrent();
  services::ServiceSettings::ClearCurrent();
  cfg::DataTable::Reset();
}

// One start; adds each step's seconds to `steps`. False when the game was not entered.
bool StartOnce(const std::filesystem::path& user, std::map<std::string, double>& steps) {
  engine::headless::HeadlessOptions o;
  o.dataDir = RUINCITY_ASSETS_DIR;
  o.userDir = user.string();
  engine::headless::HeadlessBackend backend(o);
  game::GameStartupOptions options;
  options.autoConfirmLogin = true;
  game::GameStartup startup(backend.GetEngine(), options);
  int frames = 0;
  while (!startup.GetGame().gameEntered && frames < 60) {
    backend.StepFrame();
    ++frames;
  }
  backend.StepFrame();  // the first frame after EnterGame
  bool ok = startup.GetGame().gameEntered;
  for (auto& [name, s] : startup.GetGame().Timings()) steps[name] += s;
  return ok;
}

std::filesystem::path BenchDir(const char* name) {
  return std::filesystem::temp_directory_path() / ("ruincity-bench-" + std::to_string(::getpid()) + "-" + name);
}

void Run(benchmark::State& state, bool fresh) {
  engine::log::SetLevel(engine::log::Level::Off);
  const auto user = BenchDir(fresh ? "first" : "next");
  std::filesystem::remove_all(user);
  std::map<std::string, double> steps;
  if (!fresh) {
    StartOnce(user, steps);  // the earlier start
    Reset();
    steps.clear();
  }
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      std::filesystem::remove_all(user);
      state.ResumeTiming();
    }
    if (!StartOnce(user, steps)) state.SkipWithError("the game was not entered");
    state.PauseTiming();
    Reset();
    state.ResumeTiming();
  }
  for (auto& [name, s] : steps) state.counters[name] = benchmark::Counter(s / static_cast<double>(state.iterations()));
  std::filesystem::remove_all(user);
}

void FirstStart(benchmark::State& state) { Run(state, true); }
void NextStart(benchmark::State& state) { Run(state, false); }

BENCHMARK(FirstStart)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(NextStart)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
