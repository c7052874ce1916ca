#pragma once
// The opening stories of the first days.
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace world {

class StartStoryManager : public core::CommonInstance<StartStoryManager>, public state::AccountHolder {
  friend class core::CommonInstance<StartStoryManager>;
  StartStoryManager() = default;

 public:
  // The stored preference key that exists once the opening story is finished (value "1").
  static constexpr const char* key_finishStartStory = "key_finishStartStory";

  void Init() override;
  // The night story of the run day. With the key it does nothing; past day 2 it sets the key.
  // The stories of days 0 to 2 are not told yet: the call is logged.
  void ShowDreamStory();
  // The morning story of the run day. The morning stories are not told yet: the call is logged.
  void ShowAwakeStory();
};

}  // namespace world
