/*
 * Stores a name and gender in the letter itself, beside its id and row link, so reading them needs
 * no lookup of the child's record.
 */
#pragma once
// One letter of the grown child.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_SON_MAIL_DATA_FIELDS(X)    \
  X(int32_t, id, {})                     \
  X(Link<RowKind::SonMail>, setting, {}) \
  X(bool, read, {})                      \
  X(Text, pName, {})                     \
  X(Gender, pGender, Gender::None)       \
  X(int32_t, day, {})

struct SonMailData {
  STATE_RECORD(SonMailData, STATE_SON_MAIL_DATA_FIELDS)
};

}  // namespace state
