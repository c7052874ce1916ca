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
  head.size = bytes->size();
  bytes->resize(std::min(bytes->size(), maxBytes));
  head.bytes = std::move(*bytes);
  return head;
}

DirectoryFileSource::DirectoryFileSource(fs::path root) {
  std::error_code ec;
  root_ = fs::weakly_canonical(root, ec);
  if (ec) root_ = std::move(root);
}

std::optional<fs::path> DirectoryFileSource::Resolve(std::string_view path) const {
  auto norm = NormalizeAssetPath(path);
  if (!norm) return std::nullopt;
  std::error_code ec;
  fs::path full = fs::weakly_canonical(root_ / fs::u8path(*norm), ec);
  if (ec) return std::nullopt;
  // A link inside the folder must not lead out of it.
  auto rel = full.lexically_relative(root_);
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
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
  for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    out.push_back(it->path().lexically_relative(root_).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool MemoryFileSource::Exists(std::string_view path) { return files_.find(path) != files_.end(); }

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
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  for (auto& [k, v] : files_)
    if (k.compare(0, prefix.size(), prefix) == 0) out.push_back(k);
  return out;  // the map keeps them sorted
}

}  // namespace engine
