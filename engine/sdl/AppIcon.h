#pragma once
// The application icon (a ruined skyline against a dusk sky), drawn in code: the window shows it,
// and the build writes it at the desktop icon sizes (packaging/MakeIcon.cpp). Needs no display.
struct SDL_Surface;

namespace engine::sdl {

// The icon at size×size pixels (16 to 1024) in RGBA; null on failure (SDL_GetError says why). The
// caller frees it with SDL_FreeSurface.
SDL_Surface* DrawAppIcon(int size);

}  // namespace engine::sdl
