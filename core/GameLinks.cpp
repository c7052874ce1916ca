#include "core/GameLinks.h"

namespace core {

GameLinks& GameLinks::Get() {
  static GameLinks links;
  return links;
}

void GameLinks::Reset() { Get() = GameLinks{}; }

}  // namespace core
