// Backend choice and the headless run. The SDL window backend plugs in here later.
#include "app/AppOptions.h"
#include "app/game/GameStartup.h"

#include "engine/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace app {
namespace {

// The game's start-up in the headless backend. Without a script nobody can answer the login
// screen, so it confirms itself; a script starts the game with the step {"startGame": {}}.
std::unique_ptr<game::GameStartup> StartGame(engine::headless::HeadlessBackend& backend, bool autoConfirmLogin) {
  game::GameStartupOptions options;
  options.autoConfirmLogin = autoConfirmLogin;
  return std::make_unique<game::GameStartup>(backend.GetEngine(), options);
}

// Exit code of a game run: 1 when start-up stopped.
int ReportGame(const game::GameStartup* startup) {
  if (!startup) return 0;
  const game::Game& g = startup->GetGame();
  if (g.Phase() == game::StartPhase::Failed) {
    std::cout << "start-up failed: " << g.Failure() << std::endl;
    return 1;
  }
  std::cout << (g.gameEntered ? "start-up: the game is entered" : "start-up: not entered yet") << std::endl;
  return 0;
}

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
  std::unique_ptr<game::GameStartup> startup;
  if (o.script.empty()) startup = StartGame(backend, true);
  int code = 0;
  if (!o.script.empty()) {
    engine::headless::Scenario scenario(backend);
    scenario.AddStep("startGame", [&startup](engine::headless::HeadlessBackend& b, const nlohmann::json& step) {
      if (!startup) startup = StartGame(b, step.value("autoConfirmLogin", false));
      return std::string();
    });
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
