#include "app/GameRun.h"

#include "core/SceneType.h"
#include "engine/Storage.h"
#include "state/GameTimeManager.h"
#include "state/RoleManager.h"
#include "state/save/ArchiveManager.h"
#include "ui/PanelManager.h"
#include "world/GameSceneManager.h"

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
  scenario.AddStep("nextDay", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json&) {
    if (!startup || !startup->GetGame().gameEntered) return std::string("nextDay: the game is not entered yet");
    const auto& info = state::RoleManager::Instance().CurGameInfo;
    if (!info || !info->singleGameData) return std::string("nextDay: there is no run");
    state::GameTimeManager::Instance().NextDay(state::EndDayType::Sleep);
    return std::string();
  });
  scenario.AddStep("expectGame", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (!startup) return std::string("expectGame: the game is not started");
    const nlohmann::json& args = step["expectGame"];
    if (!args.is_object()) return std::string("expectGame: needs an object");
    const auto& info = state::RoleManager::Instance().CurGameInfo;
    const state::SingleGameData* run = info ? info->singleGameData.get() : nullptr;
    if (args.contains("day")) {
      if (!run) return std::string("expectGame: there is no run");
      if (run->day != args["day"].get<int>())
        return "expectGame: the run is on day " + std::to_string(run->day) + ", not " + args["day"].dump();
    }
    if (args.contains("scene")) {
      const std::string scene(core::SceneTypeName(world::GameSceneManager::Instance().curSceneType));
      if (scene != args["scene"].get<std::string>()) return "expectGame: the scene is " + scene;
    }
    if (args.contains("savedDay")) {
      auto bytes = startup->Storage().ReadFile(state::ArchiveManager::SavePath());
      if (!bytes) return std::string("expectGame: there is no save file");
      auto saved = state::ArchiveManager::Instance().ReadFileContent(*bytes);
      if (!saved || !saved->singleGameData) return std::string("expectGame: the save holds no run");
      if (saved->singleGameData->day != args["savedDay"].get<int>())
        return "expectGame: the save holds day " + std::to_string(saved->singleGameData->day);
    }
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
