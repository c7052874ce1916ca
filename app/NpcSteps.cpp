/*
 * Registers the steps that click, change and check the run's NPCs and that check what the knapsack
 * holds. The NPC steps share one lookup that turns each missing precondition into its own error
 * text, and number checks share one comparison. The noteItems step stores the knapsack total in a
 * process-wide value that a later expectItem with "gainedAtLeast" subtracts, so the order of those
 * two matters. As handlers keep a reference to the startup pointer, it must outlive them.
 */
#include "app/NpcSteps.h"

#include <string>

#include "core/InstanceRegistry.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"
#include "state/ItemManager.h"
#include "state/RoleManager.h"
#include "world/NPCManager.h"

namespace app {

namespace {

// The run's NPC the step names, or an error text.
std::string FindNpc(const std::unique_ptr<game::GameStartup>& startup, const char* name, const nlohmann::json& args,
                    world::NPCManager::NPCPtr& out) {
  // The checks run from the outside in: game entered, run present, argument well formed, NPC
  // found. The run's data is tested before the NPC manager is asked, and the id's type before it
  // is read as a number. The caller may use the NPC only when the returned text is empty.
  if (!startup || !startup->GetGame().gameEntered) return std::string(name) + ": the game is not entered yet";
  const auto& info = state::RoleManager::Instance().CurGameInfo;
  if (!info || !info->singleGameData) return std::string(name) + ": there is no run";
  if (!args.is_object() || !args.contains("npc") || !args["npc"].is_number_integer())
    return std::string(name) + ": needs {\"npc\": id, ...}";
  out = world::NPCManager::Instance().FindNPCData(args["npc"].get<int32_t>());
  if (!out) return std::string(name) + ": the run has no NPC " + args["npc"].dump();
  return "";
}

// A number field of the step, checked against the value; "" when absent or equal.
std::string Check(const char* step, const nlohmann::json& args, const char* key, int64_t value) {
  // The messages give the actual value first. With a value of 1 and {"remainNum": 0} the result is
  // "expectNpc: remainNum is 1, not 0". An absent key passes, which is what makes every compared
  // field optional.
  if (!args.contains(key)) return "";
  if (!args[key].is_number_integer()) return std::string(step) + ": \"" + key + "\" is a number";
  if (args[key].get<int64_t>() == value) return "";
  return std::string(step) + ": " + key + " is " + std::to_string(value) + ", not " + args[key].dump();
}

// Every item the knapsack holds, summed over its slots.
int64_t KnapsackTotal() {
  const auto& info = state::RoleManager::Instance().CurGameInfo;
  // All kinds of item are added together, so swapping one item for another leaves the total
  // unchanged. Empty slots are skipped, and without game info the total is 0.
  int64_t total = 0;
  if (info)
    for (const auto& slot : info->itemList)
      if (slot) total += slot->num;
  return total;
}

// The knapsack total the last "noteItems" step saw; dropped with every other global on a reset.
int64_t& NotedTotal() {
  // Both statics are set up on the first call. The flag's initializer runs just once, so the reset
  // callback is registered a single time and before the caller can store a note through the
  // returned reference.
  static int64_t value = 0;
  static const bool registered = [] {
    core::InstanceRegistry::Add("NpcSteps.notedTotal", [] { NotedTotal() = 0; });
    return true;
  }();
  (void)registered;
  return value;
}

}  // namespace

void AddNpcSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup) {
  scenario.AddStep("clickNPC", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    world::NPCManager::NPCPtr npc;
    if (auto error = FindNpc(startup, "clickNPC", step["clickNPC"], npc); !error.empty()) return error;
    world::NPCManager::Instance().OnClickNPCView(npc);
    return std::string();
  });

  scenario.AddStep("npcUse", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    const nlohmann::json& args = step["npcUse"];
    world::NPCManager::NPCPtr npc;
    if (auto error = FindNpc(startup, "npcUse", args, npc); !error.empty()) return error;
    if (args.contains("todayUseNum")) {
      if (!args["todayUseNum"].is_number_integer()) return std::string("npcUse: \"todayUseNum\" is a number");
      // The new value is written straight into the NPC's record. A step without this field changes
      // nothing and merely proves that the NPC exists.
      npc->todayUseNum = args["todayUseNum"].get<int32_t>();
    }
    return std::string();
  });

  scenario.AddStep("expectNpc", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    const nlohmann::json& args = step["expectNpc"];
    world::NPCManager::NPCPtr npc;
    if (auto error = FindNpc(startup, "expectNpc", args, npc); !error.empty()) return error;
    // The first pair is written with its full type so that the braced pairs after it can take the
    // same one. The values widen to 64 bits for the shared check. The fields are compared in this
    // order, and the first mismatch ends the step.
    for (auto [key, value] : {std::pair<const char*, int64_t>{"remainNum", npc->remainNum},
                              {"todayUseNum", npc->todayUseNum},
                              {"haoGanDu", npc->haoGanDu}}) {
      if (auto error = Check("expectNpc", args, key, value); !error.empty()) return error;
    }
    return std::string();
  });

  scenario.AddStep("noteItems", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json&) {
    if (!startup || !startup->GetGame().gameEntered) return std::string("noteItems: the game is not entered yet");
    // A second noteItems replaces the first, so gains are counted from the latest note.
    NotedTotal() = KnapsackTotal();
    return std::string();
  });

  scenario.AddStep("expectItem", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (!startup || !startup->GetGame().gameEntered) return std::string("expectItem: the game is not entered yet");
    const nlohmann::json& args = step["expectItem"];
    // This form is handled first and returns on its own, so "id", "count" and "atLeast" in the
    // same step are not looked at.
    if (args.is_object() && args.contains("gainedAtLeast")) {
      if (!args["gainedAtLeast"].is_number_integer()) return std::string("expectItem: \"gainedAtLeast\" is a number");
      // This is a net change: items spent since the note lower it, and it can be negative. With 12
      // noted and 15 held now the gain is 3, which fails a wanted 5. Without an earlier note the
      // base is 0, and the whole knapsack counts as gained.
      const int64_t gained = KnapsackTotal() - NotedTotal();
      if (gained < args["gainedAtLeast"].get<int64_t>())
        return "expectItem: the knapsack gained " + std::to_string(gained) + " items since noteItems, fewer than " +
               args["gainedAtLeast"].dump();
      return std::string();
    }
    if (!args.is_object() || !args.contains("id") || !args["id"].is_number_integer())
      return std::string("expectItem: needs {\"id\": item id, \"count\" or \"atLeast\": n}");
    const int64_t held = state::ItemManager::Instance().FindItemNum(args["id"].get<int32_t>());
    // "count" asks for the exact number and "atLeast" for a minimum. A step may give both, and
    // then both must hold.
    if (auto error = Check("expectItem", args, "count", held); !error.empty()) return error;
    if (args.contains("atLeast")) {
      if (!args["atLeast"].is_number_integer()) return std::string("expectItem: \"atLeast\" is a number");
      if (held < args["atLeast"].get<int64_t>())
        return "expectItem: the knapsack holds " + std::to_string(held) + " of " + args["id"].dump() + ", fewer than " +
               args["atLeast"].dump();
    }
    return std::string();
  });
}

}  // namespace app
