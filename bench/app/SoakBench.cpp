// A long headless run: the game starts on the shipped content, then a scenario opens the settings
// panel, opens and closes its language choice, closes the panel with its close button and saves,
// thousands of times. The resident size is sampled
// after each block of cycles; after the warm-up it should stay flat.
//   rss_warm_MB   resident size after the warm-up blocks
//   rss_end_MB    resident size at the end
//   rss_growth_kB_per_1000  growth from the warm-up to the end, per 1,000 cycles
#include "app/game/GameStartup.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"
#include "state/save/ArchiveManager.h"
#include "ui/PanelManager.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One block of cycles: open, click, close, save.
nlohmann::json Block(int cycles) {
  const std::string panel = "Canvas/Panel/Layer3/SettingPanel/";
  nlohmann::json steps = nlohmann::json::array();
  for (int i = 0; i < cycles; ++i) {
    steps.push_back({{"open", "SettingPanel"}});
    steps.push_back({{"frames", 2}});
    steps.push_back({{"click", panel + "Content/btn_languageChoose"}});
    steps.push_back({{"clickAt", {30, 30}}});  // the backdrop that closes the choice
    steps.push_back({{"click", panel + "Content/TitleBar/Close"}});
    steps.push_back({{"frames", 1}});
    steps.push_back({{"expectClosed", "SettingPanel"}});
    steps.push_back({{"save", true}});
  }
  return {{"steps", steps}};
}

void Soak(benchmark::State& state) {
  engine::log::SetLevel(engine::log::Level::Off);
  const auto user = std::filesystem::temp_directory_path() / ("ruincity-soak-" + std::to_string(::getpid()));
  std::filesystem::remove_all(user);
  const int blocks = 30, perBlock = 100, warmBlocks = 5;
  double warm = 0, end = 0;
  for (auto _ : state) {
    engine::headless::HeadlessOptions o;
    o.dataDir = RUINCITY_ASSETS_DIR;
    o.userDir = user.string();
    engine::headless::HeadlessBackend backend(o);
    game::GameStartupOptions options;
    options.autoConfirmLogin = true;
    game::GameStartup startup(backend.GetEngine(), options);
    for (int frames = 0; !startup.GetGame().gameEntered && frames < 60; ++frames) backend.StepFrame();
    if (!startup.GetGame().gameEntered) {
      state.SkipWithError("the game was not entered");
      break;
    }
    engine::headless::Scenario scenario(backend);
    auto& pm = ui::PanelManager::Instance();
    scenario.AddStep("open", [&pm](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
      return pm.OpenPanel(step["open"].get<std::string>(), pm.trans_layer3) ? std::string() : "cannot open";
    });
    scenario.AddStep("expectClosed", [&pm](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
      for (ui::PanelBase* p : pm.OpenPanels())
        if (p->gameObject().Name() == step["expectClosed"].get<std::string>()) return std::string("still open");
      return std::string();
    });
    scenario.AddStep("save", [](engine::headless::HeadlessBackend&, const nlohmann::json&) {
      return state::ArchiveManager::Instance().Save() ? std::string() : "save failed";
    });
    // The opening story's dialog stands over a first start: it goes, so that the clicks reach the
    // settings panel.
    pm.ClearLayer3Panel();
    backend.StepFrame();
    const nlohmann::json block = Block(perBlock);
    for (int b = 0; b < blocks; ++b) {
      auto result = scenario.Run(block);
      if (!result.ok) {
        state.SkipWithError(result.errors.empty() ? "the scenario failed" : result.errors.front().c_str());
        break;
      }
      if (b + 1 == warmBlocks) warm = ResidentMegabytes();
    }
    end = ResidentMegabytes();
  }
  std::filesystem::remove_all(user);
  state.counters["cycles"] = blocks * perBlock;
  state.counters["rss_warm_MB"] = warm;
  state.counters["rss_end_MB"] = end;
  state.counters["rss_growth_kB_per_1000"] = (end - warm) * 1024.0 * 1000.0 / double((blocks - warmBlocks) * perBlock);
}
BENCHMARK(Soak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
