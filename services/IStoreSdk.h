#pragma once
// Seam: the game-store SDK as the game uses it (configuration, the cached and the interactive
// login, analytics). A deployment plugs in its adapter; LocalStoreAccount is the local stand-in.
// Login answers arrive on the main thread, in a later frame.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace services {

struct StoreConfig {
  std::string clientId;
  std::string clientToken;  // a secret: never logged
  std::string serverUrl;
  std::string region = "China";
  // analytics
  bool analyticsEnabled = true;
  std::string channel = "gameChannel";
  std::string gameVersion;  // none
  bool advertiserIdCollection = true;
};

struct StoreUser {
  std::string objectId;
  std::map<std::string, std::string> profile;  // "nickname", "avatar", ...
  std::string Profile(const std::string& key) const {
    auto it = profile.find(key);
    return it == profile.end() ? std::string() : it->second;
  }
};

struct StoreError {
  static constexpr int kCancelled = 80002;
  bool storeError = true;  // false: a failure that is not the store's own (no code)
  int code = 0;
  std::string message;
  std::string ToString() const;
};

// A user, or an error; neither for "no cached user".
struct StoreLoginResult {
  std::optional<StoreUser> user;
  std::optional<StoreError> error;
};

class IStoreSdk {
 public:
  using LoginCallback = std::function<void(const StoreLoginResult&)>;
  virtual ~IStoreSdk() = default;

  virtual void Configure(const StoreConfig& config) = 0;
  virtual void GetCurrentUser(LoginCallback done) = 0;
  virtual void Login(LoginCallback done) = 0;

  // Analytics. Properties are JSON object texts.
  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetUserName(const std::string& name) = 0;
  // Sets each member only where the user property has no value yet.
  virtual void InitUserProperties(const std::string& json) = 0;
  virtual void AddUserProperty(const std::string& name, int amount) = 0;
  virtual void Track(const std::string& eventName, const std::string& propertiesJson) = 0;
};

}  // namespace services
