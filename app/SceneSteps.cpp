// Scenario steps of the walkable scenes (see SceneSteps.h).
#include "app/SceneSteps.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"
#include "run/SingleGameBGMenuPanel.h"
#include "ui/PanelManager.h"
#include "world/RoleView.h"
#include "world/SingleScenePanel.h"
#include "world/TriggerNPCBtnView.h"

namespace app {
namespace {

// An empty result means that the step may go on; each step here calls this before it touches a
// panel or the engine.
std::string SceneStepEntered(const std::unique_ptr<game::GameStartup>& startup, const char* step) {
  if (!startup || !startup->GetGame().gameEntered) return std::string(step) + ": the game is not entered yet";
  return {};
}

// The main screen's name button of an NPC, or null.
world::TriggerNPCBtnView* SceneStepTriggerButton(int npcId) {
  auto* screen = ui::PanelManager::Instance().GetPanel<run::SingleGameBGMenuPanel>();
  if (!screen) return nullptr;
  for (const auto& h : screen->curTriggerNPCBtnViewList) {
    // The cast gives null for an empty handle as well as for another type, so the single test on
    // btn covers both. Inactive buttons are passed over, because a player could not see or click
    // them.
    auto* btn = dynamic_cast<world::TriggerNPCBtnView*>(h.Get());
    if (btn && btn->npc && btn->npc->settingId == npcId && btn->gameObject().ActiveInHierarchy()) return btn;
  }
  return nullptr;
}

// Takes the first open panel that is a walkable scene, or null when there is none.
world::SingleScenePanel* SceneStepOpenScene() {
  for (ui::PanelBase* p : ui::PanelManager::Instance().OpenPanels())
    if (auto* scene = dynamic_cast<world::SingleScenePanel*>(p)) return scene;
  return nullptr;
}

}  // namespace

void AddSceneSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup) {
  scenario.AddStep("holdKey", [&startup](engine::headless::HeadlessBackend& b, const nlohmann::json& step) {
    if (auto e = SceneStepEntered(startup, "holdKey"); !e.empty()) return e;
    const nlohmann::json& args = step["holdKey"];
    if (!args.is_object() || !args.contains("key") || !args["key"].is_string() || !args.contains("seconds") ||
        !args["seconds"].is_number())
      return std::string("holdKey: needs {\"key\": \"d\", \"seconds\": s}");
    const engine::Key key = engine::KeyFromName(args["key"].get<std::string>());
    if (key == engine::Key::Unknown) return "holdKey: unknown key " + args["key"].dump();
    const double seconds = args["seconds"].get<double>();
    // The condition is written as a negated range, so a value that compares with nothing is
    // refused too. Both ends, 0 and 600, are allowed.
    if (!(seconds >= 0 && seconds <= 600)) return std::string("holdKey: seconds must lie in 0..600");
    // 0 stands for no trigger, so the key is then held for the whole time.
    const int until = args.value("untilTrigger", 0);
    engine::Input& in = b.GetEngine().GetInput();
    in.FeedKey(key, true);
    // Rounds to the nearest whole frame: 1 second at 0.03 seconds a frame is 33.3, which gives 33
    // frames.
    const int frames = int(seconds / double(b.frameSeconds) + 0.5);
    // Without a trigger there is nothing to wait for, so this starts as true and the error after
    // the loop cannot occur. The loop condition tests the id as well, or it would stop before its
    // first frame.
    bool reached = until == 0;
    for (int i = 0; i < frames && !(until != 0 && reached); ++i) {
      b.StepFrame();
      // The button is looked for after each frame, so even one that is already listed costs one
      // frame. With 0 seconds no frame runs, and waiting for a trigger ends in the error.
      if (until != 0 && SceneStepTriggerButton(until)) reached = true;
    }
    // The key is released before the result is judged, so a failed wait does not leave it held for
    // later steps. The extra frame lets the game run once with the key up.
    in.FeedKey(key, false);
    b.StepFrame();
    if (!reached) return "holdKey: no name button of NPC " + std::to_string(until) + " appeared";
    return std::string();
  });
  scenario.AddStep("clickTriggerBtn", [&startup](engine::headless::HeadlessBackend& b, const nlohmann::json& step) {
    if (auto e = SceneStepEntered(startup, "clickTriggerBtn"); !e.empty()) return e;
    if (!step["clickTriggerBtn"].is_number_integer()) return std::string("clickTriggerBtn: needs an NPC id");
    const int id = step["clickTriggerBtn"].get<int>();
    world::TriggerNPCBtnView* btn = SceneStepTriggerButton(id);
    if (!btn) return "clickTriggerBtn: the main screen lists no name button of NPC " + std::to_string(id);
    // Brings the layout up to date first, since the click point is taken from the button's bounds.
    b.GetEngine().GetScene().RunLayout();
    const engine::Vec2 point = btn->transform().WorldBounds().Center();
    std::vector<engine::RaycastHit> hits;
    b.GetEngine().GetEventSystem().RaycastAll(point, hits);
    // Only the first hit counts. It may be the button or an object inside it, such as its label;
    // anything else in front means that a player's click would not reach the button.
    if (hits.empty() ||
        (hits.front().object != &btn->gameObject() && !hits.front().object->IsChildOf(btn->gameObject())))
      return "clickTriggerBtn: the name button of NPC " + std::to_string(id) + " is covered";
    // Clicks at the point rather than calling the button's handler, so the click takes the input
    // path just checked.
    b.ClickAt(point);
    return std::string();
  });
  scenario.AddStep("expectRole", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (auto e = SceneStepEntered(startup, "expectRole"); !e.empty()) return e;
    const nlohmann::json& args = step["expectRole"];
    if (!args.is_object()) return std::string("expectRole: needs an object");
    world::SingleScenePanel* scene = SceneStepOpenScene();
    world::RoleView* role = scene ? scene->roleView : nullptr;
    if (!role) return std::string("expectRole: no walkable scene is open");
    if (args.contains("status")) {
      const std::string want = args["status"].get<std::string>();
      // Any status other than Moving and Idle is reported as "None".
      const std::string have = role->statusType == world::RoleStatusType::Moving ? "Moving"
                               : role->statusType == world::RoleStatusType::Idle ? "Idle"
                                                                                 : "None";
      if (have != want) return "expectRole: the figure is " + have;
    }
    if (args.contains("facing")) {
      const float sx = role->trans_icon->LocalScale().x;
      // The direction is read from the sign of the icon's horizontal scale: a scale of -1 gives
      // facing 1, while a scale of 1 gives facing -1.
      const int facing = sx < 0 ? 1 : -1;
      if (facing != args["facing"].get<int>()) return "expectRole: the figure faces " + std::to_string(facing);
    }
    const float x = role->transform().LocalPosition().x;
    // The limits are inclusive: a figure standing exactly at minX or maxX passes.
    if (args.contains("minX") && x < args["minX"].get<float>())
      return "expectRole: the figure stands at " + std::to_string(x);
    if (args.contains("maxX") && x > args["maxX"].get<float>())
      return "expectRole: the figure stands at " + std::to_string(x);
    return std::string();
  });
}

}  // namespace app
