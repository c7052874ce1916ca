#pragma once
// The food delivery job.
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace activities {

class WaiMaiManager : public core::CommonInstance<WaiMaiManager>, public state::AccountHolder {
  friend class core::CommonInstance<WaiMaiManager>;
  WaiMaiManager() = default;

 public:
  void Init() override;
  // A delivery job is under way (the day end clears it).
  bool startWaiMaiTask = false;
};

}  // namespace activities
