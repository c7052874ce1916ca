#pragma once
// The account as JSON: the save file's payload, and what the save inspector shows.
//
// Layout: {"format": 1, "GameInfo": {...}}. A record is an object of its fields in
// declared order. A record reached more than once carries "$id": n where it first
// appears; later places hold {"$ref": n}, so shared records stay shared after loading.
// Maps are arrays of [key, value] pairs in insertion order. Enumerations are numbers,
// links to configuration rows are the row's Id (null for no link), texts may be null,
// floats are numbers except "NaN", "Infinity" and "-Infinity".
// Reading ignores members it does not know and leaves a missing member at the record's
// initial value, so a field added later reads old saves.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "state/records/GameInfo.h"

namespace state {

inline constexpr int kSavePayloadFormat = 1;

class SaveFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The payload's format number is above kSavePayloadFormat: a newer build wrote it.
class SaveTooNewError : public SaveFormatError {
 public:
  using SaveFormatError::SaveFormatError;
};

// The text comes after the first `prefix` bytes of `buffer`, which are kept (room for the save
// file's header); the buffer's memory is reused, so a save can hand back the last one's.
// The compact text of a large account is written in parts side by side on up to `threads` more
// threads (-1: the machine's spare cores, at most 3); the text is the same with any number.
std::string WriteGameInfoJson(const GameInfo& info, bool pretty = false, std::string buffer = {},
                              std::size_t prefix = 0, int threads = -1);
// Throws SaveFormatError naming the path of the first bad value.
Ptr<GameInfo> ReadGameInfoJson(std::string_view json);

// Re-links every configuration link of the account to the current rows.
struct RelinkReport {
  std::size_t linked = 0;
  struct Missing {
    RowKind kind;
    int32_t id;
  };
  std::vector<Missing> missing;  // present ids that the tables lack (the link stays unset)
};
RelinkReport RelinkRows(GameInfo& info, const RowLookup& lookup);

}  // namespace state
