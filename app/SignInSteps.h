#pragma once
// Scenario steps for the sign-in and what a frame draws:
//   {"expectDrawn": {"path": "OverlayCanvas/.../Text", "text": "阿明"}}   the last frame drew that
//       text from that object;
//   {"expectStoreProfile": {"nickname": "阿明"}}   the store profile on disk has that nickname.
#include "app/game/GameStartup.h"

#include <memory>

namespace engine::headless {
class Scenario;
}

namespace app {

void AddSignInSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup);

}  // namespace app
