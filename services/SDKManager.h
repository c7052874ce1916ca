#pragma once
// The ad facade's view of the ad service.
#include "core/CommonInstance.h"

namespace services {

class SDKManager : public core::CommonInstance<SDKManager> {
 public:
  // Starts the ad SDK (TOPONSDKManager.Init); called once at application start.
  void Init() override;
  void ShowAD();
};

}  // namespace services
