#pragma once
// What the economy asks of the child's study and exams (StudyManager, ExamManager). Neutral
// answer: nothing unlocks and no exam is held.
#include "state/SeamSlot.h"

namespace child {

class StudySeam {
 public:
  virtual ~StudySeam() = default;
  // StudyManager.CheckIfUnlockStudy: unlocks the courses whose conditions now hold.
  virtual void CheckIfUnlockStudy() {}
  // ExamManager.OnExam: the exam of the day (every fifth run day, with a child).
  virtual void OnExam() {}

  static StudySeam& Get() { return state::SeamSlot<StudySeam>::Get(); }
};

}  // namespace child
