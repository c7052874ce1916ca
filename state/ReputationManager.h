#pragma once
// The run's reputation (名声): every change shows a notice and posts AddReputation.
#include <cstdint>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace state {

class ReputationManager : public core::CommonInstance<ReputationManager>, public AccountHolder {
  friend class core::CommonInstance<ReputationManager>;
  ReputationManager() = default;

 public:
  void Init() override;
  // reputation += num (no bound), notice 名声+num, posts AddReputation.
  void AddReputation(int32_t num);
  // reputation -= num (no bound), notice 名声-num, posts AddReputation.
  void DeReputation(int32_t num);

 private:
  void Change(int32_t delta, const char* sign, int32_t num);
};

}  // namespace state
