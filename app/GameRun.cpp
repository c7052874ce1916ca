/*
 * Starts the game inside an engine and gives scenarios the steps to drive it and check its state.
 * The startGame step fills the shared `startup` pointer, and the later steps see that game through
 * the reference they captured when they were registered. Steps act on the manager singletons and
 * answer with a text: empty when they succeeded, else the reason they failed. Checks of the
 * account run through one helper, used for the live state and for the save file read back from
 * storage. At the end, the start-up phase is turned into a printed line and an exit code.
 */
#include "app/GameRun.h"

#include "app/BattlePageSteps.h"
#include "app/DialogSteps.h"
#include "app/EconomySteps.h"
#include "app/FightSteps.h"
#include "app/MainScreenSteps.h"
#include "app/MapSteps.h"
#include "app/NpcSteps.h"
#include "app/SceneSteps.h"
#include "app/SignInSteps.h"
#include "app/StorySteps.h"
#include "app/TitleSteps.h"

#include "core/SceneType.h"
#include "engine/Storage.h"
#include "run/SingleGameManager.h"
#include "state/GameTimeManager.h"
#include "state/RoleManager.h"
#include "state/save/ArchiveManager.h"
#include "ui/PanelManager.h"
#include "world/GameSceneManager.h"

#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"

#include <iostream>

namespace app {

namespace {

// The state of an account against {"run": "none"|"live"|"ended", "items": {"<id>": count}}.
std::string CheckAccount(const state::GameInfo* info, const nlohmann::json& want, const std::string& where) {
  // Returns the first mismatch, with `where` in front to tell the live account from the saved one.
  // Only "run" and "items" are read, so expectGame can hand over its whole argument with "day" and
  // "scene" in it.
  if (!info) return where + ": there is no account";
  if (want.contains("run")) {
    const auto* run = info->singleGameData.get();
    // No run data is "none"; run data with the dead flag set is "ended", so a finished run differs
    // from one that was removed.
    const std::string have = !run ? "none" : run->dead ? "ended" : "live";
    if (want["run"] != have) return where + ": the run is " + have + ", not " + want["run"].dump();
  }
  if (want.contains("items")) {
    if (!want["items"].is_object()) return where + ": \"items\" needs {\"<item id>\": count}";
    for (const auto& [key, count] : want["items"].items()) {
      // Adds up all slots of the item: slots of 300 and 200 satisfy {"10001": 500}. An item in no
      // slot counts as 0, so {"50001": 0} checks that it is absent. Ids are compared as text and
      // must be written without leading zeros.
      int64_t held = 0;
      for (const auto& slot : info->itemList)
        if (slot && std::to_string(slot->settingId) == key) held += slot->num;
      if (!count.is_number_integer() || held != count.get<int64_t>())
        return where + ": item " + key + " is held " + std::to_string(held) + " times, not " + count.dump();
    }
  }
  return std::string();
}

}  // namespace

std::unique_ptr<game::GameStartup> StartGame(engine::Engine& engine, bool autoConfirmLogin, bool devTools) {
  game::GameStartupOptions options;
  options.autoConfirmLogin = autoConfirmLogin;
  options.devTools = devTools;
  return std::make_unique<game::GameStartup>(engine, options);
}

void AddGameSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup) {
  scenario.AddStep("startGame", [&startup](engine::headless::HeadlessBackend& b, const nlohmann::json& step) {
    // One game per `startup`: a second startGame is refused and leaves the running one untouched.
    if (startup) return std::string("the game is already started");
    const nlohmann::json& args = step["startGame"];
    // The object check has to come first, because value() throws on other JSON types. Anything but
    // an object means no automatic confirmation.
    bool autoConfirm = args.is_object() && args.value("autoConfirmLogin", false);
    // Returns before the game is entered; steps that ask for gameEntered fail until then, so a
    // scenario has to wait in between.
    startup = StartGame(b.GetEngine(), autoConfirm);
    return std::string();
  });
  scenario.AddStep("openPanel", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (!startup || !startup->GetGame().gameEntered) return std::string("openPanel: the game is not entered yet");
    const nlohmann::json& args = step["openPanel"];
    if (!args.is_object() || !args.contains("type") || !args["type"].is_string())
      return std::string("openPanel: needs {\"type\": \"<panel kind>\"}");
    auto& pm = ui::PanelManager::Instance();
    // Read only after the entered check above, and freshly on each call. The range test must stay
    // ahead of the indexing below: without "layer" the index is 3, and 5 would lie past the end.
    engine::Transform* layers[] = {pm.trans_layer0, pm.trans_layer1, pm.trans_layer2, pm.trans_layer3, pm.trans_layer4};
    int layer = args.value("layer", 3);
    if (layer < 0 || layer > 4) return std::string("openPanel: layer must be 0 to 4");
    const std::string type = args["type"].get<std::string>();
    if (!pm.OpenPanel(type, layers[layer])) return "openPanel: '" + type + "' could not be opened";
    return std::string();
  });
  scenario.AddStep("nextDay", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json&) {
    if (!startup || !startup->GetGame().gameEntered) return std::string("nextDay: the game is not entered yet");
    // An entered game may have no run, for instance on the title, so this is checked apart from
    // gameEntered.
    if (!run::SingleGameManager::Instance().HasRun()) return std::string("nextDay: there is no run");
    state::GameTimeManager::Instance().NextDay(state::EndDayType::Sleep);
    return std::string();
  });
  scenario.AddStep("expectGame", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    // Needs a started game, not an entered one. An account is needed in every case, since
    // CheckAccount is called even when only "savedDay" is asked for.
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
    if (auto error = CheckAccount(info.get(), args, "expectGame"); !error.empty()) return error;
    if (args.contains("savedDay") || args.contains("saved")) {
      // Reads the file as it is now and decodes it into an object separate from the live account.
      // Changes not yet saved therefore show as a difference: "day": 5 and "savedDay": 4 can hold
      // together.
      auto bytes = startup->Storage().ReadFile(state::ArchiveManager::SavePath());
      if (!bytes) return std::string("expectGame: there is no save file");
      auto saved = state::ArchiveManager::Instance().ReadFileContent(*bytes);
      if (!saved) return std::string("expectGame: the save file does not read");
      if (args.contains("savedDay")) {
        if (!saved->singleGameData) return std::string("expectGame: the save holds no run");
        if (saved->singleGameData->day != args["savedDay"].get<int>())
          return "expectGame: the save holds day " + std::to_string(saved->singleGameData->day);
      }
      // Takes the same "run" and "items" form as the live check; its messages begin with
      // "expectGame saved".
      if (args.contains("saved"))
        if (auto error = CheckAccount(saved.get(), args["saved"], "expectGame saved"); !error.empty()) return error;
    }
    return std::string();
  });
  // The in-run quit menu's give-up: the give-up hint (its buttons are clicked by path).
  scenario.AddStep("giveUp", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json&) {
    if (!startup || !startup->GetGame().gameEntered) return std::string("giveUp: the game is not entered yet");
    run::SingleGameManager::Instance().OnGiveUp();
    return std::string();
  });
  // The other groups get the same `startup` reference, so they act on the game that startGame
  // made.
  AddDialogSteps(scenario, startup);
  AddNpcSteps(scenario, startup);
  AddMainScreenSteps(scenario, startup);
  AddEconomySteps(scenario, startup);
  AddSignInSteps(scenario, startup);
  AddTitleSteps(scenario, startup);
  AddStorySteps(scenario, startup);
  AddFightSteps(scenario, startup);
  AddBattlePageSteps(scenario, startup);
  AddSceneSteps(scenario, startup);
  AddMapSteps(scenario, startup);
}

int ReportGame(const game::GameStartup* startup) {
  // Without a game there is nothing to report, and this counts as success. A start-up still under
  // way also gives 0; only the Failed phase gives 1 or 2.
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
