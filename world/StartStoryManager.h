#pragma once
// The opening stories of the first days.
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace world {

class StartStoryManager : public core::CommonInstance<StartStoryManager>, public state::AccountHolder {
  friend class core::CommonInstance<StartStoryManager>;
  StartStoryManager() = default;

 public:
  void Init() override;
};

}  // namespace world
