#pragma once
// What the command line asked for.
#include <string>

namespace app {

struct AppOptions {
  bool headless = false;
  std::string dataDir;  // streaming-assets root (shipped content)
  std::string userDir;  // persistent data folder (saves, preferences, logs)
  std::string lang;     // language override, "zh-CN" / "en-US"
  std::string script;   // scenario file (headless)
  int frames = -1;      // frames to run; -1: until the script ends or the game quits
  std::string logLevel = "info";
  std::string screenshot;  // PNG to write of the last frame, drawn offscreen
  std::string font;        // UI font file or family; empty: the default Chinese font
  bool devTools = false;   // --dev-tools (accepted only by builds with RUINCITY_DEV_TOOLS)
};

// The exit code of a usage error: a bad command line, or a run that cannot work here (a window
// without a display).
inline constexpr int kUsageError = 2;

// Runs the game with the backend the options choose; returns the process exit code.
int RunGame(const AppOptions& options);

}  // namespace app
