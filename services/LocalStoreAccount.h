#pragma once
// The local stand-in for the game-store SDK: a store account kept on this device.
//   - cached login: the profile file "store_profile.json" in the persistent folder
//     ({"objectId": ..., "nickname": ...}); none when it is missing; one that cannot be read or
//     used (damaged, unreadable, a folder) is moved aside as "store_profile.json.bad.<UTC time>"
//     (never deleted) and counts as none; when it cannot even be moved, no new profile is
//     written over it;
//   - interactive login: the presenter (the login screen) asks the player; confirming makes a new
//     user id (24 hex digits) with the nickname given and writes the profile; cancelling answers
//     the store's "cancelled" error (80002);
//   - analytics: JSON lines (JsonLinesAnalytics).
// Tests script the answers instead (ScriptCurrentUser, ScriptLogin). Answers arrive on the main
// thread through the dispatcher, in a later frame.
#include "services/IStoreSdk.h"
#include "services/JsonLinesAnalytics.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Storage;
}

namespace services {

class ILoginPresenter {
 public:
  virtual ~ILoginPresenter() = default;
  // Main thread. Exactly one of the two is called.
  virtual void Present(std::function<void(const std::string& nickname)> confirmed, std::function<void()> cancelled) = 0;
};

class LocalStoreAccount : public IStoreSdk {
 public:
  static constexpr const char* kProfileFile = "store_profile.json";

  explicit LocalStoreAccount(engine::Storage& storage);

  void Configure(const StoreConfig& config) override;
  void GetCurrentUser(LoginCallback done) override;
  void Login(LoginCallback done) override;

  void SetUserId(const std::string& id) override { analytics_.SetUserId(id); }
  void SetUserName(const std::string& name) override { analytics_.SetUserName(name); }
  void InitUserProperties(const std::string& json) override { analytics_.InitUserProperties(json); }
  void AddUserProperty(const std::string& name, int amount) override { analytics_.AddUserProperty(name, amount); }
  void Track(const std::string& eventName, const std::string& propertiesJson) override {
    analytics_.Track(eventName, propertiesJson);
  }

  void SetPresenter(ILoginPresenter* presenter) { presenter_ = presenter; }
  // Tests: the next answers, in order, instead of the profile file and the login screen.
  void ScriptCurrentUser(StoreLoginResult result) { scriptedCurrent_.push_back(std::move(result)); }
  void ScriptLogin(StoreLoginResult result) { scriptedLogin_.push_back(std::move(result)); }

  // Writes the profile of a user (what a confirmed login does).
  bool SaveProfile(const StoreUser& user, std::string* error = nullptr);
  std::optional<StoreUser> ReadProfile();

  bool Configured() const { return configured_; }
  const StoreConfig& Config() const { return config_; }
  int LoginScreensShown() const { return loginScreens_; }
  JsonLinesAnalytics& Analytics() { return analytics_; }

 private:
  static void Answer(LoginCallback done, StoreLoginResult result);
  StoreUser NewUser(const std::string& nickname) const;

  engine::Storage& storage_;
  JsonLinesAnalytics analytics_;
  ILoginPresenter* presenter_ = nullptr;
  std::deque<StoreLoginResult> scriptedCurrent_;
  std::deque<StoreLoginResult> scriptedLogin_;
  StoreConfig config_;
  bool configured_ = false;
  int loginScreens_ = 0;
  std::string keptBack_;  // why an unusable profile could not be moved aside
};

}  // namespace services
