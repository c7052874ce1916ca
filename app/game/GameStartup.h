#pragma once
// Puts the game into an engine: the storage of the streaming-assets and persistent folders (as
// the platform names them), the preference keys, the outside services (the local stand-ins here;
// a deployment installs its adapters instead), the HTTP client of the game clock's time source,
// and the scene object that carries Game. The game starts on the next frame. Undone when
// destroyed: a time request in flight is cancelled then.
#include "app/game/Game.h"

#include <memory>

namespace engine {
class Engine;
class Storage;
class Prefs;
namespace http {
class CurlHttpClient;
}
}  // namespace engine

namespace services {
class LocalRewardedAdSdk;
class LocalStoreAccount;
class LocalAntiAddictionKit;
class LocalLoginScreen;
class LocalAdvertScreen;
}  // namespace services

namespace game {

struct GameStartupOptions {
  // The login screen confirms itself (runs without a player).
  bool autoConfirmLogin = false;
  // Window screens for the stand-ins' login and advert; tests script the answers instead.
  bool standInScreens = true;
  // The developer tools are on (--dev-tools): the title shows its test-ad button.
  bool devTools = false;
};

class GameStartup {
 public:
  explicit GameStartup(engine::Engine& engine, GameStartupOptions options = {});
  ~GameStartup();
  GameStartup(const GameStartup&) = delete;
  GameStartup& operator=(const GameStartup&) = delete;

  Game& GetGame() { return *game_; }
  const Game& GetGame() const { return *game_; }
  engine::Storage& Storage() { return *storage_; }
  engine::Prefs& Prefs() { return *prefs_; }
  services::LocalRewardedAdSdk& Ads() { return *ads_; }
  services::LocalStoreAccount& Store() { return *store_; }
  services::LocalAntiAddictionKit& Kit() { return *kit_; }

 private:
  std::unique_ptr<engine::Storage> storage_;
  std::unique_ptr<engine::Prefs> prefs_;
  std::shared_ptr<services::LocalRewardedAdSdk> ads_;
  std::shared_ptr<services::LocalStoreAccount> store_;
  std::shared_ptr<services::LocalAntiAddictionKit> kit_;
  std::unique_ptr<services::LocalLoginScreen> loginScreen_;
  std::unique_ptr<services::LocalAdvertScreen> advertScreen_;
  std::shared_ptr<engine::http::CurlHttpClient> http_;
  Game* game_ = nullptr;
};

}  // namespace game
