#pragma once
// Captures what the engine logs while a test runs.
#include "engine/Log.h"

#include <string>
#include <vector>

namespace enginetest {

class LogCapture {
 public:
  LogCapture() { engine::log::SetTestSink(&LogCapture::Sink, this); }
  ~LogCapture() { engine::log::SetTestSink(nullptr, nullptr); }
  std::vector<std::string> errors;
  std::vector<std::string> all;
  bool Contains(const std::string& part) const {
    for (auto& l : all)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  static void Sink(engine::log::Level level, std::string_view msg, void* user) {
    auto* self = static_cast<LogCapture*>(user);
    self->all.emplace_back(msg);
    if (level >= engine::log::Level::Error) self->errors.emplace_back(msg);
  }
};

}  // namespace enginetest
