/*
 * Registers two script steps for places of the city map: one writes fields of a place's record,
 * the other compares them and counts matching lines of the run log. Both refuse to work until the
 * game is entered, then find the place through one shared helper. Each handler returns an empty
 * string on success and the error text otherwise. The handlers hold the caller's startup pointer
 * by reference, so they see a game created after registration, and that pointer variable must
 * outlive them.
 */
#include "app/MapSteps.h"

#include <nlohmann/json.hpp>

#include <string>

#include "core/LanguageUtil.h"
#include "core/SceneType.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"
#include "state/RecordManager.h"
#include "world/GameSceneManager.h"

namespace app {

namespace {

// The place record a step names, or an error.
state::PosData* MapStepPlace(const nlohmann::json& args, const char* step, std::string& error) {
  if (!args.is_object() || !args.contains("scene") || !args["scene"].is_string()) {
    error = std::string(step) + ": needs {\"scene\": \"Name\", ...}";
    return nullptr;
  }
  auto type = core::NamedEnum<core::SceneType>::FromName(args["scene"].get<std::string>());
  // A name that is no scene type and a scene without a record in this run both end as null here,
  // so they share the error below.
  state::PosData* pos = type ? world::GameSceneManager::Instance().FindPosData(*type) : nullptr;
  if (!pos) error = std::string(step) + ": the run has no place " + args["scene"].dump();
  return pos;
}

}  // namespace

void AddMapSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup) {
  scenario.AddStep("placeState", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (!startup || !startup->GetGame().gameEntered) return std::string("placeState: the game is not entered yet");
    std::string error;
    state::PosData* pos = MapStepPlace(step["placeState"], "placeState", error);
    if (!pos) return error;
    const nlohmann::json& args = step["placeState"];
    // Both fields are optional, and one the step leaves out keeps its present value.
    if (args.contains("escaped")) pos->todayEscaped = args["escaped"].get<bool>();
    if (args.contains("exposure")) pos->baoLuZhi = args["exposure"].get<int>();
    return std::string();
  });
  scenario.AddStep("expectPlace", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (!startup || !startup->GetGame().gameEntered) return std::string("expectPlace: the game is not entered yet");
    std::string error;
    state::PosData* pos = MapStepPlace(step["expectPlace"], "expectPlace", error);
    if (!pos) return error;
    const nlohmann::json& args = step["expectPlace"];
    if (args.contains("exposure") && pos->baoLuZhi != args["exposure"].get<int>())
      return "expectPlace: the exposure is " + std::to_string(pos->baoLuZhi);
    if (args.contains("records")) {
      const cfg::SceneSetting* row = pos->setting.Row();
      // Both parts go through the language lookup, so the searched text has to match what the log
      // wrote in the same language. Without a settings row only the first part is left, and
      // records for other places can match too.
      const std::string line =
          core::LanguageUtil::GetLanguageStr("前往") + (row ? core::LanguageUtil::GetLanguageStr(row->Name) : "");
      int n = 0;
      // The comparison adds 0 or 1, so a record counts once however often it holds the text. It is
      // a substring search, so words around the text do no harm.
      for (const auto& record : state::RecordManager::Instance().recordList)
        n += record.find(line) != std::string::npos;
      if (n != args["records"].get<int>())
        return "expectPlace: " + std::to_string(n) + " run-log lines hold \"" + line + "\"";
    }
    return std::string();
  });
}

}  // namespace app
