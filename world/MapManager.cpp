#include "world/MapManager.h"

#include "engine/Log.h"
#include "world/GameSceneManager.h"

namespace world {

void MapManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void MapManager::MoveToPos(core::SceneType from, core::SceneType to) {
  engine::log::Info("move from {} to {}", core::SceneTypeName(from), core::SceneTypeName(to));
  GameSceneManager::Instance().GoToScene(to);
}

}  // namespace world
