#pragma once
// The game-store SDK driver: configures the store, logs the player in (the cached login first,
// else the interactive one), starts the anti-addiction gate on the frame after a login, and sends
// one analytics event per finished ad.
//
// A failed login (a store error, a cancel, a failed cached-user query) shows the failure with a
// retry button; retrying runs the interactive login again.
#include "core/BoxedValue.h"
#include "core/MonoInstance.h"
#include "services/ADType.h"
#include "services/IStoreSdk.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace services {

class TapSDKManager : public core::MonoInstance<TapSDKManager> {
 public:
  TapSDKManager();

  // The store SDK (the deployment's adapter or the local stand-in); set before Init.
  void SetSdk(std::shared_ptr<IStoreSdk> sdk) { sdk_ = std::move(sdk); }
  IStoreSdk* Sdk() const { return sdk_.get(); }

  // The last step of start-up's table phase.
  void Init() override;
  void CheckIfHaveLoginStatus();
  void TapLogin();
  void InitMaiDian();
  void ADMaiDian(const core::BoxedArray& args);

  // Starts the gate once after a login.
  void Update(float dt) override;
  void OnDestroy() override;

  bool loginSuccess = false;
  bool finishlogin = false;
  std::string theObjectId;
  std::string theNickName;
  std::string iconUrl;
  std::optional<StoreUser> currentUser;
  std::string ClientID;
  std::string ClientToken;
  std::map<ADType, std::string> ADTypeMaiDianDic;

  // Number of failure screens shown (tests and diagnostics).
  int loginFailuresShown = 0;

 private:
  void TakeUser(const StoreUser& user);
  void ShowLoginFailure(const StoreError& error);

  std::shared_ptr<IStoreSdk> sdk_;
};

}  // namespace services
