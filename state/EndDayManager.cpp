/*
 * Start-up runs the base initialisation and then caches the account.
 */
#include "state/EndDayManager.h"

namespace state {

void EndDayManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

}  // namespace state
