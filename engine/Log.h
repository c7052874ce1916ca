#pragma once
// Engine log: levelled messages to the console and, once opened, a log file.
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Trace, Debug, Info, Warn, Error, Off };

// Sets the console level and, when `file` is not empty, also writes to that file.
void Init(Level level, const std::string& file = {});
void SetLevel(Level level);
Level GetLevel();
// Parses "trace", "debug", "info", "warn", "error" or "off"; anything else is Info.
Level ParseLevel(std::string_view name);

void Write(Level level, std::string_view message);
// A run's start banner, at info: the console shows it when info is shown, the log file always (only
// "off" silences it), so every run's log file starts with it.
void Banner(std::string_view message);
// The log file Init opened; empty when this run writes none.
std::string FilePath();

template <typename... Args>
void Trace(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Trace, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Warn(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Warn, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Tests can watch what is logged: the sink sees every message at or above the current level.
using Sink = void (*)(Level, std::string_view, void* user);
void SetTestSink(Sink sink, void* user);

}  // namespace engine::log
