#pragma once
// Scenario driver: runs a script of steps against the headless backend. Script (JSON):
//   {
//     "screen": [1920, 1080],                       // optional
//     "steps": [
//       {"canvas": {"name": "Canvas", "referenceResolution": [1920, 1080], "match": 0.5}},
//       {"load": "UIPanel/SamplePanel", "parent": "Canvas"},   // instantiate a layout
//       {"click": "Canvas/SamplePanel/Ok"},          // click an object by path (must be on top)
//       {"clickAt": [960, 540]},
//       {"drag": [[100, 500], [100, 200]], "frames": 5},
//       {"key": "escape"},
//       {"type": "你好", "into": "Canvas/SamplePanel/Name"},   // "into" clicks the field first
//       {"frames": 3},
//       {"seconds": 1.5},
//       {"expect": {"path": "Canvas/SamplePanel/Title", "text": "Hello", "active": true}},
//       {"expectMissing": "Canvas/SamplePanel/Popup"},
//       {"dump": "after click"}                      // scene tree (active objects) into the result
//     ]
//   }
// "expect" compares "active" with the object's active-in-hierarchy and every other key with the
// values its components show in the scene dump (text, isOn, value, sprite, fillAmount, ...).
// A step that fails stops the script; the result names the step. A script nests at most
// kMaxDepth levels; counts and times have their limits (kMaxFrames, kMaxSeconds, ...), so a
// typing error is refused rather than run for hours.
#include "engine/headless/HeadlessBackend.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::headless {

struct ScenarioResult {
  bool ok = true;
  std::vector<std::string> errors;
  nlohmann::json dumps = nlohmann::json::array();  // [{"label": ..., "scene": [...]}]
  int stepsRun = 0;
  nlohmann::json ToJson() const;
};

class Scenario {
 public:
  // A custom step: {"<name>": args}; return an error message, or "" when it passed.
  using StepFn = std::function<std::string(HeadlessBackend&, const nlohmann::json& step)>;

  static constexpr size_t kMaxDepth = 64;
  static constexpr int64_t kMaxFrames = 1000000;
  static constexpr int64_t kMaxDragFrames = 10000;
  static constexpr double kMaxSeconds = 86400;
  static constexpr float kMaxScreen = 16384;

  explicit Scenario(HeadlessBackend& backend) : backend_(&backend) {}

  // Later layers add their own steps (e.g. dumping the game state).
  void AddStep(std::string name, StepFn fn) { custom_[std::move(name)] = std::move(fn); }
  ScenarioResult Run(const nlohmann::json& script);
  ScenarioResult RunText(std::string_view json);
  ScenarioResult RunFile(const std::string& path);

 private:
  std::string RunStep(const nlohmann::json& step, ScenarioResult& result);
  HeadlessBackend* backend_;
  std::map<std::string, StepFn> custom_;
};

}  // namespace engine::headless
