/*
 * Stand-alone entry points for child talks and pocket money: each writes one log line and changes
 * no run data.
 */
#include "child/TalkToChildManager.h"

#include "engine/Log.h"

namespace child {

void TalkToChildManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void TalkToChildManager::TalkToChild() { engine::log::Info("talk to the child: the talks are not built yet"); }

void TalkToChildManager::GiveMoney() { engine::log::Info("pocket money: not built yet"); }

}  // namespace child
