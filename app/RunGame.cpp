// Backend choice and the headless run. Without --headless the SDL backend opens the window;
// --screenshot draws offscreen and writes the last frame as PNG.
#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "app/RunWindow.h"

#include "engine/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#if defined(RUINCITY_HAVE_SDL)
#include "engine/sdl/Screenshot.h"
#endif

namespace app {
namespace {

// The built streaming assets: beside the binary, one folder up (build/<preset>/assets for
// build/<preset>/app/ruincity), where `cmake --install` puts them, or ./assets.
std::string FindAssetsDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (!ec)
    for (fs::path p : {exe / "assets", exe / ".." / "assets", exe / ".." / "share" / "ruincity" / "assets"})
      if (fs::is_directory(p, ec)) return fs::weakly_canonical(p, ec).string();
  return "assets";
}

int RunHeadless(const AppOptions& o) {
  engine::headless::HeadlessOptions ho;
  ho.dataDir = o.dataDir.empty() ? FindAssetsDir() : o.dataDir;
  ho.userDir = o.userDir;
  if (!o.lang.empty()) ho.culture = o.lang;
  if (!std::filesystem::is_directory(ho.dataDir)) {
    engine::log::Error("data folder '{}' does not exist", ho.dataDir);
    return 2;
  }
#if defined(RUINCITY_HAVE_SDL)
  // A screenshot of a headless run: lay text out with the real font, draw it offscreen at the end.
  std::unique_ptr<engine::sdl::ScreenshotWriter> shot;
  if (!o.screenshot.empty()) {
    shot = std::make_unique<engine::sdl::ScreenshotWriter>(o.font);
    ho.textMeasurer = shot->Measurer();
  }
#endif
  engine::headless::HeadlessBackend backend(ho);
  // Without a script the game starts (nobody answers its login screen, so it confirms itself);
  // a script starts it with the step "startGame".
  std::unique_ptr<game::GameStartup> startup;
  if (o.script.empty()) startup = StartGame(backend.GetEngine(), true);
  int code = 0;
  if (!o.script.empty()) {
    engine::headless::Scenario scenario(backend);
    AddGameSteps(scenario, startup);
    auto result = scenario.RunFile(o.script);
    std::cout << result.ToJson().dump(2) << std::endl;
    for (auto& e : result.errors) engine::log::Error("{}", e);
    code = result.ok ? 0 : 1;
  }
  int frames = o.frames >= 0 ? o.frames : (o.script.empty() ? 1 : 0);
  for (int i = 0; i < frames && !backend.GetEngine().QuitRequested(); ++i) backend.StepFrame();
  if (int gameCode = ReportGame(startup.get())) code = gameCode;
#if defined(RUINCITY_HAVE_SDL)
  if (shot) {
    std::string error;
    if (!shot->Write(backend.GetEngine(), o.screenshot, &error)) {
      engine::log::Error("screenshot: {}", error);
      return code ? code : 1;
    }
    engine::log::Info("screenshot written to {}", o.screenshot);
  }
#endif
  return code;
}

}  // namespace

int RunGame(const AppOptions& o) {
  // Scripts always run headless; a screenshot of one is drawn afterwards.
  bool windowBackend = !o.headless && o.script.empty();
  std::string logFile;
  if (!o.userDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.userDir, ec);
    if (!ec) logFile = (std::filesystem::path(o.userDir) / "ruincity.log").string();
  }
#if defined(RUINCITY_HAVE_SDL)
  else if (windowBackend && o.screenshot.empty()) {
    logFile = DefaultLogFile();
  }
#endif
  engine::log::Init(engine::log::ParseLevel(o.logLevel), logFile);
#if defined(RUINCITY_HAVE_SDL)
  if (windowBackend) return RunWindow(o);
#else
  if (windowBackend) engine::log::Info("built without the SDL backend; running headless");
  if (!o.screenshot.empty()) engine::log::Warn("built without the SDL backend; --screenshot does nothing");
#endif
  return RunHeadless(o);
}

}  // namespace app
