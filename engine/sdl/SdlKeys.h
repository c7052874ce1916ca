#pragma once
// SDL key codes to the engine's keys. The Android back key is Escape.
#include "engine/Input.h"

#include <cstdint>

namespace engine::sdl {

Key KeyFromSdlKeycode(int32_t keycode);

}  // namespace engine::sdl
