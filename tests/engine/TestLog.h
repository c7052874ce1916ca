#pragma once
// Captures what the engine logs while a test runs.
#include "engine/Log.h"

#include <optional>
#include <string>
#include <vector>

namespace enginetest {

class LogCapture {
 public:
  // With a level, messages from that level up are logged (and seen) while the capture lives.
  explicit LogCapture(std::optional<engine::log::Level> level = std::nullopt) : previous_(engine::log::GetLevel()) {
    if (level) engine::log::SetLevel(*level);
    engine::log::SetTestSink(&LogCapture::Sink, this);
  }
  ~LogCapture() {
    engine::log::SetTestSink(nullptr, nullptr);
    engine::log::SetLevel(previous_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  // The lines that contain `part`.
  int Count(const std::string& part) const {
    int n = 0;
    for (auto& l : all) n += l.find(part) != std::string::npos;
    return n;
  }
  // The lines at exactly `level` that contain `part`.
  int CountAt(engine::log::Level level, const std::string& part) const {
    int n = 0;
    for (size_t i = 0; i < all.size(); ++i) n += levels[i] == level && all[i].find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> errors;
  std::vector<std::string> all;
  std::vector<engine::log::Level> levels;  // of each line in `all`
  bool Contains(const std::string& part) const {
    for (auto& l : all)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  engine::log::Level previous_;
  static void Sink(engine::log::Level level, std::string_view msg, void* user) {
    auto* self = static_cast<LogCapture*>(user);
    self->all.emplace_back(msg);
    self->levels.push_back(level);
    if (level >= engine::log::Level::Error) self->errors.emplace_back(msg);
  }
};

}  // namespace enginetest
