/*
 * Adds the scenario step that overwrites property values of the current run, with an error text
 * for bad input and an empty string for success.
 */
#include "app/BattlePageSteps.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"
#include "state/PropertyManager.h"

namespace app {

// The step keeps a reference to startup and looks at it only when it runs, so it can be registered
// before the game exists. The pointer variable must outlive the scenario's use of the step.
void AddBattlePageSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup) {
  scenario.AddStep("setProperty", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (!startup || !startup->GetGame().gameEntered) return std::string("setProperty: the game is not entered yet");
    const nlohmann::json& want = step["setProperty"];
    if (!want.is_object() || want.empty()) return std::string("setProperty: needs {\"<property id>\": value}");
    auto& props = state::PropertyManager::Instance();
    // Every entry checked before any is set: a bad one leaves the run as it was.
    for (const auto& [key, value] : want.items()) {
      int id = 0;
      try {
        // std::stoi throws on text without a leading number and on values outside int; both become
        // the step's error.
        id = std::stoi(key);
      } catch (const std::exception&) {
        return "setProperty: '" + key + "' is no property id";
      }
      if (!props.FindRealProperty(id)) return "setProperty: the run has no property " + key;
      if (!value.is_number_integer()) return "setProperty: property " + key + " needs a whole number";
    }
    for (const auto& [key, value] : want.items()) props.SetRealProperty(std::stoi(key), value.get<int64_t>());
    return std::string();
  });
}

}  // namespace app
