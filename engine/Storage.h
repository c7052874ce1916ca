#pragma once
// Files of the game: the streaming-assets folder (read-only shipped content) and the persistent
// data folder (writable: saves, preferences, copied tables).
//
// Every path given here is relative to its root, written with '/' between segments. Absolute
// paths, "..", ".", empty segments, backslashes and NUL characters are refused with a clear
// error, as are paths that leave the root through a symbolic link. Nothing here throws.
//
// Streaming assets are read through an IFileSource (FileSource.h) so that a build that ships them
// inside a package (an Android APK) can supply its own reader; the persistent folder is always a
// real directory.
#include "engine/FileSource.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Outcome of a storage operation: ok, or the reason it failed (path and cause).
struct StorageResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
  static StorageResult Ok() { return {}; }
  static StorageResult Fail(std::string why) { return {false, std::move(why)}; }
};

// Checks a relative path: returns an empty string when it is acceptable, else why not.
std::string CheckRelativePath(std::string_view relative);

struct WriteOptions {
  // When not empty, the file being replaced is kept under this relative path (one generation,
  // usually "<file>.bak"): a hard link to it, or a durable copy where links are not possible,
  // put in place before the replace. Nothing is kept when there is no file yet.
  std::string_view backup;
  // False for files the game can make again (copies of shipped files checked at every start):
  // the replace stays atomic, but nothing waits for the disk.
  bool durable = true;
};

class Storage {
 public:
  // Streaming assets from `streaming`, persistent data below `persistentRoot` (created when
  // missing).
  Storage(std::shared_ptr<IFileSource> streaming, std::filesystem::path persistentRoot);
  // Both roots are plain directories.
  Storage(const std::filesystem::path& streamingRoot, std::filesystem::path persistentRoot);

  // The process-wide storage, set once at start-up by the application (tests install their
  // own and remove it again with SetCurrent(nullptr)).
  static void SetCurrent(Storage* storage);
  static Storage* Current();

  const std::filesystem::path& PersistentRoot() const { return persistentRoot_; }
  IFileSource& StreamingSource() const { return *streaming_; }

  // Streaming assets (read-only).
  bool StreamingExists(std::string_view relative) const;
  std::optional<std::string> ReadStreaming(std::string_view relative, std::string* error = nullptr) const;

  // Persistent data.
  bool Exists(std::string_view relative) const;
  std::optional<std::string> ReadFile(std::string_view relative, std::string* error = nullptr) const;
  // Replaces the file as a whole: the data goes to a temporary file of its own in the same folder
  // (created exclusively, never through a link), which is flushed to disk and renamed over the
  // old file; then the folder itself is flushed. A reader sees the old file or the new one, never
  // a part, and a crash at any moment leaves one of them. Missing parent folders are created.
  // On failure the old file (and the backup, when the failure comes before it) is untouched.
  StorageResult WriteFileAtomic(std::string_view relative, std::string_view data, const WriteOptions& options = {});
  // Adds `data` at the end of the file (created when missing, never through a link) and, when
  // `durable`, flushes it to disk. A failed append is cut off again, so the file keeps only whole
  // appends. Meant for one writer at a time.
  StorageResult AppendFile(std::string_view relative, std::string_view data, bool durable = true);
  // Renames a file; `to` must not exist (it is never replaced). The folder is flushed.
  StorageResult MoveFile(std::string_view from, std::string_view to);
  // Deletes the temporary files that interrupted writes of `relative` left next to it. Only for
  // times when no write of that file is under way (start-up, loading).
  StorageResult RemoveTemporaries(std::string_view relative);
  StorageResult CreateDirectories(std::string_view relative);
  // Deletes a file or a folder with everything below it; a missing path is not an error.
  StorageResult DeleteRecursive(std::string_view relative);
  // Absolute path of a checked relative path (for code that must hand a path to a library).
  std::optional<std::filesystem::path> Resolve(std::string_view relative, std::string* error = nullptr) const;

 private:
  std::shared_ptr<IFileSource> streaming_;
  std::filesystem::path persistentRoot_;
};

}  // namespace engine
