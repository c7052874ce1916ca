#pragma once
// The entry component: the start-up sequence (settings, the ad SDK, the panel manager, the file
// check and copy, the table phase with every manager's Init in the start order, the store
// login), the entry into the game once the anti-addiction gate lets the player in, and the
// per-frame input routing the UI does not handle (Escape, clicks on the 2D world).
//
// Start-up that stops shows StartupErrorScreen naming what failed, and logs it. A second game on
// the same user folder stops at once (StartupFailure::AlreadyRunning) and asks the engine to
// quit; it writes nothing there.
#include "app/game/EntryRouting.h"
#include "app/game/StartOrder.h"
#include "app/game/StartupErrorScreen.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Math.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

enum class StartPhase { Created, Copying, Tables, WaitingForLogin, Entered, Failed };

class Game : public engine::Component {
 public:
  static inline Game* Instance = nullptr;

  Game();
  ~Game() override;

  // Set on the scene object.
  bool startGame = true;
  bool kaRou = false;

  bool gameEntered = false;
  bool clickedOnUI = false;
  engine::Vec3 lastMousePos{};

  // Wiring, set before the first frame.
  StartContext context;
  // The table phase; TableOKSteps(context) when left empty.
  std::vector<StartStep> tableSteps;
  std::unique_ptr<IEntryRouting> routing = std::make_unique<GameEntryRouting>();

  // The creation hook: start-up.
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

  // Checks every file the manifest lists and copies the good ones to the persistent folder;
  // calls okCallBack only when every line and every file passed. The bytes that passed are what
  // the tables load from (Verified()).
  engine::Task CopyFromStreamToPersist(std::function<void()> okCallBack);
  void TableOK();
  // Called by the anti-addiction gate when the player may play; a second call is ignored.
  void EnterGame();

  // The click gate: closed while the panel manager's wait count is above 0.
  bool CanHandle() const;
  float GetKaRouRate() const { return 1.0f; }

  // Whether the pointer is over any UI graphic that takes raycasts.
  bool IsClickOverUI() const;
  // The world click: the collider under the pointer goes to MapManager::OnClickedMap.
  bool IsClickOn2DView();
  void OnFocus(bool focus);

  StartPhase Phase() const { return phase_; }
  const std::string& Failure() const { return failure_; }
  // What kind of failure stopped start-up (when Phase() is Failed).
  StartupFailure FailureKind() const { return failureKind_; }
  const VerifiedFiles& Verified() const { return verified_; }
  // Seconds per start-up step, in the order they ran.
  const std::vector<std::pair<std::string, double>>& Timings() const { return timings_; }

 private:
  bool LoadSettings();
  void Fail(const std::string& what, const std::string& why, StartupFailure kind = StartupFailure::GameFiles);
  void ShowDamagedSaveNotice();
  void Time(std::string step, double seconds) { timings_.emplace_back(std::move(step), seconds); }

  StartPhase phase_ = StartPhase::Created;
  std::string failure_;
  StartupFailure failureKind_ = StartupFailure::Other;
  VerifiedFiles verified_;
  // One listed file as the start-up check found it.
  struct CheckedFile {
    std::optional<std::string> bytes;
    std::string readError;
    bool hashMatches = false;
    bool copyMatches = false;
  };
  std::vector<std::pair<std::string, double>> timings_;
  uint64_t focusListener_ = 0;
  double loginStart_ = 0;
};

}  // namespace game
