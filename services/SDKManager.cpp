/*
 * Forwards start-up and the request to show an ad to TOPONSDKManager's shared instance.
 */
#include "services/SDKManager.h"

#include "services/TOPONSDKManager.h"

namespace services {

void SDKManager::Init() {
  CommonInstance::Init();
  TOPONSDKManager::Instance().Init();
}

void SDKManager::ShowAD() { TOPONSDKManager::Instance().showVideo(); }

}  // namespace services
