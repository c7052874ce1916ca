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

void DialogManager::CreateDialog(std::vector<DialogData> dialogDataList, Action endCallBack, std::string /*costStr*/,
                                 std::string /*acquireStr*/) {
  for (const DialogData& line : dialogDataList)
    engine::log::Info("DialogManager.CreateDialog: {}: {}",
                      line.belong ? line.belong->name.value_or(std::string()) : std::string(), line.content);
  if (endCallBack) endCallBack();
}

}  // namespace world
