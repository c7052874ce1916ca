#pragma once
// The adopted child: affection and meals.
#include <cstdint>
#include <string>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace child {

class AdoptionManager : public core::CommonInstance<AdoptionManager>, public state::AccountHolder {
  friend class core::CommonInstance<AdoptionManager>;
  AdoptionManager() = default;

 public:
  void Init() override;
  // Raises the child's affection experience by num x (1 + Param of QingGanGongMing), levelling
  // up at most once (then StudyManager.CheckIfUnlockStudy); a toast "好感度+n" unless
  // noTongZhi; posts AddChildHaoGan. Nothing for 0 or without a child.
  void AddHaoGan(int32_t num, bool noTongZhi);
  // The experience the child's next affection level needs (TbGlobal 30 at childHaoGanLvIndex),
  // -1 past its end.
  int32_t NextHaoGanLvNeedExp() const;
  // The affection level from which a graduate writes letters: the number of levels in TbGlobal
  // 30, halved (0 without the row).
  int32_t HaveSonMailHaoGanLvIndex() const;
  // The grown child's skeleton: "chengnian_nan_SkeletonData" for a boy, else
  // "chengnian_nv_SkeletonData".
  static std::string AdultDialogPSkeName(int32_t gender);
  // Meals allowed per day: 2 with the child talent DaWeiWang, else 1.
  int32_t MaxAteNum() const;
  // Five adoption candidates in random order (adRdm: the ad's redraw). The candidates are not
  // drawn yet: the call is logged and the list is empty.
  state::List<state::Ptr<state::NPCData>> CreateCandidateAdoptionP(bool adRdm);
};

}  // namespace child
