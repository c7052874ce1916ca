#include "world/StartStoryManager.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace world {

void StartStoryManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void StartStoryManager::ShowDreamStory() {
  engine::Prefs* prefs = engine::Prefs::Current();
  if (!prefs || prefs->HasKey(key_finishStartStory)) return;
  const state::SingleGameData* run = Run();
  if (!run) return;
  if (run->day > 2) {
    prefs->SetString(key_finishStartStory, "1");
    return;
  }
  engine::log::Debug("StartStoryManager.ShowDreamStory: the night story of day {} is not told yet", run->day);
}

void StartStoryManager::ShowAwakeStory() {
  const state::SingleGameData* run = Run();
  engine::log::Debug("StartStoryManager.ShowAwakeStory: the morning story of day {} is not told yet",
                     run ? run->day : 0);
}

}  // namespace world
