/*
 * Clears what interrupted saves left beside the save and its backup, but only while the storage
 * reports its lock as held; a failed removal is logged and does not stop the caller.
 */
#include "state/save/ArchiveFiles.h"

#include "engine/Log.h"

namespace state {

void ArchiveFiles::RemoveStaleTemporaries(const std::string& relative, const std::string& backup) {
  if (!storage_.Locked()) {
    engine::log::Debug("temporaries of \"{}\" are not looked for: the user folder is not locked", relative);
    return;
  }
  for (const std::string& file : {relative, backup}) {
    if (auto removed = storage_.RemoveTemporaries(file); !removed)
      engine::log::Warn("stale temporaries of \"{}\" stay: {}", file, removed.error);
  }
  // Earlier builds linked the backup under one fixed name.
  const size_t slash = backup.rfind('/');
  // Without a slash, npos + 1 wraps to 0 and the whole name is used; "a/b.bak" gives
  // "a/.b.bak.link".
  const std::string folder = slash == std::string::npos ? std::string() : backup.substr(0, slash + 1);
  const std::string oldLink = folder + "." + backup.substr(slash + 1) + ".link";
  if (storage_.Exists(oldLink)) storage_.DeleteRecursive(oldLink);
}

}  // namespace state
