/*
 * Gathers the state of one run in a single record, from properties, people and places to jobs,
 * lessons and the graduated children. One field list produces both the members and the visitors
 * that walk them, so a field added there is visited without further code. Nested records are held
 * through shared pointers, and some are reachable by more than one path: a graduate sits in
 * graduatedAdoptionPList and may also be a key of appearedSonMailDic. OnGraduated, defined in
 * Records.cpp, is the step that closes one child's upbringing and resets the matching part of the
 * run.
 */
#pragma once
// The run record.
#include "state/records/ActivityData.h"
#include "state/records/AllSmallGameData.h"
#include "state/records/BuffData.h"
#include "state/records/BuildingData.h"
#include "state/records/CaiPuData.h"
#include "state/records/DialogP.h"
#include "state/records/EnemyData.h"
#include "state/records/FarmData.h"
#include "state/records/FishingData.h"
#include "state/records/LimitADData.h"
#include "state/records/NPCData.h"
#include "state/records/PosData.h"
#include "state/records/PropertyData.h"
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"
#include "state/records/SingleGameAchieveData.h"
#include "state/records/SingleGaoShiData.h"
#include "state/records/SonMailData.h"
#include "state/records/StudyData.h"
#include "state/records/WaiMaiData.h"
#include "state/records/ZuFangZhongJieData.h"

namespace state {

using BuffDic = OrderedMap<int32_t, Ptr<BuffData>>;
using ImprovedBattleProNumDic = OrderedMap<PropertyIdType, int32_t>;
using ItemSellDiscountDic = OrderedMap<int32_t, int32_t>;
using StudyDic = OrderedMap<StudyType, List<Ptr<StudyData>>>;
// Keyed by the child's record itself: the keys are entries of graduatedAdoptionPList.
using SonMailDic = OrderedMap<Ptr<NPCData>, List<Ptr<SonMailData>>>;

// The visitors receive each field's name as text and follow this order, so renaming or moving an
// entry changes what they see. Five nested records are made together with the run: achieveData,
// zuFangZhongJieData, farmData, fishingData and waiMaiData. The other single pointers,
// smallGameData, curAdoptionP, participatedMatchActivity and myP, start null and need a check
// before use. Both next-watch days start at 5, and OnGraduated writes the same 5 again, so a new
// starting value has to be changed in both places.
#define STATE_SINGLE_GAME_DATA_FIELDS(X)                                     \
  X(List<Ptr<PropertyData>>, realProList, {})                                \
  X(List<Ptr<PropertyData>>, proList, {})                                    \
  X(List<Ptr<NPCData>>, npcList, {})                                         \
  X(BuffDic, buffDic, {})                                                    \
  X(int32_t, day, {})                                                        \
  X(int32_t, permenantDay, {})                                               \
  X(List<Ptr<PosData>>, posList, {})                                         \
  X(int32_t, remainJinShouZhiNum, {})                                        \
  X(int32_t, nextAppearJinShouZhiDay, {})                                    \
  X(List<int32_t>, choosedTalentList, {})                                    \
  X(bool, todayGetMoonCardAward, {})                                         \
  X(WeatherType, weather, WeatherType::None)                                 \
  X(int32_t, totalConsumeXingDongLi, {})                                     \
  X(List<NPCKey>, npcKeysList, {})                                           \
  X(bool, todayUseJinShouZhi, {})                                            \
  X(ImprovedBattleProNumDic, todayImprovedBattleProNumDic, {})               \
  X(int32_t, curZhanLingLevel, {})                                           \
  X(int32_t, curZhanLingExp, {})                                             \
  X(List<bool>, zhanLingGetAwardLeftList, {})                                \
  X(List<bool>, zhanLingGetAwardRightList, {})                               \
  X(bool, adZhanLingActivated, {})                                           \
  X(bool, zhanLingActivated, {})                                             \
  X(bool, shouChonged, {})                                                   \
  X(Ptr<SingleGameAchieveData>, achieveData, Make<SingleGameAchieveData>())  \
  X(List<Ptr<SingleGaoShiData>>, todayGaoShiList, {})                        \
  X(ItemSellDiscountDic, itemSellDiscountDic, {})                            \
  X(bool, dead, {})                                                          \
  X(Ptr<AllSmallGameData>, smallGameData, {})                                \
  X(List<Ptr<BuildingData>>, myBuildingDataList, {})                         \
  X(List<Ptr<EnemyData>>, curEnemyList, {})                                  \
  X(bool, xinShou, {})                                                       \
  X(List<NPCHaoGanBeiDongType>, npcBeiDongList, {})                          \
  X(bool, wuJin, {})                                                         \
  X(Ptr<NPCData>, curAdoptionP, {})                                          \
  X(StudyDic, studyDic, {})                                                  \
  X(List<Ptr<ActivityData>>, activityList, {})                               \
  X(List<Ptr<CaiPuData>>, unlockedCaiPuList, {})                             \
  X(bool, todayCooked, {})                                                   \
  X(int32_t, todayAteNum, {})                                                \
  X(int32_t, curCookLevelIndex, {})                                          \
  X(int32_t, curCookExp, {})                                                 \
  X(bool, theExamRangeTalkedToChild, {})                                     \
  X(bool, todayGiveMoney, {})                                                \
  X(bool, todaySendWaiMai, {})                                               \
  X(int32_t, reputation, {})                                                 \
  X(List<Ptr<NPCData>>, graduatedAdoptionPList, {})                          \
  X(SonMailDic, appearedSonMailDic, {})                                      \
  X(Ptr<ZuFangZhongJieData>, zuFangZhongJieData, Make<ZuFangZhongJieData>()) \
  X(Ptr<FarmData>, farmData, Make<FarmData>())                               \
  X(Ptr<FishingData>, fishingData, Make<FishingData>())                      \
  X(Ptr<WaiMaiData>, waiMaiData, Make<WaiMaiData>())                         \
  X(Ptr<ActivityData>, participatedMatchActivity, {})                        \
  X(List<Ptr<LimitADData>>, limitADList, {})                                 \
  X(Ptr<DialogP>, myP, {})                                                   \
  X(int32_t, nextWatchJingLiADDay, 5)                                        \
  X(int32_t, nextWatchXingDongLiLiADDay, 5)

// Copying this struct copies the pointers, not the records behind them, so a change to a nested
// record through the copy shows in the original as well. Graduation sets day back to 0 but leaves
// permenantDay, the NPCs, the places and the job progress as they are, so code run afterwards must
// not take the whole record for a fresh one.
struct SingleGameData {
  // Expands to public members with their initial values, the record's name as text and the two
  // static visitors. Self is a template parameter, so the same visitor serves const and changeable
  // records.
  STATE_RECORD(SingleGameData, STATE_SINGLE_GAME_DATA_FIELDS)

  // The child's career is chosen: keeps only the action points, drops buffs, day and
  // lessons, moves the child to the graduates. The argument is not used.
  void OnGraduated(int32_t resultId);
};

}  // namespace state
