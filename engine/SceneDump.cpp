/*
 * Walks live game objects recursively and turns them into JSON nodes, asking each living component
 * to add its own fields through Dump, run inside RunGuarded. DumpScene starts at the roots and
 * hands each one to DumpObject, which calls itself for the children. DumpComponentValues skips the
 * tree and flattens one object's components into a single set of keys.
 */
#include "engine/SceneDump.h"

#include "engine/ErrorBoundary.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <cmath>

namespace engine {
namespace {
// Widens to double before rounding so the JSON prints short numbers: 12.3456 becomes 1234.56, then
// 1235, then 12.35.
double round2(float v) { return std::round(double(v) * 100.0) / 100.0; }
}  // namespace

// The filters apply to children, not to the object passed in, so a direct call on an inactive
// object still yields its node.
nlohmann::json DumpObject(const GameObject& o, bool activeOnly) {
  nlohmann::json n;
  n["name"] = o.Name();
  n["active"] = o.ActiveInHierarchy();
  Vec3 p = o.transform().Position();
  n["pos"] = {round2(p.x), round2(p.y)};
  if (o.transform().IsRect()) {
    Vec2 s = o.transform().Size();
    n["size"] = {round2(s.x), round2(s.y)};
  }
  nlohmann::json comps = nlohmann::json::array();
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    const Component* c = o.ComponentAt(i);
    if (!c->IsAlive()) continue;
    nlohmann::json cj = nlohmann::json::object();
    cj["type"] = c->TypeName();
    // Written only when false; a missing key means the component is enabled.
    if (!c->Enabled()) cj["enabled"] = false;
    RunGuarded("dump", c, [&] { c->Dump(cj); });
    comps.push_back(std::move(cj));
  }
  if (!comps.empty()) n["components"] = std::move(comps);
  nlohmann::json kids = nlohmann::json::array();
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    const GameObject* ch = o.Child(i);
    if (!ch->IsAlive() || (activeOnly && !ch->ActiveInHierarchy())) continue;
    kids.push_back(DumpObject(*ch, activeOnly));
  }
  if (!kids.empty()) n["children"] = std::move(kids);
  return n;
}

nlohmann::json DumpScene(const Scene& scene, bool activeOnly) {
  nlohmann::json roots = nlohmann::json::array();
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    const GameObject* r = scene.Root(i);
    if (!r->IsAlive() || (activeOnly && !r->ActiveInHierarchy())) continue;
    roots.push_back(DumpObject(*r, activeOnly));
  }
  return roots;
}

nlohmann::json DumpComponentValues(const GameObject& o) {
  nlohmann::json merged = nlohmann::json::object();
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    const Component* c = o.ComponentAt(i);
    if (!c->IsAlive()) continue;
    nlohmann::json cj = nlohmann::json::object();
    RunGuarded("dump", c, [&] { c->Dump(cj); });
    // The first component to write a key wins, so component order decides between duplicates.
    for (auto& [k, v] : cj.items())
      if (!merged.contains(k)) merged[k] = v;
  }
  return merged;
}

}  // namespace engine
