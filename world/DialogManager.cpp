#include "world/DialogManager.h"

#include "engine/Log.h"

namespace world {

void DialogManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void DialogManager::CreatePangBai(const std::string& text) {
  engine::log::Info("DialogManager.CreatePangBai: {}", text);
}

}  // namespace world
