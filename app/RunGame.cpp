// Backend choice and the headless run. Without --headless the SDL backend opens the window;
// --screenshot draws offscreen and writes the last frame as PNG.
#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "app/RunWindow.h"

#include "engine/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/Scenario.h"
#include "run/SingleGameBGMenuPanel.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#if defined(RUINCITY_HAVE_SDL)
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlPlatform.h"
#endif

#ifndef RUINCITY_VERSION
#define RUINCITY_VERSION "0.0.0"
#endif

namespace app {
namespace {
namespace fs = std::filesystem;

// The built streaming assets: beside the binary, one folder up (build/<preset>/assets for
// build/<preset>/app/ruincity), where `cmake --install` puts them, or ./assets.
std::string FindAssetsDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (!ec)
    for (fs::path p : {exe / "assets", exe / ".." / "assets", exe / ".." / "share" / "ruincity" / "assets"})
      if (fs::is_directory(p, ec)) return fs::weakly_canonical(p, ec).string();
  return "assets";
}

// A new folder of its own (mode 0700) under the system's temporary folder, for a screenshot run's
// saves, preferences and log: such a run never touches the player's folders. It is left in place,
// so its log can be read afterwards.
std::string MakeThrowAwayFolder(std::string* error) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "ruincity-screenshot-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) {
    *error = pattern + ": " + std::strerror(errno);
    return {};
  }
  return name.data();
}

std::string Shown(const std::string& folder) {
  std::error_code ec;
  fs::path p = fs::absolute(folder, ec);
  std::string s = (ec ? fs::path(folder) : p.lexically_normal()).string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// The start banner: every run's log begins with what the run is and where its files are.
void WriteBanner(const AppOptions& o, const char* kind) {
  char when[32] = "";
  std::time_t now = std::time(nullptr);
  if (std::tm local{}; localtime_r(&now, &local)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  engine::log::Banner(fmt::format("RuinCity {} starts: {} run, {}", RUINCITY_VERSION, kind, when));
  engine::log::Banner(fmt::format("  data folder: {}", Shown(o.dataDir)));
  engine::log::Banner(fmt::format("  user folder: {}", Shown(o.userDir)));
  engine::log::Banner(fmt::format("  language: {}", o.lang));
  if (o.devTools) engine::log::Banner("  developer tools: on");
  run::SingleGameBGMenuPanel::DevTools() = o.devTools;
}

int RunHeadless(const AppOptions& o) {
  engine::headless::HeadlessOptions ho;
  ho.dataDir = o.dataDir;
  ho.userDir = o.userDir;
  ho.culture = o.lang;
  if (!std::filesystem::is_directory(ho.dataDir)) {
    engine::log::Error("data folder '{}' does not exist", ho.dataDir);
    return kUsageError;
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
  if (o.script.empty()) startup = StartGame(backend.GetEngine(), true, o.devTools);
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

int RunGame(const AppOptions& options) {
  AppOptions o = options;
  // Scripts always run headless; a screenshot of one is drawn afterwards.
  const bool windowBackend = !o.headless && o.script.empty();
  const bool screenshot = !o.screenshot.empty();
#if defined(RUINCITY_HAVE_SDL)
  // Without a display SDL would fall back to drawing nowhere, and the game would run unseen.
  if (windowBackend && !screenshot) {
    std::string why;
    if (!engine::sdl::SdlBackend::DisplayAvailable(&why)) {
      std::fprintf(stderr,
                   "ruincity: no display for the window (%s); run with --headless (no window) or --screenshot FILE "
                   "(draw offscreen)\n",
                   why.c_str());
      return kUsageError;
    }
  }
#endif
  if (screenshot && o.userDir.empty()) {
    std::string error;
    o.userDir = MakeThrowAwayFolder(&error);
    if (o.userDir.empty()) {
      std::fprintf(stderr, "ruincity: no throw-away user folder for the screenshot run: %s\n", error.c_str());
      return 1;
    }
  }

  // The folders and language the run uses, settled here so the banner names them. A run given a
  // user folder (a screenshot run always is) logs into it; a window run without one logs into the
  // system's log folder; other runs log to the console only.
  std::string logFile;
  const bool explicitUserDir = !o.userDir.empty();
#if defined(RUINCITY_HAVE_SDL)
  if (windowBackend) {
    o.dataDir = engine::sdl::SdlPlatform::FindDataDir(o.dataDir);
    if (o.userDir.empty()) {
      o.userDir = engine::sdl::SdlPlatform::DefaultUserDir();
      logFile = DefaultLogFile();
    }
    if (o.lang.empty()) o.lang = engine::sdl::SdlPlatform::SystemCulture();
  }
#endif
  if (o.dataDir.empty()) o.dataDir = FindAssetsDir();
  if (o.userDir.empty()) o.userDir = engine::headless::HeadlessPlatform().PersistentDataPath();
  if (o.lang.empty()) o.lang = engine::headless::HeadlessOptions().culture;
  if (explicitUserDir) {
    std::error_code ec;
    std::filesystem::create_directories(o.userDir, ec);
    if (!ec) logFile = (std::filesystem::path(o.userDir) / "ruincity.log").string();
  }
  engine::log::Init(engine::log::ParseLevel(o.logLevel), logFile);
  WriteBanner(o, screenshot ? "screenshot" : windowBackend ? "window" : !o.script.empty() ? "scripted" : "headless");
#if defined(RUINCITY_HAVE_SDL)
  if (windowBackend) return RunWindow(o);
#else
  if (windowBackend) engine::log::Info("built without the SDL backend; running headless");
  if (screenshot) engine::log::Warn("built without the SDL backend; --screenshot does nothing");
#endif
  return RunHeadless(o);
}

}  // namespace app
