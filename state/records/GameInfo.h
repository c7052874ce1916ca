/*
 * Gathers the account's state in one root record, with the current run hanging off it as
 * singleGameData. Managers cache the account and reach the run through that pointer, as
 * WeatherManager does to store the weather, and test it first because an account may have no run.
 * Other parts held by Ptr can be null as well: ShopManager's Init, for one, supplies an empty
 * AllDailyFuLiShopData when there is none.
 */
#pragma once
// The account: everything that outlives a run, and the current run.
#include "state/records/AllAchievementData.h"
#include "state/records/AllDailyFuLiShopData.h"
#include "state/records/AllTuJianData.h"
#include "state/records/ItemData.h"
#include "state/records/LiBaoData.h"
#include "state/records/MoonCardData.h"
#include "state/records/RealityShopData.h"
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"
#include "state/records/SingleAchievementData.h"
#include "state/records/SingleGameData.h"
#include "state/records/SingleUpgradeData.h"
#include "state/records/TimeData.h"

namespace state {

using AchievementDic = OrderedMap<TaskType, Ptr<SingleAchievementData>>;

// The AllDailyFuLiShopData field has the same name as its type, so the type is written with
// state::; unqualified, the name would change its meaning inside the struct, which C++ does not
// allow. A map type needs an alias such as AchievementDic, because the preprocessor would split
// OrderedMap<TaskType, ...> at its comma and pass X too many arguments. curLanguage names None as
// its start value, since {} would give the enum the value 0, whichever enumerator that is.
#define STATE_GAME_INFO_FIELDS(X)                               \
  X(Text, nickName, std::string())                              \
  X(Text, theGuid, std::string())                               \
  X(int32_t, roleId, {})                                        \
  X(Text, versionName, {})                                      \
  X(Ptr<SingleGameData>, singleGameData, {})                    \
  X(List<int32_t>, accomplishedNewGuideIdList, {})              \
  X(List<Text>, accomplishedUnlockFunctionList, {})             \
  X(Ptr<TimeData>, timeData, {})                                \
  X(int32_t, tiLiNum, {})                                       \
  X(Ptr<MoonCardData>, moonCardData, {})                        \
  X(Ptr<RealityShopData>, realityShopData, {})                  \
  X(List<Ptr<ItemData>>, itemList, {})                          \
  X(Text, recordData, {})                                       \
  X(int64_t, saveTime, {})                                      \
  X(Ptr<AllAchievementData>, allAchievementData, {})            \
  X(Ptr<LiBaoData>, liBaoData, {})                              \
  X(int64_t, lastLoadADTime, {})                                \
  X(Ptr<state::AllDailyFuLiShopData>, AllDailyFuLiShopData, {}) \
  X(Ptr<AllTuJianData>, allTuJianData, {})                      \
  X(List<int32_t>, functiondedTalentList, {})                   \
  X(List<int32_t>, candidateTalentList, {})                     \
  X(List<Ptr<SingleUpgradeData>>, upgradeDataList, {})          \
  X(int32_t, totalChouTalentNum, {})                            \
  X(int64_t, lastADGetLunHuiBiTime, {})                         \
  X(List<Text>, appearedDialogList, {})                         \
  X(List<ResultType>, triggeredNPCResList, {})                  \
  X(List<ResultType>, getAwardResList, {})                      \
  X(List<SmallGameIdType>, playedGameList, {})                  \
  X(bool, jiaQunClicked, {})                                    \
  X(AchievementDic, achievementDic, {})                         \
  X(List<int32_t>, accomplishedTaskList, {})                    \
  X(LanguageType, curLanguage, LanguageType::None)              \
  X(List<int32_t>, talentChouPool, {})                          \
  X(List<int32_t>, lockedTalentList, {})                        \
  X(List<int32_t>, historyLockedTalentList, {})                 \
  X(List<ResultType>, sonResList, {})                           \
  X(List<ResultType>, getAwardSonResList, {})                   \
  X(int32_t, todayWatchADNum, {})                               \
  X(List<int32_t>, getAwardDailyADTaskIdList, {})               \
  X(List<Text>, gotDuiHuanKeyList, {})

struct GameInfo {
  STATE_RECORD(GameInfo, STATE_GAME_INFO_FIELDS)
};

}  // namespace state
