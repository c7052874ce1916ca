#pragma once
// The plain screen shown when start-up stops, from the layout "UIPanel/StartupErrorPanel": a
// title, one plain sentence saying what the player can do, the log file's path, a Quit button,
// and below, in smaller text, the developer detail (what failed and why). The tables may be what
// failed, so the screen carries its own texts in both languages, chosen by the system culture as
// the language rule does (Chinese for "zh-CN", else English). If the layout itself cannot be
// built, a bare text on the overlay canvas still says it all.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// What stopped start-up, as the player is told it.
enum class StartupFailure {
  GameFiles,       // settings, the manifest, the data files, the tables: reinstall or verify
  SaveUnreadable,  // the save cannot be read; nothing was changed
  SaveForeign,     // a newer build (or other settings) made the save; nothing was changed
  AlreadyRunning,  // another game holds the user folder
  Other,           // anything else: the detail says what
};

struct StartupErrorTexts {
  std::string title;
  std::string sentence;
  std::string logFile;  // "Log file: <path>", or that this run writes none
  std::string quit;
};

class StartupErrorScreen {
 public:
  static constexpr const char* kLayout = "StartupErrorPanel";

  // The texts for a failure in the culture's language.
  static StartupErrorTexts Texts(StartupFailure failure, std::string_view culture, const std::string& logFile);
  // Shows the screen; the culture is the platform's system culture, the log file the one this
  // run writes (empty when none).
  static engine::GameObject* Show(engine::Scene& scene, StartupFailure failure, std::string_view detail);
};

}  // namespace game
