#pragma once
// What the player is told about the save, in the language in force: a save that failed (with the
// reason), and on entry a save that could not be read (what was done, and the kept file's name).
#include <string>

namespace state {

struct LoadResult;

// The reason a write failed, as a Chinese text id, from its error number (ENOSPC, EACCES, ...).
std::string SaveFailureReason(int code);
// "The game could not be saved: <reason>. ..." translated.
std::string SaveFailureNotice(int code);
// After a load that found the account's file damaged: the backup was restored or a new account
// started, and where the damaged files are kept. Empty when the save loaded (a damaged backup
// beside it is only logged) or nothing was damaged.
std::string DamagedSaveNotice(const LoadResult& load);

}  // namespace state
