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
};

}  // namespace child
