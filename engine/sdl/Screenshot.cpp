/*
 * Builds the engine's draw list, replays it on a temporary offscreen target and saves the result.
 * The font is loaded once and shared by text measuring and drawing, so both use the same metrics.
 */
#include "engine/sdl/Screenshot.h"

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/UiFont.h"

#include <SDL_image.h>

namespace engine::sdl {

ScreenshotWriter::ScreenshotWriter(const std::string& font) : font_(std::make_unique<UiFont>(font)) {}
ScreenshotWriter::~ScreenshotWriter() = default;

ITextMeasurer* ScreenshotWriter::Measurer() { return font_->Valid() ? font_.get() : nullptr; }

bool ScreenshotWriter::Write(Engine& engine, const std::string& path, std::string* error) {
  Vec2 size = engine.ScreenSize();
  Offscreen target(int(size.x), int(size.y));
  if (!target.Valid()) {
    if (error) *error = "cannot make an offscreen target";
    return false;
  }
  bool ok;
  {
    // The scope ends the renderer before the target it draws on. SavePng runs inside it, while the
    // drawn pixels are still there.
    SdlRenderer renderer(target.Renderer(), *font_);
    renderer.SetFileSource([&engine] { return engine.GetResources().Source(); });
    // A fresh list: the one of the last frame may name objects freed at its end.
    DrawList list;
    engine.BuildDrawList(list);
    renderer.Submit(list, size);
    ok = SavePng(target.Renderer(), path, error);
  }
  return ok;
}

}  // namespace engine::sdl
