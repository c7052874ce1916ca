#pragma once
// The kinds of day end the top bar and the endless night reach. Both do nothing: a day ends
// through GameTimeManager.NextDay.
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"
#include "state/EndDayType.h"

namespace state {

class EndDayManager : public core::CommonInstance<EndDayManager>, public AccountHolder {
  friend class core::CommonInstance<EndDayManager>;
  EndDayManager() = default;

 public:
  void Init() override;
  void EndToday(EndDayType) {}
  void EndNight() {}
};

}  // namespace state
