/*
 * Runs the game on the SDL backend, in a window or offscreen for one picture, and chooses the log
 * file of a windowed run. A run builds the backend, starts the game on its engine, runs frames and
 * returns the game's report as exit code. The game is declared after the backend, so it is
 * destroyed first.
 */
#if defined(RUINCITY_HAVE_SDL)
#include "app/RunWindow.h"

#include "app/GameRun.h"
#include "engine/Log.h"
#include "engine/sdl/SdlBackend.h"

#include <filesystem>

namespace app {

std::string DefaultLogFile() {
  std::string folder = engine::sdl::SdlPlatform::LogFolder();
  if (folder.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // An empty path tells the caller that there is no log file.
  return ec ? std::string() : (std::filesystem::path(folder) / "ruincity.log").string();
}

int RunWindow(const AppOptions& o) {
  engine::sdl::SdlOptions so;
  so.offscreen = !o.screenshot.empty();
  so.font = o.font;
  so.dataDir = o.dataDir;
  so.userDir = o.userDir;
  so.culture = o.lang;
  so.audio = !so.offscreen;
  engine::sdl::SdlBackend backend(so);
  if (!backend.Ok()) {
    engine::log::Error("{}", backend.Error());
    return 1;
  }
  std::string error;
  // Offscreen nobody answers the login screen, so it confirms itself.
  std::unique_ptr<game::GameStartup> startup = StartGame(backend.GetEngine(), so.offscreen, o.devTools);
  if (so.offscreen) {
    // At least one frame is run before the picture is saved: --frames 0 gives 1, and a negative
    // count gives 2.
    backend.Run(o.frames >= 0 ? std::max(1, o.frames) : 2);
    if (!backend.SaveScreenshot(o.screenshot, &error)) {
      engine::log::Error("screenshot: {}", error);
      return 1;
    }
    engine::log::Info("screenshot written to {}", o.screenshot);
    return ReportGame(startup.get());
  }
  backend.Run(o.frames);
  return ReportGame(startup.get());
}

}  // namespace app
#endif
