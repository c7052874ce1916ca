// Writes the application icon at one size as PNG: make_icon SIZE FILE. Runs at build time; needs
// no display.
#include "engine/sdl/AppIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icon SIZE FILE\n");
    return 2;
  }
  SDL_Surface* s = engine::sdl::DrawAppIcon(std::atoi(argv[1]));
  if (!s) {
    std::fprintf(stderr, "make_icon: %s\n", SDL_GetError());
    return 2;
  }
  int rc = IMG_SavePNG(s, argv[2]) == 0 ? 0 : 1;
  if (rc) std::fprintf(stderr, "make_icon: %s\n", IMG_GetError());
  SDL_FreeSurface(s);
  return rc;
}
