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

  // Renames a file (same folder); `to` must not exist.
  engine::StorageResult Move(const std::string& from, const std::string& to) { return storage_.MoveFile(from, to); }

  // A free name "<relative><suffix>.<UTC time>[-n]" for a file moved aside.
  std::string AsideName(const std::string& relative, const std::string& suffix) const;

  // Removes temporary files a killed save left next to `relative` and its backup `backup`.
  void RemoveStaleTemporaries(const std::string& relative, const std::string& backup);

 private:
  engine::Storage& storage_;
};

}  // namespace state
