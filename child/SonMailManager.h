#pragma once
// The grown child's letters.
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace child {

class SonMailManager : public core::CommonInstance<SonMailManager>, public state::AccountHolder {
  friend class core::CommonInstance<SonMailManager>;
  SonMailManager() = default;

 public:
  void Init() override;
  // Some letter of the run is unread.
  bool CheckIfHaveUnreadSonMail() const;
};

}  // namespace child
