#include "services/ADManager.h"

#include <algorithm>
#include <climits>

#include "core/EventCenter.h"
#include "core/InstanceRegistry.h"
#include "engine/Log.h"
#include "services/SDKManager.h"

#include "config/DataTable.h"
#include "config/enums/TalentIDType.h"
#include "config/readers/CfgCells.h"
#include "run/TalentManager.h"
#include "state/EconomyCells.h"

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
  // The rewards heard as events of their own.
  if (curADType == ADType::TakeAllBaoXiangAward) core::EventCenter::Broadcast(core::TheEventType::TakeAllBaoXiangAward);
  core::EventCenter::Broadcast(core::TheEventType::ADMaiDian, {core::BoxedValue(curADType)});
}

namespace {

// Param1 of a held talent (reported as used); 0 for a talent the run lacks.
int32_t HeldTalentParam(cfg::TalentIDType talent, bool& held) {
  const auto id = static_cast<int32_t>(talent);
  auto& talents = run::TalentManager::Instance();
  held = talents.CheckIfHaveTalent(id);
  if (!held) return 0;
  talents.OnTalentFunction(id);
  const auto* row = cfg::DataTable::table ? cfg::DataTable::table->TbTalent().GetOrDefault(id) : nullptr;
  if (!row) {
    state::cells::ReportBadRowOnce("TbTalent", id, "the talent has no row; its Param1 reads 0");
    return 0;
  }
  return state::cells::Read(cfg::readers::ReadInt(row->Param1), "TbTalent", id).value_or(0);
}

}  // namespace

int32_t ADManager::RemainJinShouZhiNum() {
  bool tianSheng = false;
  bool weiMian = false;
  // The base count (6 plus the two talents' parameters), then their fixed extras.
  int64_t n = 6;
  n += HeldTalentParam(cfg::TalentIDType::TianShengZhuJue, tianSheng);
  n += HeldTalentParam(cfg::TalentIDType::WeiMianZhiZi, weiMian);
  if (tianSheng) n += 2;
  if (weiMian) n += 5;
  return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

int32_t ADManager::NextADAppearDay() {
  const int32_t n = RemainJinShouZhiNum();
  return n == 0 ? 0 : 30 / n;
}

}  // namespace services
