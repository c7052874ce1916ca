#pragma once
// The endings: their texts (TbResult) and the account's list of endings reached.
#include <array>
#include <string>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace run {

class JudgeManager : public core::CommonInstance<JudgeManager>, public state::AccountHolder {
  friend class core::CommonInstance<JudgeManager>;
  JudgeManager() = default;

 public:
  void Init() override;
  // The ending's title and text (language keys, untranslated); "" for a type without a row.
  std::string ResLabel(state::ResultType type) const;
  std::string ResContent(state::ResultType type) const;
  // [ResLabel, ResContent].
  std::array<std::string, 2> JudgeStr(state::ResultType type) const;
  // Records the ending as reached (triggeredNPCResList holds each ending once, in the order
  // reached).
  void TriggerResult(state::ResultType type);
  // The ending a run has won: a uniform pick of the first non-empty priority list (1, 2, 3 in
  // that order). No ending has conditions, so the lists stay empty and the answer is None.
  state::ResultType WinResultType() const;
};

}  // namespace run
