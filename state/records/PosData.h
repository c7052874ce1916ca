#pragma once
// The run state of one map place.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_POS_DATA_FIELDS(X)             \
  X(SceneType, sceneType, SceneType::None)   \
  X(Link<RowKind::Scene>, setting, {})       \
  X(int32_t, jingJieZhi, {})                 \
  X(int32_t, ultraAddJingJieZhi, {})         \
  X(int32_t, todayRelaxNum, {})              \
  X(int32_t, nextAddJingJieZhiIndex, {})     \
  X(bool, haveUltraBox, {})                  \
  X(bool, weatherClosed, {})                 \
  X(bool, unlocked, {})                      \
  X(int32_t, npcRelaxNum, {})                \
  X(int32_t, baoLuZhi, {})                   \
  X(bool, todayEscaped, {})                  \
  X(int32_t, todayAppearedEnemyNum, {})      \
  X(bool, todayTingJueLingMinFunctioned, {}) \
  X(int32_t, todayWeiXianDuAdd, {})          \
  X(int32_t, wuJinWeiXianDuAdd, {})

struct PosData {
  STATE_RECORD(PosData, STATE_POS_DATA_FIELDS)

  // The place's danger. This is an explicit step, not a plain read: from run day 32 on it
  // first raises wuJinWeiXianDuAdd by (runDay - 41) / 10 + 1 (truncated toward zero).
  // Returns the scene row's danger + todayWeiXianDuAdd + wuJinWeiXianDuAdd.
  int32_t WeiXianDu(int32_t runDay, int32_t sceneWeiXianDu);
  // The current danger without advancing anything (views, logs, tools).
  int32_t PeekWeiXianDu(int32_t sceneWeiXianDu) const;
  // The same two with the linked scene row's danger (0 while the row is not linked).
  int32_t WeiXianDu(int32_t runDay) { return WeiXianDu(runDay, SceneDanger()); }
  int32_t PeekWeiXianDu() const { return PeekWeiXianDu(SceneDanger()); }
  int32_t SceneDanger() const { return setting.HasRow() ? setting.Row()->WeiXianDu : 0; }

  // Effective alertness, 0..100: the sum of the four alertness values (not below 0),
  // x0.8 with talent 10001 and x0.5 in fog, each step truncated toward zero.
  int32_t TotalJingJieZhi(bool hasTalent10001, WeatherType runWeather) const;
};

}  // namespace state
