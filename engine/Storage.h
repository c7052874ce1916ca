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
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Outcome of a storage operation: ok, or the reason it failed (path and cause) with the system's
// error number when there is one (ENOSPC, EACCES, ...). An operation can succeed with a note: a
// replace whose folder could not be flushed afterwards is in place but not yet durable.
struct StorageResult {
  bool ok = true;
  std::string error;
  int code = 0;      // errno of the failure; 0 when none applies
  std::string note;  // set on success when something short of a failure happened
  explicit operator bool() const { return ok; }
  static StorageResult Ok() { return {}; }
  static StorageResult Fail(std::string why, int code = 0) { return {false, std::move(why), code, {}}; }
};

// What lies at a persistent path.
enum class FileState {
  Missing,     // nothing there
  File,        // a plain file
  Folder,      // a folder
  Other,       // something else (a device, a socket, a link to nothing)
  Refused,     // the path is not acceptable or leads out of the folder through a link
  Unreadable,  // the folder above cannot be searched (permissions, I/O)
};
struct FileProbe {
  FileState state = FileState::Missing;
  std::string error;  // why, for Refused and Unreadable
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
  // The lock file in the persistent folder, held for as long as the storage lives.
  static constexpr const char* kLockFile = "ruincity.lock";

  // Streaming assets from `streaming`, persistent data below `persistentRoot` (created when
  // missing).
  Storage(std::shared_ptr<IFileSource> streaming, std::filesystem::path persistentRoot);
  // Both roots are plain directories.
  Storage(const std::filesystem::path& streamingRoot, std::filesystem::path persistentRoot);
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  // The process-wide storage, set once at start-up by the application (tests install their
  // own and remove it again with SetCurrent(nullptr)).
  static void SetCurrent(Storage* storage);
  static Storage* Current();

  const std::filesystem::path& PersistentRoot() const { return persistentRoot_; }
  IFileSource& StreamingSource() const { return *streaming_; }
  // The streaming-assets folder when the assets are a plain folder; empty otherwise.
  std::string StreamingRoot() const;

  // Takes the exclusive lock on the persistent folder (the lock file kLockFile, created when
  // missing, locked with flock): one running game per user folder. When another process holds
  // it, the storage is locked out: it still reads, but every write, move and delete fails. The
  // lock goes with the storage (or with the process).
  StorageResult LockFolder();
  bool Locked() const { return lockFd_ >= 0; }
  bool LockedOut() const { return lockedOut_; }
  // Why the last LockFolder failed.
  const std::string& LockError() const { return lockError_; }

  // Streaming assets (read-only).
  bool StreamingExists(std::string_view relative) const;
  std::optional<std::string> ReadStreaming(std::string_view relative, std::string* error = nullptr) const;

  // Persistent data.
  bool Exists(std::string_view relative) const;
  // What is there, telling a missing file from one that cannot be reached.
  FileProbe Probe(std::string_view relative) const;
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
  // Moves a file (or a folder) aside to a free name "<relative><suffix>.<UTC time>", with "-2",
  // "-3", ... when that is taken; nothing is ever replaced. `movedTo` receives the new name.
  StorageResult MoveAside(std::string_view relative, std::string_view suffix, std::string* movedTo = nullptr);
  // Deletes the temporary files that interrupted writes of `relative` left next to it. Only under
  // the folder lock (LockFolder): then no other process is writing there.
  StorageResult RemoveTemporaries(std::string_view relative);
  StorageResult CreateDirectories(std::string_view relative);
  // Deletes a file or a folder with everything below it; a missing path is not an error.
  StorageResult DeleteRecursive(std::string_view relative);
  // Waits until the files this storage removes in the background are gone: the backup generation
  // a replace with a backup retired (its blocks are freed off the caller's path). Every change
  // of the folder waits for them first, and so does the storage's end.
  void SettleRemovals();
  // Absolute path of a checked relative path (for code that must hand a path to a library).
  std::optional<std::filesystem::path> Resolve(std::string_view relative, std::string* error = nullptr) const;

 private:
  StorageResult Writable(std::string_view relative);
  void RemoveLater(std::filesystem::path file);

  std::shared_ptr<IFileSource> streaming_;
  std::filesystem::path persistentRoot_;
  int lockFd_ = -1;
  bool lockedOut_ = false;
  std::string lockError_;
  std::future<void> removing_;
};

}  // namespace engine
