/*
 * Counts each error that RunGuarded catches and logs it with its context and, when known, the path
 * of the object it came from.
 */
#include "engine/ErrorBoundary.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> caught{0};
}

namespace detail {
void ReportCaught(std::string_view context, const Object* subject, const char* what) {
  // Counted before the logging, so an error whose log line fails is still counted.
  caught.fetch_add(1, std::memory_order_relaxed);
  std::string where;
  try {
    // A null subject fails both casts, leaving `where` empty.
    if (auto* c = dynamic_cast<const Component*>(subject)) {
      where = c->TypeName() + " on " + c->gameObject().Path();
    } else if (auto* g = dynamic_cast<const GameObject*>(subject)) {
      where = g->Path();
    }
    if (where.empty())
      log::Error("error in {}: {}", context, what);
    else
      log::Error("error in {} ({}): {}", context, where, what);
  } catch (...) {
    // Logging must never throw out of the boundary.
  }
}
}  // namespace detail

uint64_t CaughtErrorCount() { return caught.load(std::memory_order_relaxed); }
void ResetCaughtErrorCount() { caught.store(0, std::memory_order_relaxed); }

}  // namespace engine
