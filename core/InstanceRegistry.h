#pragma once
// Every singleton and process-wide global of the game joins this registry the first time it is
// made, with the function that puts it back to a fresh start: a CommonInstance manager is
// destroyed (the next Instance() makes a new, uninitialised one), a MonoInstance forgets its
// component, a global (the event bus, the hooks, the loaded tables) is reset. ResetAll runs them
// all, the latest first, so a test, or a second start of the game in one process, begins from
// nothing left over. Main thread only.
#include <string>
#include <vector>

namespace core {

class InstanceRegistry {
 public:
  using ResetFn = void (*)();

  // Registers `reset` under `name`; a name already registered keeps its first function.
  static void Add(std::string name, ResetFn reset);
  // Runs every reset, the latest registered first. Entries stay registered: a global that is
  // used again is reset again next time.
  static void ResetAll();
  // The registered names, in registration order.
  static std::vector<std::string> Names();
};

}  // namespace core
