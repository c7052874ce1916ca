#include "services/ADManager.h"

#include "core/EventCenter.h"
#include "core/InstanceRegistry.h"
#include "engine/Log.h"
#include "services/SDKManager.h"

namespace services {

ADManager::ADManager() {
  core::InstanceRegistry::Add("ADManager.finishWatchAD", [] { finishWatchAD.store(false); });
}

void ADManager::WatchAD(ADType aDType) {
  finishWatchAD.store(false);
  curADType = aDType;
  SDKManager::Instance().ShowAD();
}

void ADManager::Update(float) {
  // Taking the flag before the finish keeps a reward that arrives meanwhile for the next frame.
  if (finishWatchAD.exchange(false)) OnFinishWatchAD();
}

void ADManager::OnFinishWatchAD() {
  engine::log::Info("结束看广告！");
  core::EventCenter::Broadcast(core::TheEventType::FinishWatchAD);
  core::EventCenter::Broadcast(core::TheEventType::ADMaiDian, {core::BoxedValue(curADType)});
}

}  // namespace services
