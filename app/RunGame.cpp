// Backend choice and the headless run. The SDL window backend plugs in here later.
#include "app/AppOptions.h"
#include "app/GameRun.h"

#include "engine/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace app {
namespace {

int RunHeadless(const AppOptions& o) {
  engine::headless::HeadlessOptions ho;
  ho.dataDir = o.dataDir.empty() ? std::string("content") : o.dataDir;
  ho.userDir = o.userDir;
  if (!o.lang.empty()) ho.culture = o.lang;
  if (!std::filesystem::is_directory(ho.dataDir)) {
    engine::log::Error("data folder '{}' does not exist", ho.dataDir);
    return 2;
  }
  engine::headless::HeadlessBackend backend(ho);
  // Without a script the game starts (nobody answers its login screen, so it confirms itself);
  // a script starts it with the step "startGame".
  std::unique_ptr<game::GameStartup> startup;
  if (o.script.empty()) startup = StartGame(backend.GetEngine(), true);
  int code = 0;
  if (!o.script.empty()) {
    engine::headless::Scenario scenario(backend);
    AddStartGameStep(scenario, startup);
    auto result = scenario.RunFile(o.script);
    std::cout << result.ToJson().dump(2) << std::endl;
    for (auto& e : result.errors) engine::log::Error("{}", e);
    code = result.ok ? 0 : 1;
  }
  int frames = o.frames >= 0 ? o.frames : (o.script.empty() ? 1 : 0);
  for (int i = 0; i < frames && !backend.GetEngine().QuitRequested(); ++i) backend.StepFrame();
  if (int gameCode = ReportGame(startup.get())) code = gameCode;
  return code;
}

}  // namespace

int RunGame(const AppOptions& o) {
  std::string logFile;
  if (!o.userDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.userDir, ec);
    if (!ec) logFile = (std::filesystem::path(o.userDir) / "ruincity.log").string();
  }
  engine::log::Init(engine::log::ParseLevel(o.logLevel), logFile);
  if (!o.headless) engine::log::Info("no window backend in this build yet; running headless");
  return RunHeadless(o);
}

}  // namespace app
