#pragma once
// The child's study courses.
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace child {

class StudyManager : public core::CommonInstance<StudyManager>, public state::AccountHolder {
  friend class core::CommonInstance<StudyManager>;
  StudyManager() = default;

 public:
  void Init() override;
  // Unlocks the courses whose conditions now hold. Courses are not built yet: with a child the
  // scan is logged and nothing unlocks.
  void CheckIfUnlockStudy();
};

}  // namespace child
