#pragma once
// The child's exams, every fifth run day.
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace child {

class ExamManager : public core::CommonInstance<ExamManager>, public state::AccountHolder {
  friend class core::CommonInstance<ExamManager>;
  ExamManager() = default;

 public:
  void Init() override;
  // Holds the child's exam of the day. Exams are not built yet: with a child the call is logged.
  void OnExam();
};

}  // namespace child
