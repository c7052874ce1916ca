/*
 * Provides a memory surface with a software renderer on it, and reads pixels back from an SDL
 * renderer, either as a whole PNG or one at a time. The two reading functions take a plain
 * renderer, so they also serve one that belongs to a window.
 */
#include "engine/sdl/Offscreen.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace engine::sdl {

// Sizes below 1 become 1. A failure leaves renderer_ null, which Valid() reports.
Offscreen::Offscreen(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    log::Error("offscreen surface {}x{}: {}", width_, height_, SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) log::Error("software renderer: {}", SDL_GetError());
}

Offscreen::~Offscreen() {
  // The renderer goes first because it draws into the surface.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool SavePng(SDL_Renderer* renderer, const std::string& path, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = why;
    return false;
  };
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
    return fail("nothing to capture");
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return fail(SDL_GetError());
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  // The SDL error is copied at once, before later calls can replace it.
  std::string why = ok ? "" : SDL_GetError();
  if (ok) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // An error here is not checked on its own; if the folder is still missing, the save below
    // fails and reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Written beside the target, then renamed, so a reader never sees half a file.
    std::string tmp = path + ".tmp";
    ok = IMG_SavePNG(shot, tmp.c_str()) == 0;
    if (!ok)
      why = IMG_GetError();
    else {
      std::filesystem::rename(tmp, path, ec);
      if (ec) {
        ok = false;
        // The message is taken before remove reuses ec.
        why = ec.message();
        std::filesystem::remove(tmp, ec);
      }
    }
  }
  SDL_FreeSurface(shot);
  return ok ? true : fail("cannot write '" + path + "': " + why);
}

Color ReadPixel(SDL_Renderer* renderer, int x, int y) {
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return {0, 0, 0, 0};
  if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
  // SDL counts rows from the top: with h = 100, y = 0 reads row 99 and y = 99 reads row 0.
  SDL_Rect r{x, h - 1 - y, 1, 1};
  Uint8 px[4] = {0, 0, 0, 0};
  if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return {0, 0, 0, 0};
  return {px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, px[3] / 255.f};
}

}  // namespace engine::sdl
