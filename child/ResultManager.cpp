#include "child/ResultManager.h"

namespace child {

void ResultManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

}  // namespace child
