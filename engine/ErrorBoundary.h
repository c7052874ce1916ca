#pragma once
// The error boundary: one engine action (an update, an input event, a listener, a frame system,
// a coroutine step, a dispatched callback) runs inside a catch. A throw is logged with its context
// and only that action is abandoned.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Object;

namespace detail {
void ReportCaught(std::string_view context, const Object* subject, const char* what);
}

// Runs `fn()`; returns true when it finished, false when it threw (the error is logged).
template <class F>
bool RunGuarded(std::string_view context, F&& fn) noexcept {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (const std::exception& e) {
    detail::ReportCaught(context, nullptr, e.what());
  } catch (...) {
    detail::ReportCaught(context, nullptr, "unknown exception");
  }
  return false;
}

// Same, naming the object (or component) the action belongs to; its path is only built on error.
template <class F>
bool RunGuarded(std::string_view context, const Object* subject, F&& fn) noexcept {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (const std::exception& e) {
    detail::ReportCaught(context, subject, e.what());
  } catch (...) {
    detail::ReportCaught(context, subject, "unknown exception");
  }
  return false;
}

// Number of errors caught since the process started (or since the last reset); tests read it.
uint64_t CaughtErrorCount();
void ResetCaughtErrorCount();

}  // namespace engine
