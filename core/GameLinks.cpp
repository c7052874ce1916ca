/*
 * Holds the one set of links, built and registered for reset on first use.
 */
#include "core/GameLinks.h"
#include "core/InstanceRegistry.h"

namespace core {

GameLinks& GameLinks::Get() {
  static GameLinks links = [] {
    InstanceRegistry::Add("GameLinks", &GameLinks::Reset);
    return GameLinks{};
  }();
  return links;
}

void GameLinks::Reset() { Get() = GameLinks{}; }

}  // namespace core
