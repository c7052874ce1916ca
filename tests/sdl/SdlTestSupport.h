#pragma once
// Shared pieces of the backend tests: PNG and WAV files made on the spot,
// and an offscreen backend with a pixel-exact canvas.
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace sdltest {

// Writes a PNG whose pixel (x, y), y from the top, is pick(x, y) as 0xRRGGBBAA.
inline void WritePng(const std::filesystem::path& file, int w, int h, const std::function<uint32_t(int, int)>& pick) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = pick(x, y);
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

// 16-bit mono PCM WAV of a sine tone.
inline std::string WavBytes(double seconds, int rate = 22050) {
  auto n = uint32_t(seconds * rate);
  std::string out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
  };
  out += "RIFF";
  u32(36 + n * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(uint32_t(rate));
  u32(uint32_t(rate) * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(n * 2);
  for (uint32_t i = 0; i < n; ++i) u16(uint16_t(int16_t(8000 * std::sin(double(i) * 0.1))));
  return out;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Offscreen backend with one canvas whose units are pixels (reference resolution = screen).
struct OffscreenScene {
  explicit OffscreenScene(const std::filesystem::path& data, int w = 320, int h = 240) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::sdl::SdlOptions o;
    o.offscreen = true;
    o.width = w;
    o.height = h;
    o.audio = false;
    o.dataDir = data.string();
    o.userDir = (data / "user").string();
    backend = std::make_unique<engine::sdl::SdlBackend>(o);
    if (!backend->Ok()) return;
    backend->Renderer().SetClearColor({0, 0, 0, 1});
    auto& scene = backend->GetEngine().GetScene();
    canvasObject = scene.CreateObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution({float(w), float(h)});
  }
  // A child rectangle with its bottom-left corner at (x, y) in pixels.
  engine::GameObject* Rect(const std::string& name, float x, float y, float w, float h,
                           engine::GameObject* parent = nullptr) {
    auto* o = backend->GetEngine().GetScene().CreateObject(name, parent ? parent : canvasObject);
    auto& t = o->transform();
    t.MakeRect();
    t.SetAnchors({0, 0}, {0, 0});
    t.SetPivot({0, 0});
    t.SetAnchoredPosition({x, y});
    t.SetSizeDelta({w, h});
    return o;
  }
  engine::Color Pixel(int x, int y) { return backend->PixelAt(x, y); }

  std::unique_ptr<engine::sdl::SdlBackend> backend;
  engine::GameObject* canvasObject = nullptr;
};

// Colours compare per channel within 3/255 (blending rounds).
inline bool Near(engine::Color a, engine::Color b, float tol = 3.f / 255.f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

}  // namespace sdltest

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine
