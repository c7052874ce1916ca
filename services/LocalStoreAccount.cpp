/*
 * Keeps one player profile in a local file and plays the store's login with it. GetCurrentUser
 * reads the profile back; Login opens the presenter's screen, makes a new user from the name and
 * saves it before reporting success. Scripted results take precedence in both, and answers go
 * through Answer, which posts them to the main thread. A profile that can be neither used nor
 * moved aside blocks saving through keptBack_, so the old file is not overwritten.
 */
#include "services/LocalStoreAccount.h"

#include "core/RandomManager.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Storage.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace services {

std::string StoreError::ToString() const {
  return storeError ? fmt::format("store error {}: {}", code, message) : message;
}

LocalStoreAccount::LocalStoreAccount(engine::Storage& storage) : storage_(storage), analytics_(storage) {}

void LocalStoreAccount::Configure(const StoreConfig& config) {
  config_ = config;
  configured_ = true;
  engine::log::Debug("local store: configured for client {} at {}", config.clientId, config.serverUrl);
}

void LocalStoreAccount::Answer(LoginCallback done, StoreLoginResult result) {
  if (auto* d = engine::MainThreadDispatcher::Current()) {
    d->Post([done = std::move(done), result = std::move(result)] { done(result); }, "store login answer");
  } else {
    // Without a dispatcher the callback runs before the calling method returns.
    done(result);
  }
}

std::optional<StoreUser> LocalStoreAccount::ReadProfile() {
  const engine::FileProbe probe = storage_.Probe(kProfileFile);
  // No file is the ordinary case of no cached user, so it gives no warning and moves nothing.
  if (probe.state == engine::FileState::Missing) return std::nullopt;
  std::string why;
  std::optional<std::string> bytes;
  if (probe.state == engine::FileState::File)
    bytes = storage_.ReadFile(kProfileFile, &why);
  else
    why = probe.state == engine::FileState::Folder ? std::string("a folder has its name") : probe.error;
  // When nothing could be read, j stays null, the lookups below all fail, and the file takes the
  // same path as one with bad content.
  nlohmann::json j = bytes ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
  auto text = [&](const char* key) -> std::optional<std::string> {
    if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return std::nullopt;
    return j[key].get<std::string>();
  };
  auto id = text("objectId");
  auto nick = text("nickname");
  // The id must not be empty, but an empty nickname is accepted; a missing avatar is no reason to
  // reject the profile and becomes "".
  if (!id || id->empty() || !nick) {
    // Replaces the reason only if the file was read; otherwise the probe or read error set above
    // is kept for the log.
    if (bytes) why = j.is_discarded() ? "not valid JSON" : "no object id or nickname";
    std::string aside;
    auto moved = storage_.MoveAside(kProfileFile, ".bad", &aside);
    if (moved) {
      // A successful move lifts the block left by an earlier failed one, so SaveProfile works
      // again.
      keptBack_.clear();
      engine::log::Warn(
          "local store: the profile {} cannot be used ({}); it is moved aside to {} and a new login is needed",
          kProfileFile, why, aside);
    } else {
      keptBack_ = moved.error;
      engine::log::Error(
          "local store: the profile {} cannot be used ({}) and cannot be moved aside ({}); it is left as it is, a "
          "new login is needed and will not be saved over it",
          kProfileFile, why, moved.error);
    }
    return std::nullopt;
  }
  StoreUser user;
  user.objectId = *id;
  user.profile["nickname"] = *nick;
  user.profile["avatar"] = text("avatar").value_or("");
  return user;
}

bool LocalStoreAccount::SaveProfile(const StoreUser& user, std::string* error) {
  if (!keptBack_.empty()) {
    if (error) *error = "the old profile could not be moved aside: " + keptBack_;
    return false;
  }
  nlohmann::json j = {
      {"objectId", user.objectId}, {"nickname", user.Profile("nickname")}, {"avatar", user.Profile("avatar")}};
  auto r = storage_.WriteFileAtomic(kProfileFile, j.dump(2));
  if (!r && error) *error = r.error;
  return r.ok;
}

void LocalStoreAccount::GetCurrentUser(LoginCallback done) {
  if (!scriptedCurrent_.empty()) {
    StoreLoginResult r = std::move(scriptedCurrent_.front());
    scriptedCurrent_.pop_front();
    return Answer(std::move(done), std::move(r));
  }
  StoreLoginResult r;
  // With no usable profile both members stay empty, which callers read as no cached user rather
  // than as an error.
  r.user = ReadProfile();
  Answer(std::move(done), std::move(r));
}

StoreUser LocalStoreAccount::NewUser(const std::string& nickname) const {
  std::string id;
  for (int i = 0; i < 24; ++i) id += "0123456789abcdef"[core::RandomManager::Next(0, 16)];
  StoreUser user;
  user.objectId = id;
  // An empty nickname falls back to the first 8 of the id's 24 digits: an id starting 3fa9c01b27
  // gives the name 3fa9c01b.
  user.profile["nickname"] = nickname.empty() ? id.substr(0, 8) : nickname;
  user.profile["avatar"] = "";
  return user;
}

// Each path ends in Answer. Scripted results come before the presenter check, so they work without
// a login screen and do not raise loginScreens_.
void LocalStoreAccount::Login(LoginCallback done) {
  if (!scriptedLogin_.empty()) {
    StoreLoginResult r = std::move(scriptedLogin_.front());
    scriptedLogin_.pop_front();
    return Answer(std::move(done), std::move(r));
  }
  if (!presenter_) {
    StoreLoginResult r;
    // The false marks a failure that is not the store's own, so ToString gives the bare message
    // without a code.
    r.error = StoreError{false, 0, "the store has no login screen here"};
    return Answer(std::move(done), std::move(r));
  }
  ++loginScreens_;
  // Confirming and cancelling are separate functions that need the same callback, so both hold it
  // through one shared pointer.
  auto shared = std::make_shared<LoginCallback>(std::move(done));
  presenter_->Present(
      [this, shared](const std::string& nickname) {
        StoreLoginResult r;
        StoreUser user = NewUser(nickname);
        std::string error;
        // A failed save fails the login; otherwise the player would go on with an id that the next
        // GetCurrentUser could not find.
        if (SaveProfile(user, &error)) {
          r.user = std::move(user);
        } else {
          r.error = StoreError{false, 0, "the store profile cannot be saved: " + error};
        }
        Answer(*shared, std::move(r));
      },
      [shared] {
        StoreLoginResult r;
        r.error = StoreError{true, StoreError::kCancelled, "the player cancelled the login"};
        Answer(*shared, std::move(r));
      });
}

}  // namespace services
