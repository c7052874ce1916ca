/*
 * Joins the engine to SDL, with either a resizable window or an offscreen surface as its target.
 * The constructor sets up SDL, then the services, then the engine that points to them; if a
 * required step fails it stores the reason in error_ and returns with engine_ still null, which
 * Frame, Run and SaveScreenshot test first. Run paces calls to Frame, and Frame feeds SDL events
 * to the engine's input, runs one engine frame and presents it when there is a window. Positions
 * pass through ToScreen, which relies on the sizes UpdateScreenSize keeps.
 */
#include "engine/sdl/SdlBackend.h"

#include "engine/FileSource.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/sdl/AppIcon.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SdlKeys.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#include <vector>
#endif

namespace engine::sdl {
namespace {

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
// Sanitizer builds only. SDL unloads Mesa's DRI driver (swrast_dri.so, iris_dri.so, ...) when it
// closes the display, before LeakSanitizer looks: the blocks the driver's globals still held then
// count as leaks, in a module that no longer has a name. Kept mapped to the end, the driver's
// memory stays reachable and the windowed run ends clean.
void KeepGraphicsDriversLoaded() {
  std::vector<std::string> drivers;
  // Names are only collected here; dlopen is called after the walk over the loaded modules has
  // ended.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.ends_with("_dri.so")) static_cast<std::vector<std::string>*>(out)->emplace_back(name);
        return 0;
      },
      &drivers);
  // RTLD_NOLOAD touches only what is already loaded, and RTLD_NODELETE keeps it mapped when SDL
  // closes it. The handle is not needed again.
  for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void KeepGraphicsDriversLoaded() {}
#endif

}  // namespace

#ifndef RUINCITY_APP_ID
#define RUINCITY_APP_ID "org.ruincity.RuinCity"
#endif

const char* SdlBackend::WindowClass() { return RUINCITY_APP_ID; }

bool SdlBackend::DisplayAvailable(std::string* why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = SDL_GetError();
    return false;
  }
  const char* current = SDL_GetCurrentVideoDriver();
  // Copied before the video subsystem quits, so the name does not depend on SDL's state
  // afterwards.
  const std::string driver = current ? current : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // SDL can start without a display by picking one of these drivers itself. That counts as no
  // display, unless SDL_VIDEODRIVER is set, in which case the choice is respected.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    if (why) *why = "SDL found no display, only its '" + driver + "' video driver";
    return false;
  }
  return true;
}

SdlBackend::SdlBackend(SdlOptions options) : options_(std::move(options)) {
  options_.width = std::clamp(options_.width, 1, 16384);
  options_.height = std::clamp(options_.height, 1, 16384);
  // Touch drives the pointer itself; the mouse events SDL makes from touches are dropped.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    error_ = std::string("SDL: ") + SDL_GetError();
    return;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

  if (options_.offscreen) {
    offscreen_ = std::make_unique<Offscreen>(options_.width, options_.height);
    if (!offscreen_->Valid()) {
      error_ = std::string("offscreen target: ") + SDL_GetError();
      return;
    }
    // Borrowed from offscreen_, which destroys it; the window branch below creates one that the
    // destructor must destroy.
    sdlRenderer_ = offscreen_->Renderer();
  } else {
    // The class the desktop matches to the .desktop entry. SDL reads these from the environment
    // as its video starts; a value the user set stays.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", WindowClass(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", WindowClass(), 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = std::string("no display (use --headless or --screenshot): ") + SDL_GetError();
      return;
    }
    // Remembered so that the destructor quits video only if it was started here.
    videoInit_ = true;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error_ = std::string("window: ") + SDL_GetError();
      return;
    }
    // The window takes its own copy of the icon, so the surface is freed right away. A missing
    // icon is only a warning.
    if (SDL_Surface* icon = DrawAppIcon(128)) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    } else {
      log::Warn("the window icon cannot be drawn: {}", SDL_GetError());
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!sdlRenderer_) {
      log::Warn("no accelerated renderer ({}); drawing in software", SDL_GetError());
      // The second try drops the vsync flag too, leaving the pacing to Run.
      sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer_) {
      error_ = std::string("renderer: ") + SDL_GetError();
      return;
    }
    // Must follow the creation of the renderer, since only drivers loaded by then are found.
    KeepGraphicsDriversLoaded();
#if !defined(__ANDROID__)
    // Phones open their keyboard only for a text field; desktops take typed text all the time.
    SDL_StartTextInput();
#endif
  }

  font_ = std::make_unique<UiFont>(options_.font);
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, *font_);
  // The hint has to be set before SdlAudio starts the audio subsystem. The dummy driver keeps
  // sources and clip lengths working without sound.
  if (!options_.audio) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  audio_ = std::make_unique<SdlAudio>();
  platform_ = std::make_unique<SdlPlatform>(PlatformPaths{options_.userDir, options_.dataDir, options_.culture});
  std::error_code ec;
  std::filesystem::create_directories(platform_->PersistentDataPath(), ec);

  EngineServices s;
  s.renderer = renderer_.get();
  // An unusable font gives the engine no measurer, though the renderer still holds the UiFont
  // object.
  s.textMeasurer = font_->Valid() ? font_.get() : nullptr;
  s.audio = audio_.get();
  s.platform = platform_.get();
  engine_ = std::make_unique<Engine>(s);
  runtime_ = std::make_unique<RuntimeSystems>(*engine_);
  std::string data = platform_->StreamingAssetsPath();
  // A missing content folder is not fatal: the engine runs on without this source.
  if (std::filesystem::is_directory(data, ec))
    engine_->GetResources().SetSource(std::make_shared<DirectoryFileSource>(data));
  else
    log::Warn("content folder '{}' not found; assets will be missing", data);
  Engine* e = engine_.get();
  // The source is looked up through the engine at each call, so one set later is picked up as
  // well.
  renderer_->SetFileSource([e] { return e->GetResources().Source(); });
  audio_->SetFileSource([e] { return e->GetResources().Source(); });
  platform_->SetKeepAwake(true);
  // Comes last because it hands the size to the engine, which must exist by then.
  UpdateScreenSize();
}

SdlBackend::~SdlBackend() {
  // Users go before what they use: the runtime systems refer to the engine, the engine to the
  // services, and the renderer to the font and the SDL renderer.
  runtime_.reset();
  engine_.reset();
  platform_.reset();
  audio_.reset();
  renderer_.reset();
  font_.reset();
  if (window_) {
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
  }
  // Destroys the SDL renderer of the offscreen case, so it waits until renderer_ is gone.
  offscreen_.reset();
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlBackend::UpdateScreenSize() {
  int w = options_.width, h = options_.height;
  // The output size is in pixels and can exceed the window size on high-density displays. Both are
  // kept, since mouse events use window units.
  if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
  if (window_) {
    int ww = w, wh = h;
    SDL_GetWindowSize(window_, &ww, &wh);
    windowSize_ = {float(std::max(1, ww)), float(std::max(1, wh))};
  } else {
    windowSize_ = {float(w), float(h)};
  }
  if (engine_) engine_->SetScreenSize({float(std::max(1, w)), float(std::max(1, h))});
}

// Scales window units to pixels and flips y, as the engine's origin is at the bottom left. With an
// 800x600 window and a 1600x1200 screen, (100, 50) becomes (200, 1100).
Vec2 SdlBackend::ToScreen(float wx, float wy) const {
  Vec2 screen = engine_->ScreenSize();
  float sx = screen.x / windowSize_.x, sy = screen.y / windowSize_.y;
  return {wx * sx, screen.y - wy * sy};
}

void SdlBackend::HandleEvent(const SDL_Event& e) {
  Input& in = engine_->GetInput();
  auto press = [&](Vec2 p) {
    in.FeedPointerButton(true, p);
    pressedThisFrame_ = true;
  };
  auto release = [&](Vec2 p) {
    // A press and release inside one frame: the release waits a frame so the press is seen.
    if (pressedThisFrame_) {
      // A quick tap polled in one go thus presses in this frame and releases at the start of the
      // next, at the place where the finger or button went up.
      releasePending_ = true;
      releasePos_ = p;
    } else {
      in.FeedPointerButton(false, p);
    }
  };
  switch (e.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine_->NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine_->NotifyFocus(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateScreenSize(); break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: engine_->NotifyFocus(false); break;
    case SDL_APP_DIDENTERFOREGROUND: engine_->NotifyFocus(true); break;
    case SDL_MOUSEMOTION:
      // Events SDL makes from touches are skipped here as well as by the hint, or a touch would
      // count twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      in.FeedPointerMove(ToScreen(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      press(ToScreen(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      release(ToScreen(float(e.button.x), float(e.button.y)));
      break;
    case SDL_FINGERDOWN:
      // One finger at a time acts as the pointer; others are ignored until it lifts.
      if (finger_ >= 0) break;
      finger_ = int64_t(e.tfinger.fingerId);
      // Finger positions run from 0 to 1 across the window, so they are scaled to window units
      // before ToScreen.
      press(ToScreen(e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y));
      break;
    case SDL_FINGERMOTION:
      if (int64_t(e.tfinger.fingerId) != finger_) break;
      in.FeedPointerMove(ToScreen(e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y));
      break;
    case SDL_FINGERUP:
      if (int64_t(e.tfinger.fingerId) != finger_) break;
      finger_ = -1;
      release(ToScreen(e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Only real presses and releases reach FeedKey. Held keys still repeat in typed text, which
      // comes through SDL_TEXTINPUT.
      if (e.key.repeat) break;
      Key k = KeyFromSdlKeycode(e.key.keysym.sym);
      if (k != Key::Unknown) in.FeedKey(k, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_TEXTINPUT: in.FeedText(e.text.text); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // Textures are lost with the device (Android resume, Windows driver reset): load again.
      renderer_->ClearCaches();
      break;
    default: break;
  }
}

bool SdlBackend::Frame(float dt) {
  if (!engine_) return false;
  Input& in = engine_->GetInput();
  pressedThisFrame_ = false;
  // The held-back release goes in before new events, so a press arriving in this frame comes after
  // it.
  if (releasePending_) {
    releasePending_ = false;
    in.FeedPointerButton(false, releasePos_);
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  // The engine still runs this one frame after the window is closed, with the quit already
  // requested.
  if (closed_) engine_->RequestQuit();
  engine_->RunFrame(dt);
  if (window_) SDL_RenderPresent(sdlRenderer_);
  return !closed_ && !engine_->QuitRequested() && !platform_->QuitAsked();
}

// Runs up to maxFrames frames, or until Frame says stop when maxFrames is negative, and returns
// the number run, counting the one that stopped it.
int SdlBackend::Run(int maxFrames) {
  if (!engine_) return 0;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  Uint64 next = last;
  int frames = 0;
  // No time has been measured before the first frame, so it gets the target length.
  float dt = engine_->GetTime().TargetFrameSeconds();
  while (maxFrames < 0 || frames < maxFrames) {
    bool go = Frame(dt);
    ++frames;
    if (!go) break;
    // Pace: sleep to the next frame's start; after a stall, start counting again from now.
    Uint64 period = Uint64(double(freq) * double(engine_->GetTime().TargetFrameSeconds()));
    next += period;
    Uint64 now = SDL_GetPerformanceCounter();
    // A gap of more than one period restarts the schedule. A frame late by less skips the wait and
    // leaves next alone, so the following frames catch up.
    if (now + period < next || now > next + period)
      next = now;
    else if (now < next) {
      Uint64 waitMs = (next - now) * 1000 / freq;
      // SDL_Delay may oversleep, so it stops short and the loop below spins to the exact tick.
      // With 6.6 ms left, waitMs is 6: it sleeps 5 ms and spins for the rest.
      if (waitMs > 1) SDL_Delay(Uint32(waitMs - 1));
      while (SDL_GetPerformanceCounter() < next) {
      }
    }
    now = SDL_GetPerformanceCounter();
    // Measured over the whole loop including the wait, so the next frame receives the time that
    // really passed.
    dt = float(double(now - last) / double(freq));
    last = now;
  }
  return frames;
}

bool SdlBackend::SaveScreenshot(const std::string& path, std::string* error) {
  if (!engine_) {
    // Without an engine, the reason the constructor failed is passed on.
    if (error) *error = error_;
    return false;
  }
  // Offscreen, the surface still holds the last frame drawn, so it is saved as it is.
  if (window_) {
    // The window's back buffer is gone after presenting: draw the scene again first.
    DrawList list;
    engine_->BuildDrawList(list);
    renderer_->Submit(list, engine_->ScreenSize());
  }
  return SavePng(sdlRenderer_, path, error);
}

Color SdlBackend::PixelAt(int x, int y) { return ReadPixel(sdlRenderer_, x, y); }

}  // namespace engine::sdl
