// Start-up on the shipped content, headless with the local stand-ins: a backend and the game are
// made, frames run until the first frame after EnterGame. Counters give the seconds of each
// start-up step (per start) and the start as a ratio to the raw single-core DES-CBC decipher of
// the shipped tables, timed in the same iterations:
//   start_per_raw_des  goal: at most 2.5 on a next start
//   FirstStart: an empty user folder (every file copied, the login screen confirmed)
//   NextStart:  the folder of an earlier start (identical copies kept, the cached login)
#include "app/game/GameStartup.h"
#include "config/DataSources.h"
#include "config/TableList.h"
#include "config/Tables.h"
#include "core/Crypto.h"
#include "core/CryptoSettings.h"
#include "core/InstanceRegistry.h"
#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The shipped tables' ciphertexts (Base64 undone) and the settings that decipher them.
struct RawTables {
  RawTables() {
    const std::filesystem::path assets = RUINCITY_ASSETS_DIR;
    auto crypto = engine::ReadWholeFile(assets / "settings/crypto.json");
    if (crypto) settings = core::CryptoSettings::Parse(*crypto).value_or(core::CryptoSettings{});
    for (const cfg::TableInfo& info : cfg::Tables::Infos()) {
      auto text = engine::ReadWholeFile(assets / cfg::TableFilePath(info.fileName));
      if (!text) continue;
      if (auto bytes = core::crypto::Base64Decode(*text)) ciphertexts.push_back(std::move(*bytes));
    }
  }
  // Seconds one core takes to decipher them all, whole file by whole file.
  double Decipher() const {
    auto start = Clock::now();
    for (const std::string& c : ciphertexts) {
      auto plain = core::crypto::DesCbcDecrypt(c, settings.dataPassword, settings.dataIv);
      benchmark::DoNotOptimize(plain);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  core::CryptoSettings settings;
  std::vector<std::string> ciphertexts;
};

// Back to a fresh process: every singleton and global the start made, the tables included.
void Reset() { core::InstanceRegistry::ResetAll(); }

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
  static const RawTables raw;
  std::map<std::string, double> steps;
  double starts = 0, deciphers = 0;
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
    auto start = Clock::now();
    bool entered = StartOnce(user, steps);
    starts += std::chrono::duration<double>(Clock::now() - start).count();
    if (!entered) {
      state.SkipWithError("the game was not entered");
      break;
    }
    state.PauseTiming();
    Reset();
    deciphers += raw.Decipher();
    state.ResumeTiming();
  }
  for (auto& [name, s] : steps) state.counters[name] = benchmark::Counter(s / static_cast<double>(state.iterations()));
  const double n = static_cast<double>(state.iterations());
  state.counters["start_ms"] = benchmark::Counter(starts * 1000 / n);
  state.counters["raw_des_ms"] = benchmark::Counter(deciphers * 1000 / n);
  state.counters["start_per_raw_des"] = benchmark::Counter(starts / deciphers);
  std::filesystem::remove_all(user);
}

void FirstStart(benchmark::State& state) { Run(state, true); }
void NextStart(benchmark::State& state) { Run(state, false); }

BENCHMARK(FirstStart)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(NextStart)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
