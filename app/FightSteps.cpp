// Scenario steps of the fights (see FightSteps.h).
#include "app/FightSteps.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/RandomManager.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "state/RoleManager.h"
#include "world/BattleManager.h"
#include "world/BattleShowManager.h"
#include "world/GameSceneManager.h"

namespace app {
namespace {

using E = core::TheEventType;
using EnemyPtr = state::Ptr<state::EnemyData>;

// Built on the first call and kept afterwards. expectFight writes its "shown" list with these
// names, so the text here must match what scenarios spell out. A type without an entry still
// appears there, as its number.
const std::map<E, std::string>& ShownNames() {
  static const std::map<E, std::string> names = {{E::BrushAEnemy, "BrushAEnemy"},
                                                 {E::BrushGroupEnemy, "BrushGroupEnemy"},
                                                 {E::OnHit, "OnHit"},
                                                 {E::KillEnemy, "KillEnemy"},
                                                 {E::JianSheEnemy, "JianSheEnemy"},
                                                 {E::KillGroupEnemy, "KillGroupEnemy"},
                                                 {E::OnKaoJin, "OnKaoJin"},
                                                 {E::OnPush, "OnPush"},
                                                 {E::EnemyMiss, "EnemyMiss"},
                                                 {E::OnEnemyHitP, "OnEnemyHitP"},
                                                 {E::OnOpenEnemyBaoXiang, "OnOpenEnemyBaoXiang"}};
  return names;
}

// Scripted draws, each kept within the bounds asked; then the system's source.
class ScriptedDraws : public core::RandomSource {
 public:
  explicit ScriptedDraws(std::deque<int64_t> values) : values_(std::move(values)) {}
  // Bounds run from low up to but not including high. A scripted value outside them is moved to
  // the nearest allowed one and is still used up: with 59, 0, 250 queued, three calls of Draw(0,
  // 100) give 59, 0 and 99, and the fourth goes to the system source.
  int64_t Draw(int64_t low, int64_t high) override {
    if (values_.empty()) return system_.Draw(low, high);
    int64_t v = values_.front();
    values_.pop_front();
    return v < low ? low : v >= high ? high - 1 : v;
  }

 private:
  std::deque<int64_t> values_;
  core::SystemRandomSource system_;
};

// The enemies picked (OnChoosedEnemy) since the game started.
struct Picks {
  // Kept in the order the events came, with repeats, and never emptied here. An enemy stays in it
  // after leaving curEnemyList, so "picked" counts picks heard, not enemies present.
  std::vector<EnemyPtr> list;
  bool listening = false;
};
Picks& picks() {
  static Picks p;
  return p;
}

// Registers once per process; without the flag each further step would add a listener and every
// pick would be stored several times. Picks are heard only from the first step that passes
// FightEntered, so earlier ones are missing from the count.
void Listen() {
  if (picks().listening) return;
  picks().listening = true;
  // Only its address matters: it marks whose listener this is. Being static, the address stays
  // valid as long as the registration does.
  static int owner = 0;
  core::EventCenter::Register(E::OnChoosedEnemy, core::EventListenerWithParam(&owner, [](const core::BoxedArray& a) {
                                // An event whose first argument is not an EnemyPtr is passed over
                                // instead of storing an empty pick.
                                if (const auto* e = core::ArgAt<EnemyPtr>(a, 0)) picks().list.push_back(*e);
                              }));
}

// Names must match exactly. Anything else, such as "" or "head", becomes None and raises no error,
// so a misspelt position still leads to an attack.
state::HitPosType PosOf(const std::string& name) {
  if (name == "Head") return state::HitPosType::Head;
  if (name == "Leg") return state::HitPosType::Leg;
  if (name == "Body") return state::HitPosType::Body;
  return state::HitPosType::None;
}

// Unknown names end as Others, and "Others" itself gets there the same way, so a typing slip is
// not reported.
world::MapActionType ActionOf(const std::string& name) {
  if (name == "SouGua") return world::MapActionType::SouGua;
  if (name == "HitEnemy") return world::MapActionType::HitEnemy;
  if (name == "OutMapInside") return world::MapActionType::OutMapInside;
  return world::MapActionType::Others;
}

// The enemy picked last while it is listed, else the first listed one; null without enemies.
EnemyPtr TargetEnemy() {
  // Walks the picks from newest to oldest and takes the first one still in the run's list. With
  // picks A, B, C and only A still listed, the answer is A; with none of them listed it is the
  // front of the list. A missing account or run counts as no enemies.
  const auto* info = state::RoleManager::Instance().CurGameInfo.get();
  const auto* run = info ? info->singleGameData.get() : nullptr;
  if (!run || run->curEnemyList.empty()) return nullptr;
  for (auto it = picks().list.rbegin(); it != picks().list.rend(); ++it)
    for (const auto& e : run->curEnemyList)
      if (e == *it) return e;
  return run->curEnemyList.front();
}

// Gives an empty text when the fight steps may go on, else the error for the step to return. It
// also starts the listener, before the step acts, so a pick caused by that very step is already
// heard.
std::string FightEntered(const std::unique_ptr<game::GameStartup>& startup, const char* step) {
  if (!startup || !startup->GetGame().gameEntered) return std::string(step) + ": the game is not entered yet";
  Listen();
  return {};
}

}  // namespace

// The steps hold `startup` by reference because it is usually still empty when they are
// registered; the pointer object itself must therefore outlive the scenario's steps.
void AddFightSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup) {
  // Asks for no entered game, so draws can be set before startGame. The new source goes in only
  // after the whole list has been checked; a wrong entry leaves the former source in place.
  scenario.AddStep("fightDraws", [](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    const auto& values = step["fightDraws"];
    if (!values.is_array()) return std::string("fightDraws: needs a list of whole numbers");
    std::deque<int64_t> queue;
    for (const auto& v : values) {
      if (!v.is_number_integer()) return std::string("fightDraws: needs a list of whole numbers");
      queue.push_back(v.get<int64_t>());
    }
    // Replaces the source instead of adding to it: values left over from an earlier fightDraws are
    // dropped. An empty list means system draws from the first call on.
    core::RandomManager::SetSource(std::make_shared<ScriptedDraws>(std::move(queue)));
    return std::string();
  });
  scenario.AddStep("fightAt", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (auto e = FightEntered(startup, "fightAt"); !e.empty()) return e;
    if (!step["fightAt"].is_number_integer()) return std::string("fightAt: needs a place id");
    auto& scenes = world::GameSceneManager::Instance();
    // The number is cast without a range check of its own; FindPosData then turns away places the
    // run does not have, before anything is changed.
    const auto scene = static_cast<core::SceneType>(step["fightAt"].get<int>());
    if (!scenes.FindPosData(scene)) return std::string("fightAt: the run has no such place");
    // Set directly, without GoToScene, and ahead of the rebuild so that RebuildMarkers runs with
    // the new place as the current one.
    scenes.curSceneType = scene;
    world::BattleShowManager::Instance().RebuildMarkers();
    return std::string();
  });
  scenario.AddStep("fightEncounter", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (auto e = FightEntered(startup, "fightEncounter"); !e.empty()) return e;
    const auto& arg = step["fightEncounter"];
    auto& scenes = world::GameSceneManager::Instance();
    // An argument that is not a string, such as {}, counts as Others. The step succeeds whether or
    // not an enemy turns up; expectFight has to check the result.
    scenes.CheckIfMeetEnemy(scenes.curSceneType, {}, ActionOf(arg.is_string() ? arg.get<std::string>() : ""));
    return std::string();
  });
  scenario.AddStep("fightAttack", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (auto e = FightEntered(startup, "fightAttack"); !e.empty()) return e;
    const auto& arg = step["fightAttack"];
    // Both forms lead here: "Body" directly, or the "pos" of an object. An object without "pos"
    // gives "", which PosOf turns into None.
    const std::string pos = arg.is_string() ? arg.get<std::string>() : arg.is_object() ? arg.value("pos", "") : "";
    EnemyPtr enemy = TargetEnemy();
    if (!enemy) return std::string("fightAttack: there is no enemy");
    auto& battle = world::BattleManager::Instance();
    // Bare hands stay the weapon unless the object names one. A named item that is not in the
    // knapsack ends the step before any hit, rather than falling back to bare hands.
    world::WeaponData weapon = battle.BareHands();
    if (arg.is_object() && arg.contains("weapon")) {
      auto slot = state::ItemManager::Instance().FindItemBySettingId(arg["weapon"].get<int>());
      if (!slot) return "fightAttack: the knapsack holds no " + arg["weapon"].dump();
      weapon = battle.WeaponOf(slot);
    }
    battle.OnHit(weapon, PosOf(pos), enemy);
    return std::string();
  });
  scenario.AddStep("fightApproach", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json&) {
    if (auto e = FightEntered(startup, "fightApproach"); !e.empty()) return e;
    // Looked up anew in each step, so if the picked enemy has left the list since the last step,
    // this one goes to an older pick or to the first listed enemy.
    EnemyPtr enemy = TargetEnemy();
    if (!enemy) return std::string("fightApproach: there is no enemy");
    world::BattleManager::Instance().OnKaoJin(enemy);
    return std::string();
  });
  scenario.AddStep("fightPush", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json&) {
    if (auto e = FightEntered(startup, "fightPush"); !e.empty()) return e;
    EnemyPtr enemy = TargetEnemy();
    if (!enemy) return std::string("fightPush: there is no enemy");
    world::BattleManager::Instance().OnPush(enemy);
    return std::string();
  });
  scenario.AddStep("expectFight", [&startup](engine::headless::HeadlessBackend&, const nlohmann::json& step) {
    if (auto e = FightEntered(startup, "expectFight"); !e.empty()) return e;
    const auto& want = step["expectFight"];
    if (!want.is_object()) return std::string("expectFight: needs an object");
    const auto* info = state::RoleManager::Instance().CurGameInfo.get();
    const auto* run = info ? info->singleGameData.get() : nullptr;
    auto& show = world::BattleShowManager::Instance();
    // Compares one count and words the failure, for example "expectFight: enemies is 2, not 1".
    // The checks below run in a fixed order and the first mismatch ends the step, so later ones go
    // unreported.
    auto number = [](const char* what, long have, const nlohmann::json& need) {
      return have == need.get<long>()
                 ? std::string()
                 : "expectFight: " + std::string(what) + " is " + std::to_string(have) + ", not " + need.dump();
    };
    if (want.contains("enemies"))
      if (auto e = number("enemies", run ? long(run->curEnemyList.size()) : 0, want["enemies"]); !e.empty()) return e;
    if (want.contains("markers"))
      if (auto e = number("markers", long(show.Markers().size()), want["markers"]); !e.empty()) return e;
    if (want.contains("picked"))
      if (auto e = number("picked", long(picks().list.size()), want["picked"]); !e.empty()) return e;
    // Health is property 10004, cast to long before it is compared with the wanted whole number.
    if (want.contains("health"))
      if (auto e = number("health", long(state::PropertyManager::Instance().FindRealProNum(10004)), want["health"]);
          !e.empty())
        return e;
    // The whole list must match in content and order, and this step does not clear it. If a first
    // check saw ["BrushAEnemy"], a check after a hit wants ["BrushAEnemy", "OnHit"], not just the
    // new entry.
    if (want.contains("shown")) {
      nlohmann::json have = nlohmann::json::array();
      for (E type : show.shown) {
        auto it = ShownNames().find(type);
        have.push_back(it != ShownNames().end() ? it->second : std::to_string(int(type)));
      }
      if (have != want["shown"]) return "expectFight: shown " + have.dump() + ", not " + want["shown"].dump();
    }
    return std::string();
  });
}

}  // namespace app
