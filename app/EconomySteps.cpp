/*
 * Adds scenario steps for the shop and property side of the game: opening a shop screen, clicking
 * a cell in a list, granting the doubled daily result and checking property values. Those that
 * need a running game test Entered first, while clickCell works on whatever objects the backend
 * can find. Each returns an error text that says what was wrong, or an empty string when it
 * succeeded.
 */
#include "app/EconomySteps.h"

#include <exception>
#include <string>

#include "core/EventCenter.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"
#include "state/PropertyManager.h"
#include "state/views/ShopPanel.h"
#include "ui/PanelManager.h"
#include "world/NPCManager.h"

namespace app {
namespace {

bool Entered(const std::unique_ptr<game::GameStartup>& startup) { return startup && startup->GetGame().gameEntered; }

// The first shown descendant of that name (the object itself for an empty name).
engine::GameObject* ShownNamed(engine::GameObject* root, const std::string& name) {
  // A hidden object ends the search for its whole subtree. The walk goes depth first and tests a
  // parent before its children, so the outermost match on a branch wins.
  if (!root || !root->ActiveInHierarchy()) return nullptr;
  if (name.empty() || root->Name() == name) return root;
  for (size_t i = 0; i < root->ChildCount(); ++i)
    if (engine::GameObject* found = ShownNamed(root->Child(i), name)) return found;
  return nullptr;
}

}  // namespace

void AddEconomySteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup) {
  scenario.AddStep("openShop", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (!Entered(startup)) return std::string("openShop: the game is not entered yet");
    const nlohmann::json& args = step["openShop"];
    if (!args.is_object() || !args.contains("npc") || !args["npc"].is_number_integer())
      return std::string("openShop: needs {\"npc\": <shop NPC id>}");
    const int npcId = args["npc"].get<int>();
    auto npc = world::NPCManager::Instance().FindNPCData(npcId);
    if (!npc) return "openShop: the run has no NPC " + std::to_string(npcId);
    auto& pm = ui::PanelManager::Instance();
    // Without a "layer" the shop opens on layer 2.
    const int layer = args.value("layer", 2);
    engine::Transform* layers[] = {pm.trans_layer0, pm.trans_layer1, pm.trans_layer2, pm.trans_layer3, pm.trans_layer4};
    // Has to come before layers[layer] is read, as the array has just the five entries 0 to 4.
    if (layer < 0 || layer > 4) return std::string("openShop: layer must be 0 to 4");
    if (!pm.OpenPanel<state::ShopPanel>(layers[layer], {core::BoxedValue(npc)}))
      return std::string("openShop: the shop screen could not be opened");
    return std::string();
  });
  scenario.AddStep("clickCell", [](engine::headless::HeadlessBackend& b, const nlohmann::json& step) {
    const nlohmann::json& args = step["clickCell"];
    if (!args.is_object() || !args.contains("in") || !args["in"].is_string() || !args.contains("index") ||
        !args["index"].is_number_integer() || args["index"].get<int>() < 0)
      return std::string("clickCell: needs {\"in\": \"<path>\", \"index\": n, \"button\": \"<name>\"}");
    const std::string in = args["in"].get<std::string>();
    engine::GameObject* list = b.Find(in);
    if (!list || !list->ActiveInHierarchy()) return "clickCell: no shown object at '" + in + "'";
    const size_t index = size_t(args["index"].get<int>());
    size_t seen = 0;
    engine::GameObject* cell = nullptr;
    for (size_t i = 0; i < list->ChildCount() && !cell; ++i)
      if (engine::GameObject* c = list->Child(i); c->ActiveInHierarchy() && seen++ == index) cell = c;
    if (!cell) return "clickCell: '" + in + "' shows " + std::to_string(seen) + " cells";
    const std::string button = args.value("button", std::string());
    // With no "button" given the name is empty, and the cell itself is the target.
    engine::GameObject* target = ShownNamed(cell, button);
    if (!target) return "clickCell: cell " + std::to_string(index) + " shows no '" + button + "'";
    engine::Rect box = target->transform().WorldBounds();
    // The click goes to a point, the middle of the target's bounds: a box at x 100 with width 40
    // is clicked at x 120.
    b.ClickAt({box.x + box.width / 2, box.y + box.height / 2});
    return std::string();
  });
  scenario.AddStep("adReward", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (!Entered(startup)) return std::string("adReward: the game is not entered yet");
    if (step["adReward"] != "DoubleGetDailyProAward")
      return std::string("adReward: only the daily result's doubling (\"DoubleGetDailyProAward\") is granted here");
    // Posts the reward event directly, so the script needs no ad to be played; the effect is up to
    // the event's listeners.
    core::EventCenter::Broadcast(core::TheEventType::DoubleGetDailyProAdd);
    return std::string();
  });
  scenario.AddStep("expectProperty", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (!Entered(startup)) return std::string("expectProperty: the game is not entered yet");
    const nlohmann::json& want = step["expectProperty"];
    if (!want.is_object()) return std::string("expectProperty: needs {\"<property id>\": value}");
    // Stops at the first entry that fails, so one error is reported at a time; an empty object
    // passes.
    for (const auto& [key, value] : want.items()) {
      int id = 0;
      try {
        id = std::stoi(key);
      } catch (const std::exception&) {
        return "expectProperty: '" + key + "' is no property id";
      }
      auto entry = state::PropertyManager::Instance().FindRealProperty(id);
      if (!entry) return "expectProperty: the run has no property " + key;
      // The type is tested before get, so a value that is no whole number is reported as a
      // mismatch instead of being converted.
      if (!value.is_number_integer() || entry->num != value.get<int64_t>())
        return "expectProperty: property " + key + " is " + std::to_string(entry->num) + ", not " + value.dump();
    }
    return std::string();
  });
}

}  // namespace app
