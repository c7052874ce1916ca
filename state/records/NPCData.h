#pragma once
// The run state of one NPC, and of the adopted child.
#include "state/records/DialogP.h"
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"
#include "state/records/ShopItem.h"
#include "state/records/ZuFangZhongJieData.h"

namespace state {

#define STATE_NPCDATA_FIELDS(X)                               \
  X(Ptr<DialogP>, dialogP, {})                                \
  X(Link<RowKind::NPC>, setting, {})                          \
  X(int32_t, settingId, {})                                   \
  X(int32_t, todayUseNum, {})                                 \
  X(int32_t, totalUseNum, {})                                 \
  X(bool, hide, {})                                           \
  X(List<Ptr<ShopItem>>, shopItemList, {})                    \
  X(int32_t, curLevel, {})                                    \
  X(int32_t, curExp, {})                                      \
  X(int32_t, xingYunZhi, {})                                  \
  X(int32_t, haoGanDu, {})                                    \
  X(bool, specialFunctioned, {})                              \
  X(SceneType, belongScene, SceneType::None)                  \
  X(bool, yingYe, {})                                         \
  X(int32_t, remainDay, {})                                   \
  X(List<Text>, appearedDialogList, {})                       \
  X(List<Text>, autoShowDialogList, {})                       \
  X(List<Text>, readyToInsertTomorrowList, {})                \
  X(bool, disappeard, {})                                     \
  X(bool, tomorrowDisappeard, {})                             \
  X(int32_t, disappearAtDay, {})                              \
  X(int32_t, remainNum, {})                                   \
  X(int32_t, remainBrushDay, {})                              \
  X(List<int32_t>, nextAppearLongStoryHaoGanList, {})         \
  X(List<int32_t>, appearedLongStoryHaoGanList, {})           \
  X(List<int32_t>, gotItemLongStoryHaoGanList, {})            \
  X(int32_t, totalXiaoFeiMoneyNum, {})                        \
  X(int32_t, age, {})                                         \
  X(int32_t, graduatedDay, {})                                \
  X(int32_t, resultId, {})                                    \
  X(int32_t, nextMailRemainDay, {})                           \
  X(int32_t, nextMailId, {})                                  \
  X(List<int32_t>, appearedMailList, {})                      \
  X(int32_t, studyScore, {})                                  \
  X(List<int32_t>, sonTalentIdList, {})                       \
  X(List<Link<RowKind::SonTalent>>, sonTalentSettingList, {}) \
  X(int32_t, childHaoGanExp, {})                              \
  X(int32_t, childHaoGanLvIndex, {})                          \
  X(Ptr<ZuFangZhongJieData>, zuFangZhongJieData, {})

struct NPCData {
  STATE_RECORD(NPCData, STATE_NPCDATA_FIELDS)

  // Fills a fresh record from its table row: the id and link, a speaker with the row's
  // name, portrait ("NPC/" + Portrait, only when Portrait is not blank), skeleton
  // ("NPC/" + Ske) and id, the home scene when the row names one, and for a chest
  // (type 1) one use and a refill countdown drawn from the first two numbers of Param5.
  void Init(const cfg::NPCSetting& theSetting);
};

}  // namespace state
