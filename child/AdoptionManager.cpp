/*
 * Keeps the child's affection in the run's curAdoptionP. AddHaoGan scales a gain by a talent, adds
 * it and asks NextHaoGanLvNeedExp for the current level's need; HaveSonMailHaoGanLvIndex reads the
 * same table row. The number of meals also hangs on a talent.
 */
#include "child/AdoptionManager.h"

#include "child/SonTalentManager.h"
#include "child/StudyManager.h"
#include "config/enums/Gender.h"
#include "config/enums/SonTalentIdType.h"
#include "config/ids/GlobalId.h"
#include "config/readers/GlobalParam.h"
#include "core/EventCenter.h"
#include "core/LanguageUtil.h"
#include "core/Rounding.h"
#include "engine/Log.h"
#include "state/EconomyCells.h"
#include "ui/PanelManager.h"
#include "ui/TongZhiType.h"

namespace child {

void AdoptionManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

int32_t AdoptionManager::HaveSonMailHaoGanLvIndex() const {
  const auto* row =
      Tables() ? Tables()->TbGlobal().GetOrDefault(int32_t(cfg::GlobalId::ChildAffectionLevels)) : nullptr;
  if (!row) return 0;
  auto levels = state::cells::ReadList(cfg::readers::ReadGlobalList(*row), "TbGlobal", row->Id);
  // The division rounds down: seven levels give 3.
  return int32_t(levels.size()) / 2;
}

state::List<state::Ptr<state::NPCData>> AdoptionManager::CreateCandidateAdoptionP(bool adRdm) {
  engine::log::Debug("AdoptionManager.CreateCandidateAdoptionP({}): the candidates are not drawn yet", adRdm);
  return {};
}

int32_t AdoptionManager::NextHaoGanLvNeedExp() const {
  const state::SingleGameData* run = Run();
  if (!run || !run->curAdoptionP || !Tables()) return -1;
  const auto* row = Tables()->TbGlobal().GetOrDefault(int32_t(cfg::GlobalId::ChildAffectionLevels));
  if (!row) {
    state::cells::ReportBadRowOnce("TbGlobal", int32_t(cfg::GlobalId::ChildAffectionLevels), "row missing");
    return -1;
  }
  auto levels = state::cells::ReadList(cfg::readers::ReadGlobalList(*row), "TbGlobal", row->Id);
  const int32_t index = run->curAdoptionP->childHaoGanLvIndex;
  // With five levels, index 4 has the last need and index 5 gives -1, which AddHaoGan takes as no
  // further level, so experience just piles up.
  if (index < 0 || index >= int32_t(levels.size())) return -1;
  return levels[size_t(index)];
}

void AdoptionManager::AddHaoGan(int32_t num, bool noTongZhi) {
  state::SingleGameData* run = Run();
  if (num == 0 || !run || !run->curAdoptionP) return;
  auto& child = *run->curAdoptionP;
  // Scaled before it is added, so the toast shows the raised number too: 10 with a Param of 1
  // becomes 20.
  if (const auto* talent =
          SonTalentManager::Instance().CheckIfHaveTalent(int32_t(cfg::SonTalentIdType::QingGanGongMing)))
    num = core::Rounding::ToInt32(double(num) * double(1 + state::cells::Integer(talent->Param)));
  child.childHaoGanExp += num;
  const int32_t need = NextHaoGanLvNeedExp();
  // The surplus carries over: 90 + 30 against a need of 100 leaves 20. If it also covers the next
  // level, that waits for a later call.
  if (need != -1 && child.childHaoGanExp >= need) {
    child.childHaoGanExp -= need;
    child.childHaoGanLvIndex += 1;
    // Called once the new level is in place.
    StudyManager::Instance().CheckIfUnlockStudy();
  }
  if (!noTongZhi)
    ui::PanelManager::Instance().AddTongZhi(
        {core::BoxedValue(ui::TongZhiType::Common),
         core::BoxedValue(core::LanguageUtil::GetLanguageStr("好感度") + "+" + std::to_string(num))});
  // Sent last, so listeners find the experience and level settled; noTongZhi does not silence it.
  core::EventCenter::Broadcast(core::TheEventType::AddChildHaoGan);
}

std::string AdoptionManager::AdultDialogPSkeName(int32_t gender) {
  return gender == int32_t(cfg::Gender::Male) ? "chengnian_nan_SkeletonData" : "chengnian_nv_SkeletonData";
}

int32_t AdoptionManager::MaxAteNum() const {
  return SonTalentManager::Instance().CheckIfHaveTalent(int32_t(cfg::SonTalentIdType::DaWeiWang)) ? 2 : 1;
}

}  // namespace child
