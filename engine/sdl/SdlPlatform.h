#pragma once
// Operating-system services on SDL2.
//   persistent data: the --user-dir folder, else SDL_GetPrefPath (on Linux
//     $XDG_DATA_HOME/ruincity/, by default ~/.local/share/ruincity/; internal storage on Android);
//   streaming assets: the --data-dir folder, else "content" next to the executable, else
//     ../share/ruincity/content beside its bin/ folder (installed), else ./content;
//   logs: LogFolder() ($XDG_STATE_HOME/ruincity/, by default ~/.local/state/ruincity/, on Linux).
#include "engine/Platform.h"

#include <string>

namespace engine::sdl {

// The game's name for folders (data, state, installed content).
inline constexpr const char* kAppFolder = "ruincity";

struct PlatformPaths {
  std::string userDir;  // empty: SDL's pref path
  std::string dataDir;  // empty: searched
  std::string culture;  // empty: the system's preferred locale
};

class SdlPlatform : public IPlatform {
 public:
  explicit SdlPlatform(PlatformPaths paths = {});

  std::string PersistentDataPath() override { return persistent_; }
  std::string StreamingAssetsPath() override { return streaming_; }
  void SetClipboard(std::string_view text) override;
  // Only http, https and mailto links are handed to the system.
  bool OpenURL(std::string_view url) override;
  std::string SystemCultureName() override;
  void SetKeepAwake(bool keepAwake) override;
  void Quit() override;

  bool QuitAsked() const { return quit_; }
  bool KeepAwake() const { return keepAwake_; }

  // Folder for log files (created on demand by the log); empty when none is known.
  static std::string LogFolder(const std::string& userDirOverride = {});
  // The per-user data folder without --user-dir (SDL's pref path, created), else "user".
  static std::string DefaultUserDir();
  // The system's preferred culture ("zh-CN"; "en-US" when none is set).
  static std::string SystemCulture();
  // Where the shipped content is, as the streaming-assets rule above finds it.
  static std::string FindDataDir(const std::string& dataDirOverride = {});
  // "zh-CN" from language and country codes; a bare "zh" is "zh-CN"; nothing usable: "en-US".
  static std::string CultureName(std::string_view language, std::string_view country);
  // True for the link kinds OpenURL passes on.
  static bool IsOpenableUrl(std::string_view url);

 private:
  std::string persistent_;
  std::string streaming_;
  std::string culture_;
  bool keepAwake_ = false;
  bool quit_ = false;
};

}  // namespace engine::sdl
