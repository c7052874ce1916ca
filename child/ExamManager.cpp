/*
 * Logs the run's day when there is a child and otherwise does nothing; the run is only read.
 */
#include "child/ExamManager.h"

#include "engine/Log.h"

namespace child {

void ExamManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void ExamManager::OnExam() {
  const state::SingleGameData* run = Run();
  if (!run || !run->curAdoptionP) return;
  engine::log::Debug("ExamManager.OnExam: the exam of day {}", run->day);
}

}  // namespace child
