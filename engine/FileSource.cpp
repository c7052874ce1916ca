/*
 * Serves asset files from a directory tree or from a map in memory, behind one interface. The
 * directory source first passes a path through Resolve, which normalizes it, resolves its folder
 * through a cache and checks a final link against the root; a path refused there reads as a
 * missing file. The cache is the only state its reads change, and a mutex guards it.
 */
#include "engine/FileSource.h"

#include "engine/AssetPath.h"
#include "engine/FileRead.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

std::optional<FileHead> IFileSource::ReadHead(std::string_view path, std::size_t maxBytes) {
  auto bytes = Read(path);
  if (!bytes) return std::nullopt;
  FileHead head;
  // Taken before the cut, since it reports the whole file: 5000 bytes with a limit of 100 gives
  // 100 bytes and size 5000.
  head.size = bytes->size();
  bytes->resize(std::min(bytes->size(), maxBytes));
  head.bytes = std::move(*bytes);
  return head;
}

DirectoryFileSource::DirectoryFileSource(fs::path root) {
  std::error_code ec;
  // The root is stored with its links resolved because CanonicalInside compares it, as text, with
  // resolved paths.
  root_ = fs::weakly_canonical(root, ec);
  if (ec) root_ = std::move(root);
}

namespace {

// `full` with its links resolved, when that stays inside `root`.
std::optional<fs::path> CanonicalInside(const fs::path& root, const fs::path& full) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(full, ec);
  if (ec) return std::nullopt;
  // With root /a/b, /a/b/c gives "c" and passes, while /a/bc gives "../bc" and is refused.
  auto rel = canonical.lexically_relative(root);
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  return canonical;
}

}  // namespace

std::optional<fs::path> DirectoryFileSource::ResolveFolder(const std::string& folder) const {
  if (folder.empty()) return root_;
  {
    // Held for the lookup only, not during the file system calls below. Two threads may resolve
    // the same folder at once; emplace then keeps the first entry.
    std::lock_guard lock(foldersMutex_);
    if (auto it = folders_.find(folder); it != folders_.end()) return it->second;
  }
  auto resolved = CanonicalInside(root_, root_ / fs::u8path(folder));
  std::error_code ec;
  // Only a folder that exists is kept: one made later as a link is resolved when it appears.
  if (resolved && fs::is_directory(*resolved, ec)) {
    std::lock_guard lock(foldersMutex_);
    folders_.emplace(folder, *resolved);
  }
  return resolved;
}

std::optional<fs::path> DirectoryFileSource::Resolve(std::string_view path) const {
  auto norm = NormalizeAssetPath(path);
  if (!norm) return std::nullopt;
  // "ui/icons/a.png" splits into folder "ui/icons" and name "a.png"; a path without a slash lies
  // directly in the root.
  const auto slash = norm->rfind('/');
  auto folder = ResolveFolder(slash == std::string::npos ? std::string() : norm->substr(0, slash));
  if (!folder) return std::nullopt;
  fs::path full = *folder / fs::u8path(slash == std::string::npos ? *norm : norm->substr(slash + 1));
  // A link inside the folder must not lead out of it.
  std::error_code ec;
  // The folder's links are already resolved, so only the last part can still be one. A missing
  // file is no link and its path is returned, which leaves the existence test to the callers.
  if (fs::is_symlink(fs::symlink_status(full, ec))) return CanonicalInside(root_, full);
  return full;
}

bool DirectoryFileSource::Exists(std::string_view path) {
  auto full = Resolve(path);
  std::error_code ec;
  return full && fs::is_regular_file(*full, ec);
}

std::optional<std::string> DirectoryFileSource::Read(std::string_view path) {
  auto full = Resolve(path);
  std::error_code ec;
  if (!full || !fs::is_regular_file(*full, ec)) return std::nullopt;
  return ReadWholeFile(*full);
}

std::optional<FileHead> DirectoryFileSource::ReadHead(std::string_view path, std::size_t maxBytes) {
  auto full = Resolve(path);
  if (!full) return std::nullopt;
  // ReadFileHead refuses anything but a regular file itself, so no check is needed here.
  return ReadFileHead(*full, maxBytes);
}

std::vector<std::string> DirectoryFileSource::List(std::string_view folder) {
  std::vector<std::string> out;
  fs::path base = root_;
  if (!folder.empty()) {
    auto full = Resolve(folder);
    if (!full) return out;
    base = *full;
  }
  std::error_code ec;
  if (!fs::is_directory(base, ec)) return out;
  // An error while advancing ends the walk, and the files found so far are returned.
  for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // Relative to the root, not to `folder`, so the result can be passed to Read.
    out.push_back(it->path().lexically_relative(root_).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool MemoryFileSource::Exists(std::string_view path) { return files_.find(path) != files_.end(); }

// Paths are matched exactly as they were added, with no normalizing.
std::optional<std::string> MemoryFileSource::Read(std::string_view path) {
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

std::optional<FileHead> MemoryFileSource::ReadHead(std::string_view path, std::size_t maxBytes) {
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return FileHead{it->second.substr(0, maxBytes), it->second.size()};
}

std::vector<std::string> MemoryFileSource::List(std::string_view folder) {
  std::vector<std::string> out;
  std::string prefix(folder);
  // The slash keeps "ui" from matching "uikit/a.png"; an empty folder leaves an empty prefix,
  // which matches every file.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  for (auto& [k, v] : files_)
    if (k.compare(0, prefix.size(), prefix) == 0) out.push_back(k);
  return out;  // the map keeps them sorted
}

}  // namespace engine
