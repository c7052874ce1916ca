#pragma once
// The anti-addiction gate: checks the logged-in store user with the kit and, when the kit answers
// that the player may play, enters the game (the only road into it).
#include "core/CommonInstance.h"
#include "services/IAntiAddictionKit.h"

#include <functional>
#include <memory>
#include <string>

namespace services {

class FangChenMiManager : public core::CommonInstance<FangChenMiManager> {
 public:
  static constexpr const char* kUserIdentifierKey = "userIdentifier";

  // The kit (the deployment's adapter or the local stand-in); set before Init.
  void SetKit(std::shared_ptr<IAntiAddictionKit> kit) { kit_ = std::move(kit); }
  IAntiAddictionKit* Kit() const { return kit_.get(); }
  // What "may play" runs: the game's entry (installed by start-up).
  std::function<void()> enterGame;

  // Configures the kit and checks; run by TapSDKManager on the frame after a login.
  void Init() override;
  // Checks the user who is logged in now; the id is kept under "userIdentifier".
  void Check();
  void OnResult(int code, const std::string& message);

  bool showSwitchAccount = false;
  bool canEnter = false;

 private:
  std::shared_ptr<IAntiAddictionKit> kit_;
};

}  // namespace services
