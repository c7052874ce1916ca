#pragma once
// The window side of the local stand-ins: the store's login screen and the advert. Both open
// their layout on the overlay canvas and close themselves when answered; their buttons play the
// click sound. The login screen confirms on Login or Return with the typed name (the field's
// default, the layout's text, when none is typed).
//   UIPanel/LocalStoreLoginPanel: "Content/Nickname" (InputField), "Content/Login", "Content/Cancel"
//   UIPanel/LocalAdvertPanel:     "Content/Countdown" (Text), "Content/Close"
#include "services/LocalRewardedAdSdk.h"
#include "services/LocalStoreAccount.h"

namespace engine {
class Scene;
}

namespace services {

class LocalLoginScreen : public ILoginPresenter {
 public:
  explicit LocalLoginScreen(engine::Scene& scene) : scene_(scene) {}
  // Confirm the screen by itself on the frame after it opens (headless runs without a player).
  bool autoConfirm = false;
  void Present(std::function<void(const std::string&)> confirmed, std::function<void()> cancelled) override;

 private:
  engine::Scene& scene_;
};

class LocalAdvertScreen : public IAdvertPresenter {
 public:
  explicit LocalAdvertScreen(engine::Scene& scene) : scene_(scene) {}
  // Seconds until the reward is earned.
  float seconds = 5;
  void Present(std::function<void()> rewarded, std::function<void()> closed) override;

 private:
  engine::Scene& scene_;
};

}  // namespace services
