#pragma once
// The save file's place on disk, below the persistent data folder: reading, the durable
// replace that keeps one backup generation, and moving a file aside. The file work itself is
// the storage's.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Storage.h"

namespace state {

class ArchiveFiles {
 public:
  explicit ArchiveFiles(engine::Storage& storage) : storage_(storage) {}

  bool Exists(const std::string& relative) const { return storage_.Exists(relative); }
  engine::FileProbe Probe(const std::string& relative) const { return storage_.Probe(relative); }
  std::optional<std::string> Read(const std::string& relative, std::string* error) const {
    return storage_.ReadFile(relative, error);
  }

  // Replaces `relative` with `data` so that a crash at any moment leaves either the old or
  // the new file in place: the previous file first becomes `backup` (a hard link, or a
  // durable copy where links are not possible), then the new data goes to a temporary
  // file that is synced and renamed over the old one, and the folder is synced.
  // On failure the old file is untouched.
  engine::StorageResult ReplaceKeepingBackup(const std::string& relative, std::string_view data,
                                             const std::string& backup) {
    return storage_.WriteFileAtomic(relative, data, {.backup = backup});
  }

  // Moves a file aside to a free name "<relative><suffix>.<UTC time>[-n]"; nothing is replaced.
  engine::StorageResult MoveAside(const std::string& relative, const std::string& suffix, std::string* movedTo) {
    return storage_.MoveAside(relative, suffix, movedTo);
  }

  // Removes temporary files a killed save left next to `relative` and its backup `backup`; only
  // under the user folder's lock (another running game may be writing them otherwise).
  void RemoveStaleTemporaries(const std::string& relative, const std::string& backup);

 private:
  engine::Storage& storage_;
};

}  // namespace state
