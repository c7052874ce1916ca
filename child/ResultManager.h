#pragma once
// Careers and endings reached, and the grown children's letters.
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace child {

class ResultManager : public core::CommonInstance<ResultManager>, public state::AccountHolder {
  friend class core::CommonInstance<ResultManager>;
  ResultManager() = default;

 public:
  void Init() override;
  // Day end: the grown children's letters fall due. Not built yet: with a letter due the call
  // is logged.
  void OnDayPassed();
};

}  // namespace child
