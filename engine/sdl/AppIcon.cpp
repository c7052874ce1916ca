/*
 * Paints a fixed picture into a square RGBA surface as rectangles in flat colours or vertical
 * gradients. The rectangles are appended to one vertex list and one index list, which a temporary
 * software renderer draws in a single call. The order of appending is therefore the painting
 * order, with later rectangles covering earlier ones.
 */
#include "engine/sdl/AppIcon.h"

#include <SDL.h>

#include <vector>

namespace engine::sdl {
namespace {

void Quad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, float x0, float y0, float x1, float y1, SDL_Color top,
          SDL_Color bottom) {
  // Indices count from the start of the shared list, so the second quad uses 4 to 7. The two
  // triangles share the corner b and the corner b + 2.
  int b = int(v.size());
  v.push_back({{x0, y0}, top, {0, 0}});
  v.push_back({{x1, y0}, top, {0, 0}});
  v.push_back({{x1, y1}, bottom, {0, 0}});
  v.push_back({{x0, y1}, bottom, {0, 0}});
  for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(b + i);
}

}  // namespace

SDL_Surface* DrawAppIcon(int n) {
  if (n < 16 || n > 1024) {
    SDL_SetError("icon size %d is not from 16 to 1024", n);
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
  if (!r) {
    // Either step may have failed; SDL_FreeSurface accepts null.
    SDL_FreeSurface(s);
    return nullptr;
  }
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  // The picture is laid out on a 64-unit grid: at n = 128 a unit is 2 pixels, so the first tower
  // spans x 12 to 32 and y 52 to 108.
  float u = float(n) / 64.f;
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  // Sky tile with a small inset, dusk from violet to orange.
  Quad(v, idx, 2 * u, 2 * u, 62 * u, 62 * u, {70, 48, 110, 255}, {236, 132, 64, 255});
  // Sun.
  Quad(v, idx, 38 * u, 18 * u, 50 * u, 30 * u, {255, 214, 120, 255}, {255, 190, 90, 255});
  // Broken towers: x0, x1, top.
  const float towers[][3] = {{6, 16, 26}, {15, 24, 14}, {24, 33, 34}, {33, 44, 22}, {44, 52, 38}, {51, 58, 30}};
  SDL_Color dark{36, 30, 44, 255}, darker{24, 20, 30, 255};
  for (auto& t : towers) Quad(v, idx, t[0] * u, t[2] * u, t[1] * u, 54 * u, dark, darker);
  // Jagged tops: a notch cut into three towers.
  SDL_Color sky{160, 90, 100, 255};
  Quad(v, idx, 18 * u, 14 * u, 21 * u, 19 * u, sky, sky);
  Quad(v, idx, 36 * u, 22 * u, 40 * u, 25 * u, sky, sky);
  Quad(v, idx, 53 * u, 30 * u, 56 * u, 33 * u, sky, sky);
  // Lit windows.
  SDL_Color lamp{255, 200, 110, 255};
  const float windows[][2] = {{9, 32}, {18, 24}, {18, 36}, {27, 40}, {37, 30}, {37, 42}, {47, 44}};
  for (auto& w : windows) Quad(v, idx, w[0] * u, w[1] * u, (w[0] + 3) * u, (w[1] + 3) * u, lamp, lamp);
  // Ground.
  Quad(v, idx, 2 * u, 54 * u, 62 * u, 62 * u, {52, 44, 40, 255}, {30, 26, 24, 255});
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
  SDL_RenderPresent(r);
  // The renderer only borrows the surface, so the pixels outlive it and pass to the caller.
  SDL_DestroyRenderer(r);
  return s;
}

}  // namespace engine::sdl
