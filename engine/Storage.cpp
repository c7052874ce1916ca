#include "engine/Storage.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

std::atomic<Storage*> g_current{nullptr};
std::atomic<unsigned> g_tempCounter{0};

std::string Errno(int e) { return std::strerror(e); }

// True when `p` (made canonical as far as it exists) lies inside the canonical `root`.
bool InsideRoot(const fs::path& canonicalRoot, const fs::path& p) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(p, ec);
  if (ec) return false;
  auto r = canonicalRoot.begin();
  auto q = real.begin();
  for (; r != canonicalRoot.end(); ++r, ++q) {
    if (q == real.end() || *q != *r) return false;
  }
  return true;
}

fs::path CanonicalOrSelf(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
  return ec ? p : c;
}

// Joins a checked relative path to a root and verifies that no link leads out of it.
std::optional<fs::path> Confine(const fs::path& root, std::string_view relative, std::string* error, const char* what) {
  std::string why = CheckRelativePath(relative);
  if (why.empty()) {
    fs::path full = root / fs::path(std::string(relative));
    if (InsideRoot(root, full)) return full;
    why = "it leads outside the folder";
  }
  if (error) *error = fmt::format("refused {} path \"{}\": {}", what, relative, why);
  return std::nullopt;
}

std::optional<std::string> ReadWhole(const fs::path& path, std::string_view shown, std::string* error) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    if (error) *error = fmt::format("cannot read \"{}\": it is a folder", shown);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error)
      *error = fmt::format("cannot read \"{}\": {}", shown, fs::exists(path, ec) ? "cannot open" : "no such file");
    return std::nullopt;
  }
  std::string data;
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  if (size > 0) {
    data.resize(static_cast<size_t>(size));
    in.seekg(0, std::ios::beg);
    in.read(data.data(), size);
  }
  if (!in && !in.eof()) {
    if (error) *error = fmt::format("cannot read \"{}\": read error", shown);
    return std::nullopt;
  }
  return data;
}

StorageResult FsyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return StorageResult::Fail(fmt::format("cannot open folder {} to flush it: {}", dir.string(), Errno(errno)));
  int rc = ::fsync(fd);
  int e = errno;
  ::close(fd);
  // Some file systems cannot flush a folder; the rename has happened, so that is not a failure.
  if (rc != 0 && e != EINVAL && e != EROFS) {
    return StorageResult::Fail(fmt::format("cannot flush folder {}: {}", dir.string(), Errno(e)));
  }
  return StorageResult::Ok();
}

}  // namespace

std::string CheckRelativePath(std::string_view relative) {
  if (relative.empty()) return "the path is empty";
  if (relative.front() == '/') return "absolute paths are not allowed";
  if (relative.size() >= 2 && relative[1] == ':') return "absolute paths are not allowed";
  for (char c : relative) {
    if (c == '\\') return "backslashes are not allowed; use '/'";
    if (c == '\0') return "the path holds a NUL character";
  }
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view seg = relative.substr(start, end - start);
    if (seg.empty()) return "empty path segments are not allowed";
    if (seg == "..") return "\"..\" is not allowed";
    if (seg == ".") return "\".\" is not allowed";
    start = end + 1;
  }
  return {};
}

// ---- Storage ----

Storage::Storage(std::shared_ptr<IFileSource> streaming, fs::path persistentRoot) : streaming_(std::move(streaming)) {
  std::error_code ec;
  fs::create_directories(persistentRoot, ec);
  persistentRoot_ = CanonicalOrSelf(persistentRoot);
}

Storage::Storage(const fs::path& streamingRoot, fs::path persistentRoot)
    : Storage(std::make_shared<DirectoryFileSource>(streamingRoot), std::move(persistentRoot)) {}

void Storage::SetCurrent(Storage* storage) { g_current.store(storage); }
Storage* Storage::Current() { return g_current.load(); }

bool Storage::StreamingExists(std::string_view relative) const {
  return CheckRelativePath(relative).empty() && streaming_->Exists(relative);
}

std::optional<std::string> Storage::ReadStreaming(std::string_view relative, std::string* error) const {
  std::string why = CheckRelativePath(relative);
  if (!why.empty()) {
    if (error) *error = fmt::format("refused streaming-assets path \"{}\": {}", relative, why);
    return std::nullopt;
  }
  auto data = streaming_->Read(relative);
  if (!data && error) *error = fmt::format("cannot read streaming asset \"{}\": no such file", relative);
  return data;
}

std::optional<fs::path> Storage::Resolve(std::string_view relative, std::string* error) const {
  return Confine(persistentRoot_, relative, error, "persistent-data");
}

bool Storage::Exists(std::string_view relative) const {
  auto p = Resolve(relative);
  std::error_code ec;
  return p && fs::exists(*p, ec);
}

std::optional<std::string> Storage::ReadFile(std::string_view relative, std::string* error) const {
  auto p = Resolve(relative, error);
  if (!p) return std::nullopt;
  return ReadWhole(*p, relative, error);
}

StorageResult Storage::WriteFileAtomic(std::string_view relative, std::string_view data) {
  std::string error;
  auto target = Resolve(relative, &error);
  if (!target) return StorageResult::Fail(error);
  const fs::path dir = target->parent_path();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return StorageResult::Fail(fmt::format("cannot create the folder of \"{}\": {}", relative, ec.message()));
  if (fs::is_directory(*target, ec)) {
    return StorageResult::Fail(fmt::format("cannot write \"{}\": it is a folder", relative));
  }

  fs::path temp = dir / fmt::format(".{}.tmp{}-{}", target->filename().string(), ::getpid(), g_tempCounter++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0)
    return StorageResult::Fail(fmt::format("cannot create a temporary file for \"{}\": {}", relative, Errno(errno)));

  auto fail = [&](std::string why) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return StorageResult::Fail(fmt::format("cannot write \"{}\": {}", relative, why));
  };
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(Errno(errno));
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(Errno(errno));
  int rc = ::close(fd);
  fd = -1;
  if (rc != 0) return fail(Errno(errno));
  if (::rename(temp.c_str(), target->c_str()) != 0) return fail(Errno(errno));
  return FsyncDirectory(dir);
}

StorageResult Storage::CreateDirectories(std::string_view relative) {
  std::string error;
  auto p = Resolve(relative, &error);
  if (!p) return StorageResult::Fail(error);
  std::error_code ec;
  fs::create_directories(*p, ec);
  if (ec || !fs::is_directory(*p)) {
    return StorageResult::Fail(
        fmt::format("cannot create folder \"{}\": {}", relative, ec ? ec.message() : "a file has that name"));
  }
  return StorageResult::Ok();
}

StorageResult Storage::DeleteRecursive(std::string_view relative) {
  std::string error;
  auto p = Resolve(relative, &error);
  if (!p) return StorageResult::Fail(error);
  std::error_code ec;
  fs::remove_all(*p, ec);
  if (ec) return StorageResult::Fail(fmt::format("cannot delete \"{}\": {}", relative, ec.message()));
  return StorageResult::Ok();
}

}  // namespace engine
