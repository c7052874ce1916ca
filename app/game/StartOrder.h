#pragma once
// The start order: every step of the table phase of start-up (after the files are checked), in
// the order they run. One list, in StartOrder.cpp. A manager that is not built yet has a
// placeholder entry at its place, which is skipped with a debug line; its issue replaces the
// placeholder with a step that calls its Init.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Storage;
class Prefs;
class IHttpClient;
}  // namespace engine

namespace game {

// The files the check of this start verified against the manifest: relative path -> the bytes
// that matched (and were copied).
using VerifiedFiles = std::map<std::string, std::string>;

// What the steps need from start-up.
struct StartContext {
  engine::Engine* engine = nullptr;
  engine::Storage* storage = nullptr;
  engine::Prefs* prefs = nullptr;
  // Asks the game clock's time source; none: every time check fails.
  std::shared_ptr<engine::IHttpClient> http;
  // Set by the file check before the table phase: the tables load only from these.
  const VerifiedFiles* verified = nullptr;
};

struct StartStep {
  std::string name;
  // Runs the step; returns an error text when it failed. Null for a placeholder. A step that
  // throws has failed too.
  std::function<std::optional<std::string>()> run;
  bool IsPlaceholder() const { return !run; }
};

std::vector<StartStep> TableOKSteps(const StartContext& context);

}  // namespace game
