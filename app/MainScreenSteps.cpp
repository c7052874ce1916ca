// Scenario steps of the in-run screens (see MainScreenSteps.h).
#include "app/MainScreenSteps.h"

#include "core/EventCenter.h"
#include "core/SceneType.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"
#include "run/TaskManager.h"
#include "state/RecordManager.h"
#include "ui/PanelManager.h"
#include "world/GameSceneManager.h"
#include "world/NPCManager.h"
#include "world/SingleNPCView.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace app {
namespace {

// NPC figures standing in for the walkable scenes' views, by NPC id.
std::map<int, engine::Handle<world::SingleNPCView>>& Figures() {
  // Holds handles instead of plain pointers: Figure asks Get() before it uses one again and builds
  // a new figure when that gives null.
  static std::map<int, engine::Handle<world::SingleNPCView>> figures;
  return figures;
}

// Returns the NPC's figure, making it on first use. The index operator adds an empty handle for a
// new id, which reads as null and leads on to the creation. An "enter" and a later "leave" for
// 10002 thus carry the same view, on the object "NPCFigure10002".
world::SingleNPCView* Figure(engine::headless::HeadlessBackend& b, int npcId) {
  auto& figures = Figures();
  if (auto* v = figures[npcId].Get()) return v;
  engine::GameObject* o = b.GetEngine().GetScene().CreateObject("NPCFigure" + std::to_string(npcId));
  auto* v = o->AddComponent<world::SingleNPCView>();
  // Looked up only when the figure is made; later calls return the view with the data it already
  // has.
  v->npcData = world::NPCManager::Instance().FindNPCData(npcId);
  figures[npcId] = v;
  return v;
}

// An empty text means the step may go on; otherwise the step returns this message as its own
// failure.
std::string MainScreenEntered(const std::unique_ptr<game::GameStartup>& startup, const char* step) {
  if (!startup || !startup->GetGame().gameEntered) return std::string(step) + ": the game is not entered yet";
  return {};
}

}  // namespace

// As `startup` is captured by reference, these steps can be registered before any game exists.
// expectChildren alone does not ask for it and looks only at the backend's objects.
void AddMainScreenSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup) {
  scenario.AddStep("expectPanels", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (auto e = MainScreenEntered(startup, "expectPanels"); !e.empty()) return e;
    const nlohmann::json& want = step["expectPanels"];
    if (!want.is_object()) return std::string("expectPanels: needs {\"<panel kind>\": count}");
    // Panels are matched by the name of their object. Kinds that are not listed are not checked,
    // so {"QuitMenuPanel": 1} passes with other panels open; a count of 0 checks that a kind is
    // closed.
    for (const auto& [type, count] : want.items()) {
      int open = 0;
      for (ui::PanelBase* p : ui::PanelManager::Instance().OpenPanels())
        if (p->gameObject().Name() == type) ++open;
      if (!count.is_number_integer() || open != count.get<int>())
        return "expectPanels: " + std::to_string(open) + " open " + type + ", not " + count.dump();
    }
    return std::string();
  });
  scenario.AddStep("expectChildren", [](engine::headless::HeadlessBackend& b, const nlohmann::json& step) {
    const nlohmann::json& args = step["expectChildren"];
    if (!args.is_object() || !args.contains("path") || !args.contains("count"))
      return std::string("expectChildren: needs {\"path\": ..., \"count\": n}");
    engine::GameObject* o = b.Find(args["path"].get<std::string>());
    if (!o) return "expectChildren: no object at " + args["path"].get<std::string>();
    int active = 0;
    // Counts direct children by their own active flag. A child that is switched on still counts
    // when an object above it is hidden, and grandchildren do not count.
    for (size_t i = 0; i < o->ChildCount(); ++i) active += o->Child(i)->ActiveSelf() ? 1 : 0;
    if (active != args["count"].get<int>())
      return "expectChildren: " + std::to_string(active) + " active children under " + o->Path();
    if (args.contains("first")) {
      // The first active child in child order, not simply child 0: with three children of which
      // the first is inactive, the count is 2 and "first" is compared with the second one's text.
      engine::GameObject* first = nullptr;
      for (size_t i = 0; i < o->ChildCount() && !first; ++i)
        if (o->Child(i)->ActiveSelf()) first = o->Child(i);
      // Stays null when no child is active or the child has no text. Either fails the check, even
      // against an empty "first", and the message then shows ''.
      engine::Text* t = first ? first->GetComponentInChildren<engine::Text>() : nullptr;
      if (!t || t->GetText() != args["first"].get<std::string>())
        return "expectChildren: the first child shows '" + (t ? t->GetText() : std::string()) + "'";
    }
    return std::string();
  });
  scenario.AddStep("addRecords", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (auto e = MainScreenEntered(startup, "addRecords"); !e.empty()) return e;
    const nlohmann::json& args = step["addRecords"];
    if (!args.is_object() || !args.contains("count")) return std::string("addRecords: needs {\"count\": n}");
    const std::string prefix = args.value("prefix", std::string("记录"));
    int n = args["count"].get<int>();
    // Checked before the loop, so a count out of range adds no lines at all. 0 is allowed and adds
    // none.
    if (n < 0 || n > 10000) return std::string("addRecords: count must lie in 0..10000");
    // Numbers start at 1 in every call: a count of 3 gives 记录1, 记录2, 记录3, and a second call
    // repeats the same texts unless it has another prefix.
    for (int i = 1; i <= n; ++i) state::RecordManager::Instance().AddRecord(prefix + std::to_string(i));
    return std::string();
  });
  scenario.AddStep("npcTrigger", [&startup](engine::headless::HeadlessBackend& b, const nlohmann::json& step) {
    if (auto e = MainScreenEntered(startup, "npcTrigger"); !e.empty()) return e;
    const nlohmann::json& args = step["npcTrigger"];
    if (!args.is_object() || !args.contains("npc") || !args.contains("event"))
      return std::string("npcTrigger: needs {\"npc\": id, \"event\": \"enter\"|\"leave\"|\"open\"}");
    // The figure is fetched before the event name is looked at, so even a step with an unknown
    // event leaves a figure behind for that NPC.
    world::SingleNPCView* v = Figure(b, args["npc"].get<int>());
    const std::string event = args["event"].get<std::string>();
    // "enter" and "leave" send the view itself, while "open" sends the view's npcData. The boxed
    // type has to suit the event, since listeners take the argument out by its type.
    if (event == "enter")
      core::EventCenter::Broadcast(core::TheEventType::OnTriggerNPC, {core::BoxedValue(v)});
    else if (event == "leave")
      core::EventCenter::Broadcast(core::TheEventType::OnLeaveNPC, {core::BoxedValue(v)});
    else if (event == "open")
      core::EventCenter::Broadcast(core::TheEventType::OnLeaveNPCByData, {core::BoxedValue(v->npcData)});
    else
      return "npcTrigger: unknown event " + event;
    return std::string();
  });
  scenario.AddStep("timedWait", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json&) {
    if (auto e = MainScreenEntered(startup, "timedWait"); !e.empty()) return e;
    // Declared as std::function<void()> and not with auto, so the box holds that type. A lambda's
    // own type could not be asked for by a listener elsewhere.
    std::function<void()> done = [] {};
    core::EventCenter::Broadcast(core::TheEventType::AddBaoLuZhi, {core::BoxedValue(done)});
    return std::string();
  });
  scenario.AddStep("achievement", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (auto e = MainScreenEntered(startup, "achievement"); !e.empty()) return e;
    const nlohmann::json& args = step["achievement"];
    if (!args.is_object() || !args.contains("type") || !args["type"].is_number_integer())
      return std::string("achievement: needs {\"type\": n, \"text\": \"1\"}");
    // "type" is the numeric value of a cfg::TaskType. "text" must be a JSON string, "1" and not 1,
    // because value() throws when the stored type does not fit the default's.
    run::TaskManager::Instance().GetAchievement(static_cast<cfg::TaskType>(args["type"].get<int>()),
                                                args.value("text", std::string("1")));
    return std::string();
  });
  scenario.AddStep("goToScene", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (auto e = MainScreenEntered(startup, "goToScene"); !e.empty()) return e;
    // Takes the scene's name, not its number, and an unknown name ends the step before any switch.
    // A value that is not a string makes get() throw instead of giving this message.
    auto type = core::NamedEnum<core::SceneType>::FromName(step["goToScene"].get<std::string>());
    if (!type) return "goToScene: no scene " + step["goToScene"].dump();
    // Goes through the manager's own scene switch, unlike fightAt, which only sets curSceneType
    // and rebuilds the markers.
    world::GameSceneManager::Instance().GoToScene(*type);
    return std::string();
  });
}

}  // namespace app
