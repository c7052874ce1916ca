/*
 * Keeps a mutex-guarded list of named reset functions, in registration order, and runs them
 * backwards on request.
 */
#include "core/InstanceRegistry.h"

#include <mutex>
#include <utility>

namespace core {
namespace {

struct RegistryEntry {
  std::string name;
  InstanceRegistry::ResetFn reset;
};

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}

std::vector<RegistryEntry>& Entries() {
  static std::vector<RegistryEntry> entries;
  return entries;
}

}  // namespace

void InstanceRegistry::Add(std::string name, ResetFn reset) {
  std::lock_guard lock(Mutex());
  for (const RegistryEntry& e : Entries())
    if (e.name == name) return;
  Entries().push_back({std::move(name), reset});
}

// Runs on a copy with the lock released: a reset may touch a global whose first use calls Add, and
// locking this non-recursive mutex again would deadlock.
void InstanceRegistry::ResetAll() {
  std::vector<RegistryEntry> copy;
  {
    std::lock_guard lock(Mutex());
    copy = Entries();
  }
  for (auto it = copy.rbegin(); it != copy.rend(); ++it) it->reset();
}

std::vector<std::string> InstanceRegistry::Names() {
  std::lock_guard lock(Mutex());
  std::vector<std::string> out;
  for (const RegistryEntry& e : Entries()) out.push_back(e.name);
  return out;
}

}  // namespace core
