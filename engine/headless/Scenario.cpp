/*
 * Checks a JSON script and plays its steps in order on a headless backend, gathering errors and
 * scene dumps in one result. RunFile passes its text to RunText, RunText passes the parsed value
 * to Run, and Run calls RunStep for each entry until one returns a message; an empty string means
 * the step passed. Coordinates, counts and times are range-checked before they reach the backend.
 * Run resets nothing, so objects left by an earlier run on the same backend are still there for
 * the next.
 */
#include "engine/headless/Scenario.h"

#include "engine/Canvas.h"
#include "engine/FileRead.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/LayoutAsset.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine::headless {
namespace {

using nlohmann::json;

// Coordinates a screen can have (larger numbers are typing errors, and would not fit a float).
constexpr double kMaxCoordinate = 1e6;

// The range test works on the double, so a number too large for a float is refused before point()
// narrows it.
bool coordinate(const json& v) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= kMaxCoordinate;
}

// Leaves out untouched on failure. The size is tested before the elements are read, so [5] is
// refused without indexing past its end.
bool point(const json& v, Vec2& out) {
  if (!v.is_array() || v.size() != 2 || !coordinate(v[0]) || !coordinate(v[1])) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

// A whole number in [0, max] (a float, a negative number or one past max is not).
bool count(const json& v, int64_t max, int64_t& out) {
  // Parsed non-negative numbers are stored as unsigned, while JSON built in code from a signed int
  // is signed, so both forms are handled. The comparison comes before the cast, since a value
  // above the int64 range would turn negative.
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(max)) return false;
    out = static_cast<int64_t>(u);
    return true;
  }
  if (!v.is_number_integer()) return false;
  const int64_t i = v.get<int64_t>();
  if (i < 0 || i > max) return false;
  out = i;
  return true;
}

// How deeply the script nests, counted without recursion (a script may be hostile).
size_t depth(const json& root, size_t limit) {
  // The root is level 1 and plain values count as a level too: [[7]] has depth 3.
  std::vector<std::pair<const json*, size_t>> todo{{&root, 1}};
  size_t deepest = 0;
  while (!todo.empty()) {
    auto [node, level] = todo.back();
    todo.pop_back();
    deepest = std::max(deepest, level);
    // One level past the limit settles the answer, so the rest of the tree is not visited.
    if (deepest > limit) return deepest;
    if (node->is_structured())
      for (const json& child : *node) todo.emplace_back(&child, level + 1);
  }
  return deepest;
}

bool sameValue(const json& want, const json& got) {
  // Numbers match across JSON types when they differ by less than 0.001: 1 matches 1.0 and 0.3333
  // matches 0.33333, but 0.33 does not. A boolean is not a number here, so true does not match 1.
  if (want.is_number() && got.is_number()) return std::abs(want.get<double>() - got.get<double>()) < 1e-3;
  return want == got;
}

}  // namespace

json ScenarioResult::ToJson() const { return {{"ok", ok}, {"steps", stepsRun}, {"errors", errors}, {"dumps", dumps}}; }

ScenarioResult Scenario::RunText(std::string_view text) {
  // With exceptions off, malformed text gives a discarded value instead of a throw.
  json script = json::parse(text, nullptr, false);
  if (script.is_discarded()) {
    ScenarioResult r;
    r.ok = false;
    r.errors.push_back("scenario is not valid JSON");
    return r;
  }
  return Run(script);
}

ScenarioResult Scenario::RunFile(const std::string& path) {
  auto text = ReadWholeFile(path);
  if (!text) {
    ScenarioResult r;
    r.ok = false;
    r.errors.push_back("cannot read scenario " + path);
    return r;
  }
  return RunText(*text);
}

ScenarioResult Scenario::Run(const json& script) {
  ScenarioResult result;
  // Comes before the dump() calls in the error messages, which recurse through the nesting.
  if (depth(script, kMaxDepth) > kMaxDepth) {
    result.ok = false;
    result.errors.push_back(fmt::format("the scenario nests deeper than {} levels", kMaxDepth));
    return result;
  }
  const json* steps = nullptr;
  // A const json must not be indexed with an absent key, so contains() goes first, here and in
  // RunStep.
  if (script.is_object() && script.contains("steps"))
    steps = &script["steps"];
  else if (script.is_array())
    steps = &script;
  if (!steps || !steps->is_array()) {
    result.ok = false;
    result.errors.push_back("a scenario needs a list of \"steps\"");
    return result;
  }
  Vec2 screen;
  if (script.is_object() && script.contains("screen")) {
    // Checked before the first step, so a bad size fails with stepsRun still 0. A script that is a
    // bare list keeps the backend's current size.
    if (!point(script["screen"], screen) || screen.x < 1 || screen.y < 1 || screen.x > kMaxScreen ||
        screen.y > kMaxScreen) {
      result.ok = false;
      result.errors.push_back(fmt::format("\"screen\" must be [width, height], each 1 to {}", kMaxScreen));
      return result;
    }
    backend_->GetEngine().SetScreenSize(screen);
  }
  for (size_t i = 0; i < steps->size(); ++i) {
    const json& step = (*steps)[i];
    std::string err;
    // A wrongly typed field without its own check, such as a number for "into", throws from the
    // JSON library and becomes this step's error.
    try {
      err = RunStep(step, result);
    } catch (const std::exception& e) {
      err = std::string("step threw: ") + e.what();
    }
    // The failing step is counted too: if the second of five fails, stepsRun is 2 and the message
    // says step 2.
    ++result.stepsRun;
    if (!err.empty()) {
      result.ok = false;
      result.errors.push_back(fmt::format("step {} {}: {}", i + 1, step.dump(), err));
      break;
    }
  }
  return result;
}

// The first matching key decides the kind of step. The order matters where two keys meet: "drag"
// is tested before "frames", because a drag may carry its own "frames".
std::string Scenario::RunStep(const json& step, ScenarioResult& result) {
  if (!step.is_object() || step.empty()) return "a step must be an object such as {\"frames\": 1}";
  HeadlessBackend& b = *backend_;
  Scene& scene = b.GetEngine().GetScene();

  if (step.contains("canvas")) {
    const json& c = step["canvas"];
    if (!c.is_object()) return "\"canvas\" needs {\"name\", \"referenceResolution\", \"match\"}";
    GameObject* root = scene.CreateObject(c.value("name", std::string("Canvas")));
    auto* canvas = root->AddComponent<Canvas>();
    Vec2 ref;
    if (c.contains("referenceResolution")) {
      if (!point(c["referenceResolution"], ref)) return "\"referenceResolution\" needs [w, h]";
      canvas->SetReferenceResolution(ref);
    }
    if (c.contains("match")) {
      if (!c["match"].is_number()) return "\"match\" needs a number from 0 to 1";
      canvas->SetMatchWidthOrHeight(c["match"].get<float>());
    }
    // Lays out here, since this step runs no frame itself.
    scene.RunLayout();
    return {};
  }
  if (step.contains("load")) {
    if (!step["load"].is_string()) return "\"load\" needs an asset path";
    std::string path = step["load"];
    GameObject* parent = nullptr;
    // A named parent that is not found fails the step; null is passed on only when no parent was
    // named.
    if (step.contains("parent")) {
      if (!step["parent"].is_string()) return "\"parent\" must be a path";
      parent = b.Find(step["parent"].get<std::string>());
      if (!parent) return "no parent object at '" + step["parent"].get<std::string>() + "'";
    }
    auto asset = b.GetEngine().GetResources().Load<LayoutAsset>(path);
    if (!asset) return "no layout asset '" + path + "'";
    std::string error;
    if (!asset->Instantiate(scene, parent, &error)) return error;
    return {};
  }
  if (step.contains("click")) {
    if (!step["click"].is_string()) return "\"click\" needs an object path";
    auto r = b.ClickPath(step["click"].get<std::string>());
    return r.ok ? std::string() : r.error;
  }
  if (step.contains("clickAt")) {
    Vec2 p;
    if (!point(step["clickAt"], p)) return "\"clickAt\" needs [x, y]";
    b.ClickAt(p);
    return {};
  }
  if (step.contains("drag")) {
    const json& d = step["drag"];
    Vec2 from, to;
    if (!d.is_array() || d.size() != 2 || !point(d[0], from) || !point(d[1], to))
      return "\"drag\" needs [[x, y], [x, y]]";
    int64_t frames = 5;
    if (step.contains("frames") && !count(step["frames"], kMaxDragFrames, frames))
      return fmt::format("\"frames\" of a drag needs a count from 0 to {}", kMaxDragFrames);
    b.Drag(from, to, static_cast<int>(frames));
    return {};
  }
  if (step.contains("key")) {
    if (!step["key"].is_string()) return "\"key\" needs a key name";
    Key k = KeyFromName(step["key"].get<std::string>());
    if (k == Key::Unknown) return "unknown key '" + step["key"].get<std::string>() + "'";
    b.PressKey(k);
    return {};
  }
  if (step.contains("type")) {
    if (!step["type"].is_string()) return "\"type\" needs a text";
    if (step.contains("into")) {
      std::string into = step["into"].get<std::string>();
      auto r = b.ClickPath(into);
      if (!r.ok) return r.error;
      // Looked up after the click, because the frames it spends may change the scene. The path may
      // name a child of the field, hence the search through the parents.
      GameObject* o = b.Find(into);
      auto* field = o ? o->GetComponentInParent<InputField>() : nullptr;
      if (!field || !field->IsFocused()) return "'" + into + "' is no input field that takes focus";
    }
    b.TypeText(step["type"].get<std::string>());
    return {};
  }
  if (step.contains("frames")) {
    int64_t frames = 0;
    if (!count(step["frames"], kMaxFrames, frames))
      return fmt::format("\"frames\" needs a count from 0 to {}", kMaxFrames);
    b.StepFrames(static_cast<int>(frames));
    return {};
  }
  if (step.contains("seconds")) {
    const json& v = step["seconds"];
    // The negated range also refuses NaN, which fails both comparisons. kMaxSeconds is below the
    // backend's own limit, so AdvanceSeconds does not refuse what passes here.
    if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= kMaxSeconds))
      return fmt::format("\"seconds\" needs a number from 0 to {}", kMaxSeconds);
    b.AdvanceSeconds(v.get<double>());
    return {};
  }
  if (step.contains("expect")) {
    const json& e = step["expect"];
    if (!e.is_object() || !e.contains("path") || !e["path"].is_string()) return "\"expect\" needs a \"path\"";
    std::string path = e["path"];
    GameObject* o = b.Find(path);
    if (!o) return "no object at '" + path + "'";
    json values = DumpComponentValues(*o);
    // The first mismatch ends the step. With nothing but a "path", the step only checks that the
    // object exists.
    for (auto& [key, want] : e.items()) {
      if (key == "path") continue;
      json got;
      if (key == "active")
        got = o->ActiveInHierarchy();
      else if (values.contains(key))
        got = values[key];
      else
        return fmt::format("'{}' shows no '{}'", path, key);
      if (!sameValue(want, got))
        return fmt::format("'{}' {}: expected {}, found {}", path, key, want.dump(), got.dump());
    }
    return {};
  }
  if (step.contains("expectMissing")) {
    std::string path = step["expectMissing"].is_string() ? step["expectMissing"].get<std::string>() : "";
    GameObject* o = b.Find(path);
    // An inactive object counts as missing.
    if (o && o->ActiveInHierarchy()) return "'" + path + "' is present and active";
    return {};
  }
  if (step.contains("dump")) {
    // Dumps taken before a later step fails stay in the result.
    result.dumps.push_back({{"label", step["dump"].is_string() ? step["dump"].get<std::string>() : ""},
                            {"frame", b.GetEngine().GetTime().FrameCount()},
                            {"scene", DumpScene(scene)}});
    return {};
  }
  // Tried last, so a built-in key wins over a custom step of the same name.
  for (auto& [name, fn] : custom_)
    if (step.contains(name)) return fn(b, step);
  return "unknown step " + step.dump();
}

}  // namespace engine::headless
