#pragma once
// The save inspector's work: a save file to readable JSON and back, for support and tests.
#include <cstdint>
#include <optional>
#include <string>

#include "state/save/SaveCipher.h"

namespace saveinspect {

struct Outcome {
  bool ok = false;
  std::string text;   // the JSON shown, when ok
  std::string error;  // why not, when not ok
};

// Opens a whole save file with the keys, as the game does (a file of an earlier build with the
// old password). `raw` gives the decrypted payload as it is stored; otherwise the payload is
// read into the records and written again, which shows exactly what the game loads (and fails
// when the game would fail).
Outcome Show(const std::string& fileBytes, const state::SaveKeys& keys, bool raw);

// Reads account JSON (as Show gives it), checks it against the records and seals it into
// a whole save file, in the form the game writes.
Outcome Build(const std::string& json, const state::SaveKeys& keys);

// Writes a file durably next to an old one, keeping that as "<file>.bak".
Outcome WriteSaveFile(const std::string& path, const std::string& bytes);

}  // namespace saveinspect
