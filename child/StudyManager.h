#pragma once
// The child's study courses.
#include <cstdint>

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
  // The run's course with that TbStudy id, from any of the study lists; null when none.
  state::Ptr<state::StudyData> CheckIfHaveStudy(int32_t id) const;
  // Adds the course to the list of its type (made when missing), with no ownership test, and
  // shows "解锁了新的日程：" and its name. An id without a TbStudy row adds nothing (logged).
  void UnlockStudy(int32_t id);
};

}  // namespace child
