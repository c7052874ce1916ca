#pragma once
// Draws another engine's scene (e.g. the headless backend's after a scripted run) with the SDL
// software renderer and writes it as PNG. No display is needed. Lay the scene's text out with
// Measurer() so the picture wraps text as the window would.
#include "engine/TextMeasurer.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace engine::sdl {

class UiFont;

class ScreenshotWriter {
 public:
  explicit ScreenshotWriter(const std::string& font = {});
  ~ScreenshotWriter();
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

  // The UI font's metrics; null when no usable font was found.
  ITextMeasurer* Measurer();
  // Draws the engine's current scene at its screen size and writes `path`. False with a reason.
  bool Write(Engine& engine, const std::string& path, std::string* error = nullptr);

 private:
  std::unique_ptr<UiFont> font_;
};

}  // namespace engine::sdl
