/*
 * Translates SDL keycodes to engine keys: contiguous runs by offset arithmetic, the rest one by
 * one in a switch.
 */
#include "engine/sdl/SdlKeys.h"

#include <SDL.h>

namespace engine::sdl {

Key KeyFromSdlKeycode(int32_t k) {
  // The offsets need the engine's keys to run in the same order as SDL's.
  if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
  // SDL numbers keypad 0 after keypad 9, so this run starts at 1 and the switch handles 0; keypad
  // 3 becomes Num1 + 2.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return Key(int(Key::Num1) + (k - SDLK_KP_1));
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_KP_0: return Key::Num0;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return Key::Unknown;
  }
}

}  // namespace engine::sdl
