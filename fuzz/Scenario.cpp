// The scenario driver: a script of steps against a headless engine with the shipped layouts.
//
// Input: the script. It runs or is refused with errors; a refused script says why, and nothing
// it asks for (a count, a time, a depth) runs away.
#include "engine/headless/Scenario.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "fuzz/FuzzTarget.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace {

// Frames and seconds within the driver's limits but beyond these only cost time: such scripts
// are skipped (the limits themselves are checked by the unit tests).
bool Slow(const nlohmann::json& script) {
  std::vector<std::pair<const nlohmann::json*, size_t>> todo{{&script, 0}};
  while (!todo.empty()) {
    auto [node, depth] = todo.back();
    todo.pop_back();
    if (depth > engine::headless::Scenario::kMaxDepth) return false;  // refused before it runs
    if (node->is_object())
      for (auto it = node->begin(); it != node->end(); ++it) {
        if ((it.key() == "frames" || it.key() == "seconds") && it->is_number() && it->get<double>() > 600) return true;
        todo.emplace_back(&*it, depth + 1);
      }
    else if (node->is_array())
      for (const auto& child : *node) todo.emplace_back(&child, depth + 1);
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::log::SetLevel(engine::log::Level::Off);
    return true;
  }();
  (void)quiet;
  // Scripts longer than this are not what the driver is for; their steps are the same.
  if (size > 1024 * 1024) return 0;
  const nlohmann::json parsed = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
  if (!parsed.is_discarded() && Slow(parsed)) return 0;
  engine::headless::HeadlessOptions options;
  options.dataDir = std::string(RUINCITY_SOURCE_DIR) + "/content";
  engine::headless::HeadlessBackend backend(options);
  engine::headless::Scenario scenario(backend);
  engine::headless::ScenarioResult result = scenario.RunText(fuzz::Text(data, size));
  if (!result.ok && result.errors.empty()) fuzz::Broken("a failed script says nothing");
  if (result.ok && !result.errors.empty()) fuzz::Broken("a passing script has errors");
  (void)result.ToJson().dump();
  return 0;
}
