#pragma once
// A headless game scene with the UI root, the panel manager, tweens and coroutines, for the ui
// tests. Assets come from the built assets folder (layouts, tables and the generated pictures)
// unless a test names another one.
#include "core/EventCenter.h"
#include "core/InstanceRegistry.h"
#include "engine/Coroutine.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/headless/HeadlessBackend.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

#include <string>

namespace uitest {

// The ui tests read the built assets; other test folders that borrow this world read content/.
#ifdef RUINCITY_ASSETS_DIR
inline constexpr const char* kUiDataDir = RUINCITY_ASSETS_DIR;
#else
inline constexpr const char* kUiDataDir = RUINCITY_CONTENT_DIR;
#endif

inline engine::headless::HeadlessOptions Options(engine::Vec2 screen, std::string dataDir) {
  engine::headless::HeadlessOptions o;
  o.screen = screen;
  o.dataDir = std::move(dataDir);
  return o;
}

// Made first in a fixture: it starts by resetting every manager, hook and global
// (core::InstanceRegistry), and resets them again when it goes.
struct UiWorld {
  explicit UiWorld(engine::Vec2 screen = {1920, 1080}, std::string dataDir = kUiDataDir)
      : backend((core::InstanceRegistry::ResetAll(), Options(screen, std::move(dataDir)))) {
    tweens.Attach(backend.GetEngine());
    coroutines.Attach(backend.GetEngine());
    ui::PanelManager::Instance().Init();
    backend.StepFrame();  // layout and canvas fit
  }
  ~UiWorld() { core::InstanceRegistry::ResetAll(); }

  ui::PanelManager& pm() { return ui::PanelManager::Instance(); }
  engine::Engine& engine() { return backend.GetEngine(); }
  void Frames(int n) { backend.StepFrames(n); }
  // Frames of exactly `dt` seconds.
  void Step(float dt, int n = 1) {
    for (int i = 0; i < n; ++i) engine().RunFrame(dt);
  }

  engine::headless::HeadlessBackend backend;
  engine::TweenManager tweens;
  engine::CoroutineScheduler coroutines;
};

}  // namespace uitest
