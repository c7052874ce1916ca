#pragma once
// The desktop backend: an Engine wired to the SDL renderer, the UI font, SDL_mixer and the SDL
// platform services, in a resizable window or offscreen (software renderer, no display needed).
// Its main loop is the headless backend's: feed input, Engine::RunFrame(dt), repeat; here dt is
// the real time since the last frame and frames are paced to the engine's target rate (60 fps).
#include "engine/Engine.h"
#include "engine/RuntimeSystems.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/UiFont.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine::sdl {

class Offscreen;

struct SdlOptions {
  bool offscreen = false;  // draw into memory: no window, no display
  int width = 1280;        // window (or offscreen) size in pixels; the game is landscape
  int height = 720;
  std::string title = "RuinCity";
  std::string font;     // font file or family; empty: Noto Sans CJK SC via fontconfig
  std::string dataDir;  // streaming assets; empty: searched (see SdlPlatform)
  std::string userDir;  // persistent data; empty: SDL's pref path
  std::string culture;  // culture name override ("zh-CN"); empty: the system's
  bool audio = true;    // open an audio device (silent without one either way)
  bool vsync = true;
};

class SdlBackend {
 public:
  explicit SdlBackend(SdlOptions options = {});
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // False when neither a window nor an offscreen target could be made (Error() says why).
  bool Ok() const { return engine_ != nullptr; }
  const std::string& Error() const { return error_; }

  Engine& GetEngine() { return *engine_; }
  SdlRenderer& Renderer() { return *renderer_; }
  SdlAudio& Audio() { return *audio_; }
  SdlPlatform& Platform() { return *platform_; }
  UiFont& Font() { return *font_; }
  // The window; null offscreen.
  SDL_Window* Window() const { return window_; }

  // One frame: pending events to the engine's input, the engine's frame (which draws), present.
  // False once the game should end (window closed, quit asked).
  bool Frame(float dt);
  // Frames paced to the target frame rate until the game ends or `maxFrames` ran (-1: no limit).
  // Returns the number of frames run.
  int Run(int maxFrames = -1);

  // Writes the frame drawn last as PNG (call between frames). False with a reason.
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
  // The drawn pixel at a screen point (origin bottom-left).
  Color PixelAt(int x, int y);

  // Feeds one SDL event to the engine (Frame does this for queued events).
  void HandleEvent(const SDL_Event& e);

  // The window's class (X11 WM_CLASS, Wayland app id): the desktop file's StartupWMClass.
  static const char* WindowClass();
  // Whether a window can be shown: false when SDL's video cannot start, or finds only a driver that
  // draws nowhere ("offscreen", "dummy") that SDL_VIDEODRIVER did not ask for. `why` says which.
  static bool DisplayAvailable(std::string* why = nullptr);

 private:
  void UpdateScreenSize();
  Vec2 ToScreen(float windowX, float windowY) const;

  SdlOptions options_;
  std::string error_;
  bool videoInit_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;  // the window's, or the offscreen one
  std::unique_ptr<Offscreen> offscreen_;
  std::unique_ptr<UiFont> font_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<RuntimeSystems> runtime_;
  bool closed_ = false;
  bool pressedThisFrame_ = false;
  bool releasePending_ = false;
  Vec2 releasePos_{};
  int64_t finger_ = -1;  // the touch that drives the pointer
  Vec2 windowSize_{1, 1};
};

}  // namespace engine::sdl
