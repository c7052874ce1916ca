#pragma once
// An ordered event with run-time listeners (button clicks, value changes). Listeners run in the
// order they were added; each one runs inside the error boundary, so one that throws is logged
// and the rest still run. Listeners added or removed during Invoke take effect on the next Invoke.
#include "engine/ErrorBoundary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Object;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = uint64_t;

  Event() = default;
  explicit Event(const Object* owner) : owner_(owner) {}

  Id AddListener(Listener listener) {
    Id id = nextId_++;
    entries_.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
  }
  bool RemoveListener(Id id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id == id) {
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void RemoveAllListeners() { entries_.clear(); }
  size_t ListenerCount() const { return entries_.size(); }

  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    auto snapshot = entries_;
    for (auto& e : snapshot) RunGuarded("event listener", owner_, [&] { (*e.fn)(args...); });
  }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> entries_;
  Id nextId_ = 1;
  const Object* owner_ = nullptr;
};

}  // namespace engine
