#pragma once
// A drawing target without a display: SDL's software renderer on a memory surface. Screenshots
// and the screenshot tests draw here; no video driver is needed.
#include "engine/Math.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

class Offscreen {
 public:
  Offscreen(int width, int height);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool Valid() const { return renderer_ != nullptr; }
  SDL_Renderer* Renderer() const { return renderer_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// Reads what `renderer` drew (before it is presented) and writes it as PNG. False with a reason.
bool SavePng(SDL_Renderer* renderer, const std::string& path, std::string* error = nullptr);
// The pixel at a screen point with the engine's convention (origin bottom-left); alpha 0 outside.
Color ReadPixel(SDL_Renderer* renderer, int x, int y);

}  // namespace engine::sdl
