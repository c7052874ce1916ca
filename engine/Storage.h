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
  // Replaces the file as a whole: the data goes to a temporary file in the same folder, which is
  // flushed to disk and renamed over the old file; then the folder itself is flushed. A reader
  // sees the old file or the new one, never a part. Missing parent folders are created.
  StorageResult WriteFileAtomic(std::string_view relative, std::string_view data);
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
