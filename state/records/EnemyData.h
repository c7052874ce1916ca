/*
 * Holds an enemy's changing state, such as health, distance and level, beside the link to its
 * Enemy row.
 */
#pragma once
// One enemy of the current place.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

// The two enum fields name None outright, because {} would give them the value 0, whichever
// enumerator that is.
#define STATE_ENEMY_DATA_FIELDS(X)                   \
  X(int32_t, enemyId, {})                            \
  X(Link<RowKind::Enemy>, enemySetting, {})          \
  X(float, curHP, {})                                \
  X(float, maxHP, {})                                \
  X(float, distance, {})                             \
  X(EnemyMindType, mind, EnemyMindType::None)        \
  X(HitPosType, lastChoosedHitPos, HitPosType::None) \
  X(int32_t, level, {})                              \
  X(bool, getAward, {})

struct EnemyData {
  STATE_RECORD(EnemyData, STATE_ENEMY_DATA_FIELDS)
};

}  // namespace state
