/*
 * Filters messages by a process-wide level and passes them, under one mutex, first to an optional
 * test callback and then to a spdlog logger. The logger comes from Init, or is built for the
 * console alone when a message is shown before Init. Level, logger, file sink and callback sit in
 * one shared State, and the public functions that touch it take the mutex first, so calls may come
 * from different threads.
 */
#include "engine/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace engine::log {
namespace {

struct State {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> logger;
  spdlog::sink_ptr fileSink;  // null without a log file
  Level level = Level::Info;
  Sink sink = nullptr;
  void* sinkUser = nullptr;
  std::string file;  // the log file opened by Init, empty when none
};

// Built on first use, so a log call from another file's static initialiser finds it ready.
State& state() {
  static State s;
  return s;
}

spdlog::level::level_enum toSpd(Level l) {
  switch (l) {
    case Level::Trace: return spdlog::level::trace;
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
    case Level::Off: return spdlog::level::off;
  }
  return spdlog::level::info;
}

// A logger to the console and, when `file` opens, to that file too; `fileSink` and `opened` (when
// given) receive the file's sink and path, or are cleared.
std::shared_ptr<spdlog::logger> makeLogger(const std::string& file, spdlog::sink_ptr* fileSink = nullptr,
                                           std::string* opened = nullptr) {
  std::vector<spdlog::sink_ptr> sinks;
  sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
  if (fileSink) fileSink->reset();
  if (opened) opened->clear();
  if (!file.empty()) {
    try {
      // `false` appends instead of truncating, so lines from earlier runs stay in the file. A file
      // that cannot be opened throws here, which leaves a console-only logger.
      sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(file, false));
      if (fileSink) *fileSink = sinks.back();
      if (opened) *opened = file;
    } catch (const std::exception& e) {
      fmt::print(stderr, "cannot open log file {}: {}\n", file, e.what());
    }
  }
  auto logger = std::make_shared<spdlog::logger>("game", sinks.begin(), sinks.end());
  logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
  // Lines below warn may sit in the file's buffer until a warn or an error flushes them.
  logger->flush_on(spdlog::level::warn);
  return logger;
}

}  // namespace

void Init(Level level, const std::string& file) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.logger = makeLogger(file, &s.fileSink, &s.file);
  s.level = level;
  s.logger->set_level(toSpd(level));
}

void SetLevel(Level level) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.level = level;
  if (s.logger) s.logger->set_level(toSpd(level));
}

Level GetLevel() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.level;
}

Level ParseLevel(std::string_view name) {
  if (name == "trace") return Level::Trace;
  if (name == "debug") return Level::Debug;
  if (name == "info") return Level::Info;
  if (name == "warn" || name == "warning") return Level::Warn;
  if (name == "error") return Level::Error;
  if (name == "off") return Level::Off;
  return Level::Info;
}

void Write(Level level, std::string_view message) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Relies on Level being declared in order from Trace to Off: with the level at Warn (3), an Info
  // message (2) stops here. Off is a threshold, not a severity, so a message sent at Off is
  // dropped too.
  if (level < s.level || level == Level::Off) return;
  // Runs with the mutex held, and std::mutex is not recursive, so the callback must not call back
  // into this log.
  if (s.sink) s.sink(level, message, s.sinkUser);
  if (!s.logger) {
    s.logger = makeLogger({}, &s.fileSink, &s.file);
    s.logger->set_level(toSpd(s.level));
  }
  // The text goes in as an argument, not as the format, so braces in it print as they are.
  s.logger->log(toSpd(level), "{}", message);
}

void Banner(std::string_view message) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.level == Level::Off) return;
  if (s.level <= Level::Info) {
    if (s.sink) s.sink(Level::Info, message, s.sinkUser);
    if (!s.logger) {
      s.logger = makeLogger({});
      s.logger->set_level(toSpd(s.level));
    }
    s.logger->log(spdlog::level::info, "{}", message);
    return;
  }
  // Above info the console stays quiet, but the log file still starts the run with the banner.
  if (!s.fileSink) return;
  if (s.sink) s.sink(Level::Info, message, s.sinkUser);
  // Goes to the sink directly because the logger's own level would drop an info line here. A file
  // sink is only ever set together with a logger, so the logger's name can be read.
  s.fileSink->log(spdlog::details::log_msg(s.logger->name(), spdlog::level::info, message));
  // The logger's flush rule does not cover a direct sink call.
  s.fileSink->flush();
}

std::string FilePath() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.file;
}

void SetTestSink(Sink sink, void* user) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.sink = sink;
  s.sinkUser = user;
}

}  // namespace engine::log
