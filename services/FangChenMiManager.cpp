/*
 * Passes the logged-in user to the kit and acts on the code it answers with. The kit and enterGame
 * have to be set before Init, which configures the kit and starts the first check. Answers arrive
 * in OnResult, which asks for another check or enters the game; other codes are only logged.
 */
#include "services/FangChenMiManager.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "services/TapSDKManager.h"
#include "ui/PanelManager.h"

namespace services {

void FangChenMiManager::Init() {
  CommonInstance::Init();
  canEnter = false;
  if (!kit_) {
    engine::log::Error("no anti-addiction kit is installed: the game cannot be entered");
    return;
  }
  AntiAddictionConfig config;
  config.gameId = TapSDKManager::Instance().ClientID;
  config.useTapLogin = true;
  config.showSwitchAccount = showSwitchAccount;
  kit_->Init(config, [this](int code, const std::string& message) { OnResult(code, message); });
  Check();
}

void FangChenMiManager::Check() {
  if (!kit_) return;
  const std::string userId = TapSDKManager::Instance().theObjectId;
  if (userId.empty()) {
    engine::log::Error("the anti-addiction check has no logged-in user");
    return;
  }
  if (engine::Prefs* prefs = engine::Prefs::Current()) {
    // Prefs are written and saved only when the user differs from the stored one.
    if (prefs->GetString(kUserIdentifierKey) != userId) {
      prefs->SetString(kUserIdentifierKey, userId);
      prefs->Save();
    }
  }
  kit_->StartCheck(userId, false);
}

void FangChenMiManager::OnResult(int code, const std::string& message) {
  engine::log::Info("code: {} error Message: {}", code, message);
  if (code == IAntiAddictionKit::kRealNameRequired) {
    auto& pm = ui::PanelManager::Instance();
    // The hint needs the panel layers, which may not be set up this early.
    if (!pm.trans_layer4) pm.Init();
    // Confirming runs the check again, so the hint returns for as long as the kit gives this code.
    pm.OpenOnlyOkHint("请先完成实名认证", [this] { Check(); });
    return;
  }
  if (code == IAntiAddictionKit::kMayPlay) {
    if (kit_) kit_->EnterGame();
    engine::log::Info("玩家登录后判断当前玩家可以进行游戏");
    // Set before the entry runs, so code called from there already sees it as true.
    canEnter = true;
    if (enterGame) {
      enterGame();
    } else {
      engine::log::Error("the gate let the player in, but no game entry is installed");
    }
  }
}

}  // namespace services
