#pragma once
// Where assets are read from. Paths given to a source are already confined (see AssetPath.h):
// relative, slash-separated, no "..". On desktop a directory under the streaming-assets root;
// other platforms (APK assets) plug in their own source. Reads may come from several threads at
// once (the start-up check reads the listed files side by side).
#include "engine/FileRead.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class IFileSource {
 public:
  virtual ~IFileSource() = default;
  virtual bool Exists(std::string_view path) = 0;
  virtual std::optional<std::string> Read(std::string_view path) = 0;
  // At most `maxBytes` from the start of the file, and the file's whole size (for readers that
  // need only a header). This default reads the whole file.
  virtual std::optional<FileHead> ReadHead(std::string_view path, std::size_t maxBytes);
  // Every file below `folder` (recursive), as paths relative to the source root, sorted.
  virtual std::vector<std::string> List(std::string_view folder) = 0;
};

class DirectoryFileSource : public IFileSource {
 public:
  explicit DirectoryFileSource(std::filesystem::path root);
  const std::filesystem::path& Root() const { return root_; }
  bool Exists(std::string_view path) override;
  std::optional<std::string> Read(std::string_view path) override;
  std::optional<FileHead> ReadHead(std::string_view path, std::size_t maxBytes) override;
  std::vector<std::string> List(std::string_view folder) override;

 private:
  // Full path when it stays inside the root after resolving links; nullopt otherwise.
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;
  // A folder below the root with its links resolved, kept once it exists (the links of a file's
  // folders are resolved once per folder, not on every read).
  std::optional<std::filesystem::path> ResolveFolder(const std::string& folder) const;
  std::filesystem::path root_;
  mutable std::mutex foldersMutex_;
  mutable std::unordered_map<std::string, std::filesystem::path> folders_;
};

// In-memory files, for tests and generated content.
class MemoryFileSource : public IFileSource {
 public:
  void Add(std::string path, std::string bytes) { files_[std::move(path)] = std::move(bytes); }
  bool Exists(std::string_view path) override;
  std::optional<std::string> Read(std::string_view path) override;
  std::optional<FileHead> ReadHead(std::string_view path, std::size_t maxBytes) override;
  std::vector<std::string> List(std::string_view folder) override;

 private:
  std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace engine
