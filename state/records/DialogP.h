/*
 * Describes who is speaking: name, portrait, skeleton path, job and gender. NPCData holds one,
 * which its Init fills from the NPC's table row.
 */
#pragma once
// A speaker of dialog lines.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_DIALOG_P_FIELDS(X) \
  X(int32_t, npcId, {})          \
  X(Text, name, {})              \
  X(Text, portrait, {})          \
  X(Text, skePath, {})           \
  X(Text, jobName, {})           \
  X(bool, isMe, {})              \
  X(int32_t, gender, {})

struct DialogP {
  STATE_RECORD(DialogP, STATE_DIALOG_P_FIELDS)
};

}  // namespace state
