#include "app/GameRun.h"

#include "ui/PanelManager.h"

#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"

#include <iostream>

namespace app {

std::unique_ptr<game::GameStartup> StartGame(engine::Engine& engine, bool autoConfirmLogin) {
  game::GameStartupOptions options;
  options.autoConfirmLogin = autoConfirmLogin;
  return std::make_unique<game::GameStartup>(engine, options);
}

void AddGameSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup) {
  scenario.AddStep("startGame", [&startup](engine::headless::HeadlessBackend& b, const nlohmann::json& step) {
    if (startup) return std::string("the game is already started");
    const nlohmann::json& args = step["startGame"];
    bool autoConfirm = args.is_object() && args.value("autoConfirmLogin", false);
    startup = StartGame(b.GetEngine(), autoConfirm);
    return std::string();
  });
  scenario.AddStep("openPanel", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (!startup || !startup->GetGame().gameEntered) return std::string("openPanel: the game is not entered yet");
    const nlohmann::json& args = step["openPanel"];
    if (!args.is_object() || !args.contains("type") || !args["type"].is_string())
      return std::string("openPanel: needs {\"type\": \"<panel kind>\"}");
    auto& pm = ui::PanelManager::Instance();
    engine::Transform* layers[] = {pm.trans_layer0, pm.trans_layer1, pm.trans_layer2, pm.trans_layer3, pm.trans_layer4};
    int layer = args.value("layer", 3);
    if (layer < 0 || layer > 4) return std::string("openPanel: layer must be 0 to 4");
    const std::string type = args["type"].get<std::string>();
    if (!pm.OpenPanel(type, layers[layer])) return "openPanel: '" + type + "' could not be opened";
    return std::string();
  });
}

int ReportGame(const game::GameStartup* startup) {
  if (!startup) return 0;
  const game::Game& g = startup->GetGame();
  if (g.Phase() == game::StartPhase::Failed) {
    std::cout << "start-up failed: " << g.Failure() << std::endl;
    // A second game on one user folder: "already running" is its own exit code.
    return g.FailureKind() == game::StartupFailure::AlreadyRunning ? 2 : 1;
  }
  std::cout << (g.gameEntered ? "start-up: the game is entered" : "start-up: not entered yet") << std::endl;
  return 0;
}

}  // namespace app
