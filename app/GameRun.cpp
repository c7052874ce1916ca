#include "app/GameRun.h"

#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"

#include <iostream>

namespace app {

std::unique_ptr<game::GameStartup> StartGame(engine::Engine& engine, bool autoConfirmLogin) {
  game::GameStartupOptions options;
  options.autoConfirmLogin = autoConfirmLogin;
  return std::make_unique<game::GameStartup>(engine, options);
}

void AddStartGameStep(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup) {
  scenario.AddStep("startGame", [&startup](engine::headless::HeadlessBackend& b, const nlohmann::json& step) {
    if (startup) return std::string("the game is already started");
    bool autoConfirm = step.is_object() && step.value("autoConfirmLogin", false);
    startup = StartGame(b.GetEngine(), autoConfirm);
    return std::string();
  });
}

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

}  // namespace app
