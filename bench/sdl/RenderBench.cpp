// A 1280x720 offscreen frame of 300 sprites (64x64, alpha-blended and tinted) and 100 texts
// (mixed Chinese and English), drawn with SDL's software renderer. Measures the backend's
// Submit (draw list to pixels) and a whole engine frame; text lines come from the cache after
// the first frame, as in the game.
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Both benchmarks draw this one scene. The constructor writes the sprite file first, because the
// backend gets the folder as its dataDir and the images look up "ui/tile" there.
struct Screen {
  std::filesystem::path dir;
  std::unique_ptr<engine::sdl::SdlBackend> backend;

  Screen() {
    // The process id keeps two runs at the same time apart, since the destructor deletes the whole
    // folder.
    dir = std::filesystem::temp_directory_path() / ("ruincity-sdl-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "ui");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // Rows are stepped by pitch, since SDL may pad a row beyond its 64 * 4 bytes. RGBA32 means
        // the bytes R, G, B, A in memory on either byte order, so p[3] is alpha; it runs from 128
        // to 254, so no pixel is fully opaque or fully clear.
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = Uint8(x * 4);
        p[1] = Uint8(y * 4);
        p[2] = 160;
        p[3] = Uint8(128 + (x + y) % 128);
      }
    IMG_SavePNG(s, (dir / "ui" / "tile.png").string().c_str());
    SDL_FreeSurface(s);

    // SDL reads this variable when its audio starts, so it is set before the backend is built.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::sdl::SdlOptions o;
    o.offscreen = true;
    o.audio = false;
    o.dataDir = dir.string();
    o.userDir = (dir / "user").string();
    backend = std::make_unique<engine::sdl::SdlBackend>(o);
    auto& scene = backend->GetEngine().GetScene();
    auto* root = scene.CreateObject("Canvas");
    root->AddComponent<engine::Canvas>()->SetReferenceResolution({1280, 720});
    for (int i = 0; i < 300; ++i) {
      auto* o = scene.CreateObject("Img" + std::to_string(i), root);
      auto& t = o->transform();
      t.SetAnchors({0, 0}, {0, 0});
      t.SetPivot({0, 0});
      // 1216 and 656 are the canvas size less the 64 of a sprite, so each sprite stays inside: i =
      // 40 gives 1480 % 1216 = 264 and 2120 % 656 = 152.
      t.SetAnchoredPosition({float((i * 37) % 1216), float((i * 53) % 656)});
      t.SetSizeDelta({64, 64});
      auto* img = o->AddComponent<engine::Image>();
      img->SetSpritePath("ui/tile");
      // Green drops from 1 to 0.6 over five sprites, so neighbours in creation order carry
      // different tints.
      img->SetColor({1, 1 - float(i % 5) * 0.1f, 1, 0.9f});
    }
    for (int i = 0; i < 100; ++i) {
      auto* o = scene.CreateObject("Txt" + std::to_string(i), root);
      auto& t = o->transform();
      t.SetAnchors({0, 0}, {0, 0});
      t.SetPivot({0, 0});
      // Five columns and twenty rows: i = 99 lands at x 1024, y 684, and its 32 units of height
      // end at 716, inside the 720.
      t.SetAnchoredPosition({float((i % 5) * 256), float((i / 5) * 36)});
      t.SetSizeDelta({250, 32});
      auto* txt = o->AddComponent<engine::Text>();
      txt->SetText("第" + std::to_string(i) + "天 Day " + std::to_string(i) + " 废墟");
      txt->SetFontSize(22);
    }
    backend->Frame(1.f / 60.f);  // fills the sprite and text caches
  }
  ~Screen() {
    // The backend goes before the folder it was given.
    backend.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Screen& Shared() {
  static Screen screen;
  return screen;
}

// No frame runs inside the loop, so the same draw list is submitted each time and layout stays out
// of the figure. The counters describe the last submit, not a sum.
void BM_SoftwareSubmit300Images100Texts(benchmark::State& state) {
  Screen& s = Shared();
  engine::Engine& e = s.backend->GetEngine();
  const engine::DrawList& list = e.LastDrawList();
  for (auto _ : state) s.backend->Renderer().Submit(list, e.ScreenSize());
  state.counters["batches"] = s.backend->Renderer().LastStats().geometryCalls;
  state.counters["textRenders"] = s.backend->Renderer().LastStats().textRenders;
}
BENCHMARK(BM_SoftwareSubmit300Images100Texts)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrame300Images100Texts(benchmark::State& state) {
  Screen& s = Shared();
  for (auto _ : state) s.backend->Frame(1.f / 60.f);
}
BENCHMARK(BM_SoftwareFrame300Images100Texts)->Unit(benchmark::kMillisecond);

}  // namespace
