/*
 * Registers the steps that hand out story keys, offer an NPC's ending, start a new run and check
 * story progress. The three acting steps need an entered game, while the check needs only a
 * started one. Number lists from the script go through one reader, and the lists found in the game
 * are printed in the same bracketed form in errors. The handlers refer to the caller's startup
 * pointer, which must outlive them.
 */
#include "app/StorySteps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/enums/NPCIDType.h"
#include "engine/Prefs.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"
#include "run/SingleGameManager.h"
#include "state/GameTimeManager.h"
#include "state/RoleManager.h"
#include "world/NPCManager.h"
#include "world/StartStoryManager.h"

namespace app {

namespace {

std::string StoryEntered(const std::unique_ptr<game::GameStartup>& startup, const char* step) {
  if (!startup || !startup->GetGame().gameEntered) return std::string(step) + ": the game is not entered yet";
  return std::string();
}

// The numbers of a JSON array, or an error naming the step.
std::string Numbers(const nlohmann::json& value, const std::string& where, std::vector<int>& out) {
  // Numbers are appended to the output as they are read, so after an error it can hold the part
  // before the bad entry. Callers return the error and drop the list.
  if (!value.is_array()) return where + " needs an array of numbers";
  for (const auto& v : value) {
    if (!v.is_number_integer()) return where + " needs an array of numbers";
    out.push_back(v.get<int>());
  }
  return std::string();
}

// The numbers 3 and 7 become "[3, 7]", and an empty list becomes "[]".
std::string Join(const std::vector<int>& list) {
  std::string s;
  for (int v : list) s += (s.empty() ? "" : ", ") + std::to_string(v);
  return "[" + s + "]";
}

}  // namespace

void AddStorySteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup) {
  scenario.AddStep("getKey", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (auto error = StoryEntered(startup, "getKey"); !error.empty()) return error;
    std::vector<int> keys;
    if (auto error = Numbers(step["getKey"], "getKey", keys); !error.empty()) return error;
    std::vector<state::NPCKey> list;
    for (int key : keys) {
      // The range is tested before the cast to the key type. The whole list is built before any
      // key is given, so [3, 40] fails on 40 and does not hand out 3 either.
      if (key < 1 || key > 35) return "getKey: " + std::to_string(key) + " is no story key (1 to 35)";
      list.push_back(static_cast<state::NPCKey>(key));
    }
    world::NPCManager::Instance().GetKey(list);
    return std::string();
  });
  scenario.AddStep("npcEnding", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (auto error = StoryEntered(startup, "npcEnding"); !error.empty()) return error;
    const nlohmann::json& args = step["npcEnding"];
    if (!args.is_object() || !args.contains("npc") || !args["npc"].is_number_integer())
      return std::string("npcEnding: needs {\"npc\": <NPC id>}");
    const int id = args["npc"].get<int>();
    // The NPC is looked up before its id is judged, so an NPC absent from the run and one without
    // an ending give different errors.
    auto npc = world::NPCManager::Instance().FindNPCData(id);
    if (!npc) return "npcEnding: the run has no NPC " + std::to_string(id);
    if (id != static_cast<int>(cfg::NPCIDType::DeMiTeLi))
      return "npcEnding: NPC " + std::to_string(id) + " offers no ending";
    // A false result means that the ending was not shown, and the step reports that as a failure.
    if (!world::NPCManager::Instance().ShowDeMiTeLiEnding(npc)) return std::string("npcEnding: no ending is offered");
    return std::string();
  });
  scenario.AddStep("newRun", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json&) {
    if (auto error = StoryEntered(startup, "newRun"); !error.empty()) return error;
    // Starting is refused while a run is live, so a script has to end the old run first.
    if (run::SingleGameManager::Instance().HasRun()) return std::string("newRun: a run is still live");
    // The run is created before the day is started, so the day start works on the new run.
    run::SingleGameManager::Instance().StartNewGame({});
    state::GameTimeManager::Instance().OnDayStart();
    return std::string();
  });
  scenario.AddStep("expectStory", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (!startup) return std::string("expectStory: the game is not started");
    const nlohmann::json& args = step["expectStory"];
    if (!args.is_object()) return std::string("expectStory: needs an object");
    if (args.contains("finished")) {
      engine::Prefs* prefs = engine::Prefs::Current();
      // Only the presence of the key counts; its value is not read. Without a preferences store
      // the story counts as not finished.
      const bool finished = prefs && prefs->HasKey(world::StartStoryManager::key_finishStartStory);
      if (!args["finished"].is_boolean()) return std::string("expectStory: \"finished\" is true or false");
      if (finished != args["finished"].get<bool>())
        return std::string("expectStory: the opening story is ") + (finished ? "finished" : "not finished");
    }
    const auto& info = state::RoleManager::Instance().CurGameInfo;
    if (args.contains("endings")) {
      std::vector<int> want, have;
      if (auto error = Numbers(args["endings"], "expectStory: \"endings\"", want); !error.empty()) return error;
      // Without game info the list stays empty, so "endings": [] passes and any other list fails.
      if (info)
        for (auto type : info->triggeredNPCResList) have.push_back(static_cast<int>(type));
      // The lists are compared element by element, so order and repeats matter: a wanted [1, 2]
      // does not match [2, 1].
      if (have != want) return "expectStory: the account has reached the endings " + Join(have);
    }
    if (args.contains("keys")) {
      std::vector<int> want, have;
      if (auto error = Numbers(args["keys"], "expectStory: \"keys\"", want); !error.empty()) return error;
      // Missing game info and a missing run both give null here, which leaves the key list empty.
      // An expected [] therefore also passes when no run exists.
      const auto* run = info ? info->singleGameData.get() : nullptr;
      if (run)
        for (auto key : run->npcKeysList) have.push_back(static_cast<int>(key));
      if (have != want) return "expectStory: the run holds the story keys " + Join(have);
    }
    return std::string();
  });
}

}  // namespace app
