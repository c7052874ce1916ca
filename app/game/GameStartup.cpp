#include "app/game/GameStartup.h"

#include "core/AuditionManager.h"
#include "core/ScreenFit.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/http/CurlHttpClient.h"
#include "services/ADManager.h"
#include "services/FangChenMiManager.h"
#include "services/LocalAntiAddictionKit.h"
#include "services/LocalRewardedAdSdk.h"
#include "services/LocalStandInScreens.h"
#include "services/LocalStoreAccount.h"
#include "services/TOPONSDKManager.h"
#include "services/TapSDKManager.h"
#include "state/CGameTime.h"
#include "ui/PanelManager.h"

namespace game {

// Without a platform, the folders fall back to the relative paths "content" and "user".
GameStartup::GameStartup(engine::Engine& engine, GameStartupOptions options) {
  engine::IPlatform* platform = engine.Platform();
  const std::string streaming = platform ? platform->StreamingAssetsPath() : std::string("content");
  const std::string persistent = platform ? platform->PersistentDataPath() : std::string("user");
  storage_ = std::make_unique<engine::Storage>(streaming, persistent);
  // One game per user folder, before anything there is read or written: a second one is locked
  // out (its storage writes nothing) and Game stops it at once.
  if (auto locked = storage_->LockFolder(); !locked) {
    // A failed lock has two outcomes: when locked out, this instance must not write to the folder;
    // otherwise the lock could not be taken and start-up goes on unprotected with a warning.
    if (storage_->LockedOut())
      engine::log::Error("{}", locked.error);
    else
      engine::log::Warn("the user folder is not locked, another game could use it at the same time: {}", locked.error);
  }
  prefs_ = std::make_unique<engine::Prefs>(*storage_);
  // Both calls receive plain pointers to objects owned here, so the destructor has to clear them.
  engine::Storage::SetCurrent(storage_.get());
  engine::Prefs::SetCurrent(prefs_.get());

  ads_ = std::make_shared<services::LocalRewardedAdSdk>();
  store_ = std::make_shared<services::LocalStoreAccount>(*storage_);
  kit_ = std::make_shared<services::LocalAntiAddictionKit>();
  if (options.standInScreens) {
    loginScreen_ = std::make_unique<services::LocalLoginScreen>(engine.GetScene());
    loginScreen_->autoConfirm = options.autoConfirmLogin;
    advertScreen_ = std::make_unique<services::LocalAdvertScreen>(engine.GetScene());
    store_->SetPresenter(loginScreen_.get());
    ads_->SetPresenter(advertScreen_.get());
  }
  services::TOPONSDKManager::Instance().SetSdk(ads_);
  services::TapSDKManager::Instance().SetSdk(store_);
  services::FangChenMiManager::Instance().SetKit(kit_);
  services::ADManager::Instance().testAdButton = options.devTools;

  // The scene: the UI root with its screen fitter, the audio object, and the entry object.
  engine::Scene& scene = engine.GetScene();
  ui::PanelManager::BuildUiRoot(scene);
  // The start step "ScreenFit.Refresh" fails without this component; the test keeps a canvas that
  // already has one from getting a second.
  if (engine::GameObject* canvas = scene.Find("Canvas"); canvas && !canvas->GetComponent<core::ScreenFit>())
    canvas->AddComponent<core::ScreenFit>();
  if (!scene.Find(core::AuditionManager::kObjectName))
    core::AuditionManager::CreateInScene(scene, engine.GetResources());
  engine::GameObject* object = scene.CreateObject("Game");
  game_ = object->AddComponent<Game>();
  // The context has to be filled before Game's first frame, because the start steps work from it.
  game_->context.engine = &engine;
  game_->context.storage = storage_.get();
  game_->context.prefs = prefs_.get();
  // Without a dispatcher the context keeps a null HTTP client, and every time check then fails.
  if (engine::MainThreadDispatcher* dispatcher = engine::MainThreadDispatcher::Current()) {
    http_ = std::make_shared<engine::http::CurlHttpClient>(dispatcher);
    game_->context.http = http_;
  }
}

// Links held elsewhere are cut in this body, while the members still exist; the members themselves
// are freed only after it, in reverse order of declaration.
GameStartup::~GameStartup() {
  state::CGameTime::Instance().Detach();
  if (http_) http_->Shutdown();
  services::TOPONSDKManager::Instance().SetSdk(nullptr);
  if (auto* tap = services::TapSDKManager::Registered()) tap->SetSdk(nullptr);
  services::FangChenMiManager::Instance().SetKit(nullptr);
  if (ads_) ads_->SetPresenter(nullptr);
  if (store_) store_->SetPresenter(nullptr);
  if (prefs_ && !storage_->LockedOut()) prefs_->SaveIfChanged();
  // Cleared only if still ours, so that objects someone else has since made current stay in place.
  if (engine::Prefs::Current() == prefs_.get()) engine::Prefs::SetCurrent(nullptr);
  if (engine::Storage::Current() == storage_.get()) engine::Storage::SetCurrent(nullptr);
}

}  // namespace game
