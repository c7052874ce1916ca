#if defined(RUINCITY_HAVE_SDL)
#include "app/RunWindow.h"

#include "app/SampleDemo.h"
#include "engine/Log.h"
#include "engine/sdl/SdlBackend.h"

#include <filesystem>

namespace app {

std::string DefaultLogFile() {
  std::string folder = engine::sdl::SdlPlatform::LogFolder();
  if (folder.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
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
  engine::log::Info("data: {}; user data: {}", backend.Platform().StreamingAssetsPath(),
                    backend.Platform().PersistentDataPath());
  std::string error;
  if (!SetUpSampleDemo(backend.GetEngine(), &error)) engine::log::Warn("sample screen: {}", error);
  if (so.offscreen) {
    backend.Run(o.frames >= 0 ? std::max(1, o.frames) : 2);
    if (!backend.SaveScreenshot(o.screenshot, &error)) {
      engine::log::Error("screenshot: {}", error);
      return 1;
    }
    engine::log::Info("screenshot written to {}", o.screenshot);
    return 0;
  }
  backend.Run(o.frames);
  return 0;
}

}  // namespace app
#endif
