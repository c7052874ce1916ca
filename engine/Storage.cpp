#include "engine/Storage.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include <stdio.h>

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

// Creates the missing folders of `dir` and flushes the folder above each new one, so that the
// new entries survive a crash as well as the file written into them.
StorageResult EnsureFolder(const fs::path& dir) {
  std::error_code ec;
  std::vector<fs::path> missing;
  for (fs::path p = dir; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  if (!missing.empty()) fs::create_directories(dir, ec);
  if (ec) return StorageResult::Fail(ec.message());
  if (!fs::is_directory(dir, ec)) return StorageResult::Fail("a file has that name");
  for (const fs::path& created : missing)
    if (auto synced = FsyncDirectory(created.parent_path()); !synced) return synced;
  return StorageResult::Ok();
}

// Temporary files of writes to "<name>" are ".<name>.tmp<pid>-<n>".
std::string TempName(const fs::path& target) {
  return fmt::format(".{}.tmp{}-{}", target.filename().string(), ::getpid(), g_tempCounter++);
}

bool IsTempOf(std::string_view entry, std::string_view name) {
  const std::string prefix = fmt::format(".{}.tmp", name);
  if (entry.substr(0, prefix.size()) != prefix) return false;
  std::string_view rest = entry.substr(prefix.size());
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return false;
  auto digits = [](std::string_view t) { return t.find_first_not_of("0123456789") == std::string_view::npos; };
  return digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

// A stale temporary of an earlier process with the same id, or anything else lying under the
// name, only makes the next name be tried.
constexpr int kTempAttempts = 1000;

bool WriteAll(int fd, std::string_view data, int* error) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = errno;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// The durable replace of `target` (its folder exists): temporary file, flush, rename, flush the
// folder.
StorageResult ReplaceFile(const fs::path& target, std::string_view shown, std::string_view data, bool durable = true) {
  const fs::path dir = target.parent_path();
  fs::path temp;
  int fd = -1;
  int e = EEXIST;
  for (int attempt = 0; attempt < kTempAttempts && fd < 0 && e == EEXIST; ++attempt) {
    temp = dir / TempName(target);
    // O_EXCL: a fresh file of our own; with O_CREAT it also refuses a symbolic link.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) e = errno;
  }
  if (fd < 0) return StorageResult::Fail(fmt::format("cannot create a temporary file for \"{}\": {}", shown, Errno(e)));

  auto fail = [&](int why) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return StorageResult::Fail(fmt::format("cannot write \"{}\": {}", shown, Errno(why)));
  };
  if (!WriteAll(fd, data, &e)) return fail(e);
  if (durable && ::fsync(fd) != 0) return fail(errno);
  int rc = ::close(fd);
  fd = -1;
  if (rc != 0) return fail(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
  return durable ? FsyncDirectory(dir) : StorageResult::Ok();
}

// Puts the current `target` in place as `backup`: a hard link made under a temporary name and
// renamed over the old backup (so the backup, too, is always whole), else a durable copy.
StorageResult KeepBackup(const fs::path& target, std::string_view shown, const fs::path& backup,
                         std::string_view shownBackup) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return StorageResult::Ok();  // nothing to keep yet
    return StorageResult::Fail(Errno(errno));
  }
  if (auto folder = EnsureFolder(backup.parent_path()); !folder) return folder;
  std::error_code ec;
  if (fs::is_directory(backup, ec)) return StorageResult::Fail(fmt::format("\"{}\" is a folder", shownBackup));
  // After a replace that failed past this step the backup already is the file (and renaming one
  // link of a file over another would do nothing, leaving the temporary name behind).
  struct stat kept {};
  if (::lstat(backup.c_str(), &kept) == 0 && kept.st_dev == st.st_dev && kept.st_ino == st.st_ino)
    return StorageResult::Ok();

  fs::path linkTemp;
  bool linked = false;
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    linkTemp = backup.parent_path() / TempName(backup);
    if (::link(target.c_str(), linkTemp.c_str()) == 0) {
      linked = true;
      break;
    }
    if (errno != EEXIST) break;
  }
  if (linked) {
    if (::rename(linkTemp.c_str(), backup.c_str()) == 0) {
      if (backup.parent_path() != target.parent_path()) return FsyncDirectory(backup.parent_path());
      return StorageResult::Ok();  // the folder is flushed with the replace that follows
    }
    ::unlink(linkTemp.c_str());
  }
  std::string error;
  auto old = ReadWhole(target, shown, &error);
  if (!old) return StorageResult::Fail(error);
  return ReplaceFile(backup, shownBackup, *old);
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

StorageResult Storage::WriteFileAtomic(std::string_view relative, std::string_view data, const WriteOptions& options) {
  std::string error;
  auto target = Resolve(relative, &error);
  if (!target) return StorageResult::Fail(error);
  std::optional<fs::path> backup;
  if (!options.backup.empty()) {
    backup = Resolve(options.backup, &error);
    if (!backup) return StorageResult::Fail(error);
    if (*backup == *target)
      return StorageResult::Fail(fmt::format("cannot write \"{}\": the backup is the file itself", relative));
  }
  if (auto folder = EnsureFolder(target->parent_path()); !folder)
    return StorageResult::Fail(fmt::format("cannot create the folder of \"{}\": {}", relative, folder.error));
  std::error_code ec;
  if (fs::is_directory(*target, ec)) {
    return StorageResult::Fail(fmt::format("cannot write \"{}\": it is a folder", relative));
  }
  if (backup) {
    if (auto kept = KeepBackup(*target, relative, *backup, options.backup); !kept)
      return StorageResult::Fail(fmt::format("cannot write \"{}\": cannot keep the backup: {}", relative, kept.error));
  }
  return ReplaceFile(*target, relative, data, options.durable);
}

StorageResult Storage::AppendFile(std::string_view relative, std::string_view data, bool durable) {
  std::string error;
  auto target = Resolve(relative, &error);
  if (!target) return StorageResult::Fail(error);
  auto fail = [&](const std::string& why) {
    return StorageResult::Fail(fmt::format("cannot append to \"{}\": {}", relative, why));
  };
  if (auto folder = EnsureFolder(target->parent_path()); !folder) return fail(folder.error);
  // O_NOFOLLOW: the file itself is never a link that could point elsewhere.
  bool created = false;
  int fd = ::open(target->c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(target->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    created = fd >= 0;
  }
  if (fd < 0) return fail(errno == EISDIR ? std::string("it is a folder") : Errno(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("it is not a plain file");
  }
  int e = 0;
  if (!WriteAll(fd, data, &e) || (durable && ::fsync(fd) != 0)) {
    if (e == 0) e = errno;
    // Cut a partial append off again.
    const bool cut = ::ftruncate(fd, st.st_size) == 0;
    ::close(fd);
    return fail(cut ? Errno(e) : Errno(e) + "; the part written could not be cut off");
  }
  if (::close(fd) != 0) return fail(Errno(errno));
  if (created && durable) return FsyncDirectory(target->parent_path());
  return StorageResult::Ok();
}

StorageResult Storage::MoveFile(std::string_view from, std::string_view to) {
  std::string error;
  auto a = Resolve(from, &error);
  if (!a) return StorageResult::Fail(error);
  auto b = Resolve(to, &error);
  if (!b) return StorageResult::Fail(error);
  auto fail = [&](const std::string& why) {
    return StorageResult::Fail(fmt::format("cannot move \"{}\" to \"{}\": {}", from, to, why));
  };
  struct stat st {};
  if (::lstat(a->c_str(), &st) != 0) return fail(Errno(errno));
  if (auto folder = EnsureFolder(b->parent_path()); !folder) return fail(folder.error);
  int rc = -1;
  bool tried = false;
#ifdef RENAME_NOREPLACE
  rc = ::renameat2(AT_FDCWD, a->c_str(), AT_FDCWD, b->c_str(), RENAME_NOREPLACE);
  tried = rc == 0 || (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP);
#endif
  if (!tried) {
    // The file system cannot refuse to replace by itself.
    if (::lstat(b->c_str(), &st) == 0) return fail(fmt::format("\"{}\" exists", to));
    rc = ::rename(a->c_str(), b->c_str());
  }
  if (rc != 0) return fail(errno == EEXIST ? fmt::format("\"{}\" exists", to) : Errno(errno));
  if (a->parent_path() != b->parent_path())
    if (auto synced = FsyncDirectory(a->parent_path()); !synced) return synced;
  return FsyncDirectory(b->parent_path());
}

StorageResult Storage::RemoveTemporaries(std::string_view relative) {
  std::string error;
  auto target = Resolve(relative, &error);
  if (!target) return StorageResult::Fail(error);
  const std::string name = target->filename().string();
  std::error_code ec;
  fs::directory_iterator it(target->parent_path(), ec);
  if (ec) {
    if (ec == std::errc::no_such_file_or_directory) return StorageResult::Ok();
    return StorageResult::Fail(fmt::format("cannot list the folder of \"{}\": {}", relative, ec.message()));
  }
  for (const auto& entry : it) {
    if (!IsTempOf(entry.path().filename().string(), name)) continue;
    fs::remove(entry.path(), ec);
    if (ec)
      return StorageResult::Fail(
          fmt::format("cannot delete the temporary \"{}\": {}", entry.path().filename().string(), ec.message()));
  }
  return StorageResult::Ok();
}

StorageResult Storage::CreateDirectories(std::string_view relative) {
  std::string error;
  auto p = Resolve(relative, &error);
  if (!p) return StorageResult::Fail(error);
  if (auto folder = EnsureFolder(*p); !folder)
    return StorageResult::Fail(fmt::format("cannot create folder \"{}\": {}", relative, folder.error));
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
