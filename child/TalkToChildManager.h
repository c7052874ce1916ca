#pragma once
// Talking with the adopted child and giving pocket money.
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace child {

class TalkToChildManager : public core::CommonInstance<TalkToChildManager>, public state::AccountHolder {
  friend class core::CommonInstance<TalkToChildManager>;
  TalkToChildManager() = default;

 public:
  void Init() override;
  // A talk with the child. The talks are not built yet: the call is logged.
  void TalkToChild();
  // The day's pocket money. Not built yet: the call is logged.
  void GiveMoney();
};

}  // namespace child
