#include "engine/Storage.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <future>
#include <system_error>
#include <vector>

#include <stdio.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

std::atomic<Storage*> g_currentStorage{nullptr};
std::atomic<unsigned> g_tempCounter{0};

std::string Errno(int e) { return std::strerror(e); }

// Empty when `p` (made canonical as far as it exists) lies inside the canonical `root`; else why
// not.
std::string OutsideRoot(const fs::path& canonicalRoot, const fs::path& p) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(p, ec);
  if (ec) return "it cannot be resolved: " + ec.message();
  auto r = canonicalRoot.begin();
  auto q = real.begin();
  for (; r != canonicalRoot.end(); ++r, ++q) {
    if (q == real.end() || *q != *r) return "it leads outside the folder";
  }
  return {};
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
    why = OutsideRoot(root, full);
    if (why.empty()) return full;
  }
  if (error) *error = fmt::format("refused {} path \"{}\": {}", what, relative, why);
  return std::nullopt;
}

std::optional<std::string> ReadWhole(const fs::path& path, std::string_view shown, std::string* error,
                                     int* code = nullptr) {
  auto fail = [&](int e, const std::string& why) -> std::optional<std::string> {
    if (error) *error = fmt::format("cannot read \"{}\": {}", shown, why);
    if (code) *code = e;
    return std::nullopt;
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno, errno == ENOENT ? std::string("no such file") : Errno(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    return fail(e, Errno(e));
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return fail(EISDIR, "it is a folder");
  }
  std::string data;
  if (st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      return fail(e, Errno(e));
    }
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return data;
}

StorageResult FsyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    int e = errno;
    return StorageResult::Fail(fmt::format("cannot open folder {} to flush it: {}", dir.string(), Errno(e)), e);
  }
  int rc = ::fsync(fd);
  int e = errno;
  ::close(fd);
  // Some file systems cannot flush a folder; the rename has happened, so that is not a failure.
  if (rc != 0 && e != EINVAL && e != EROFS) {
    return StorageResult::Fail(fmt::format("cannot flush folder {}: {}", dir.string(), Errno(e)), e);
  }
  return StorageResult::Ok();
}

// After a rename has put the new file in place, a folder that cannot be flushed leaves the new
// entry not yet durable: that is said, but it is no failure (the file is there and whole).
StorageResult AfterRename(const fs::path& dir) {
  StorageResult synced = FsyncDirectory(dir);
  if (synced) return synced;
  StorageResult ok = StorageResult::Ok();
  ok.note = "in place, not yet durable: " + synced.error;
  return ok;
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
  if (ec) return StorageResult::Fail(ec.message(), ec.value());
  if (!fs::is_directory(dir, ec)) return StorageResult::Fail("a file has that name", ENOTDIR);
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
  if (fd < 0)
    return StorageResult::Fail(fmt::format("cannot create a temporary file for \"{}\": {}", shown, Errno(e)), e);

  auto fail = [&](int why) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return StorageResult::Fail(fmt::format("cannot write \"{}\": {}", shown, Errno(why)), why);
  };
  if (!WriteAll(fd, data, &e)) return fail(e);
  if (durable && ::fsync(fd) != 0) return fail(errno);
  int rc = ::close(fd);
  fd = -1;
  if (rc != 0) return fail(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
  return durable ? AfterRename(dir) : StorageResult::Ok();
}

// A hard link to `file` under a free temporary name of `name`, in `name`'s folder; empty when
// none could be made.
fs::path LinkUnderTempName(const fs::path& file, const fs::path& name) {
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    fs::path temp = name.parent_path() / TempName(name);
    if (::link(file.c_str(), temp.c_str()) == 0) return temp;
    if (errno != EEXIST) break;
  }
  return {};
}

// Puts the current `target` in place as `backup`: a hard link made under a temporary name and
// renamed over the old backup (so the backup, too, is always whole), else a durable copy.
StorageResult KeepBackup(const fs::path& target, std::string_view shown, const fs::path& backup,
                         std::string_view shownBackup, fs::path* retired) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return StorageResult::Ok();  // nothing to keep yet
    return StorageResult::Fail(Errno(errno), errno);
  }
  if (auto folder = EnsureFolder(backup.parent_path()); !folder) return folder;
  std::error_code ec;
  if (fs::is_directory(backup, ec)) return StorageResult::Fail(fmt::format("\"{}\" is a folder", shownBackup), EISDIR);
  // After a replace that failed past this step the backup already is the file (and renaming one
  // link of a file over another would do nothing, leaving the temporary name behind).
  struct stat kept {};
  const bool hadBackup = ::lstat(backup.c_str(), &kept) == 0;
  if (hadBackup && kept.st_dev == st.st_dev && kept.st_ino == st.st_ino) return StorageResult::Ok();

  const fs::path linkTemp = LinkUnderTempName(target, backup);
  if (!linkTemp.empty()) {
    // The old backup's blocks are freed when its last name goes, which takes about as long as
    // writing the file: it gets a second name first, removed later off the caller's path.
    const fs::path old = hadBackup && S_ISREG(kept.st_mode) ? LinkUnderTempName(backup, backup) : fs::path();
    if (::rename(linkTemp.c_str(), backup.c_str()) == 0) {
      if (!old.empty()) *retired = old;
      if (backup.parent_path() != target.parent_path()) return FsyncDirectory(backup.parent_path());
      return StorageResult::Ok();  // the folder is flushed with the replace that follows
    }
    ::unlink(linkTemp.c_str());
    if (!old.empty()) ::unlink(old.c_str());
  }
  std::string error;
  int code = 0;
  auto old = ReadWhole(target, shown, &error, &code);
  if (!old) return StorageResult::Fail(error, code);
  return ReplaceFile(backup, shownBackup, *old);
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  return stamp;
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

Storage::~Storage() {
  SettleRemovals();
  if (lockFd_ >= 0) ::close(lockFd_);  // closing the lock file releases the lock
}

void Storage::SetCurrent(Storage* storage) { g_currentStorage.store(storage); }
Storage* Storage::Current() { return g_currentStorage.load(); }

std::string Storage::StreamingRoot() const {
  auto* folder = dynamic_cast<const DirectoryFileSource*>(streaming_.get());
  return folder ? folder->Root().string() : std::string();
}

StorageResult Storage::LockFolder() {
  if (lockFd_ >= 0) return StorageResult::Ok();
  const fs::path file = persistentRoot_ / kLockFile;
  auto fail = [&](const std::string& why, int code) {
    lockError_ = why;
    return StorageResult::Fail(why, code);
  };
  std::error_code ec;
  if (!fs::is_directory(persistentRoot_, ec))
    return fail(fmt::format("the user folder {} cannot be made", persistentRoot_.string()), ENOENT);
  // O_NOFOLLOW: a planted link does not make the lock file elsewhere.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    int e = errno;
    return fail(fmt::format("cannot open the lock file {}: {}", file.string(), Errno(e)), e);
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int e = errno;
    char buffer[32];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
    std::string holder = got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string();
    holder = holder.substr(0, holder.find('\n'));
    ::close(fd);
    if (e == EWOULDBLOCK) {
      lockedOut_ = true;
      return fail(fmt::format("the user folder {} is in use by another running game{}", persistentRoot_.string(),
                              holder.empty() ? std::string() : " (process " + holder + ")"),
                  e);
    }
    return fail(fmt::format("cannot lock {}: {}", file.string(), Errno(e)), e);
  }
  // The holder's process id, for the message a second instance shows.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    int e = 0;
    (void)WriteAll(fd, pid, &e);
  }
  lockFd_ = fd;
  lockedOut_ = false;
  return StorageResult::Ok();
}

StorageResult Storage::Writable(std::string_view relative) {
  // A change waits for the removals still under way, so it never meets a name going away.
  SettleRemovals();
  if (!lockedOut_) return StorageResult::Ok();
  return StorageResult::Fail(fmt::format("\"{}\" is not written: {}", relative, lockError_), EWOULDBLOCK);
}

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

FileProbe Storage::Probe(std::string_view relative) const {
  FileProbe probe;
  auto p = Resolve(relative, &probe.error);
  if (!p) {
    probe.state = FileState::Refused;
    return probe;
  }
  struct stat st {};
  if (::lstat(p->c_str(), &st) != 0) {
    if (errno == ENOENT) return probe;
    probe.state = FileState::Unreadable;
    probe.error = fmt::format("cannot look at \"{}\": {}", relative, Errno(errno));
    return probe;
  }
  if (S_ISLNK(st.st_mode)) {
    // A link that stays inside the folder (Resolve checked that): what it points to counts.
    if (::stat(p->c_str(), &st) != 0) {
      probe.state = FileState::Other;
      probe.error = fmt::format("\"{}\" is a link to nothing", relative);
      return probe;
    }
  }
  probe.state = S_ISREG(st.st_mode) ? FileState::File : S_ISDIR(st.st_mode) ? FileState::Folder : FileState::Other;
  if (probe.state == FileState::Other) probe.error = fmt::format("\"{}\" is not a plain file", relative);
  return probe;
}

std::optional<std::string> Storage::ReadFile(std::string_view relative, std::string* error) const {
  auto p = Resolve(relative, error);
  if (!p) return std::nullopt;
  return ReadWhole(*p, relative, error);
}

StorageResult Storage::WriteFileAtomic(std::string_view relative, std::string_view data, const WriteOptions& options) {
  if (auto allowed = Writable(relative); !allowed) return allowed;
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
    return StorageResult::Fail(fmt::format("cannot create the folder of \"{}\": {}", relative, folder.error),
                               folder.code);
  std::error_code ec;
  if (fs::is_directory(*target, ec)) {
    return StorageResult::Fail(fmt::format("cannot write \"{}\": it is a folder", relative), EISDIR);
  }
  fs::path retired;
  if (backup) {
    if (auto kept = KeepBackup(*target, relative, *backup, options.backup, &retired); !kept)
      return StorageResult::Fail(fmt::format("cannot write \"{}\": cannot keep the backup: {}", relative, kept.error),
                                 kept.code);
  }
  StorageResult done = ReplaceFile(*target, relative, data, options.durable);
  if (!retired.empty()) RemoveLater(std::move(retired));
  return done;
}

StorageResult Storage::AppendFile(std::string_view relative, std::string_view data, bool durable) {
  if (auto allowed = Writable(relative); !allowed) return allowed;
  std::string error;
  auto target = Resolve(relative, &error);
  if (!target) return StorageResult::Fail(error);
  auto fail = [&](const std::string& why, int code = 0) {
    return StorageResult::Fail(fmt::format("cannot append to \"{}\": {}", relative, why), code);
  };
  if (auto folder = EnsureFolder(target->parent_path()); !folder) return fail(folder.error, folder.code);
  // O_NOFOLLOW: the file itself is never a link that could point elsewhere.
  bool created = false;
  int fd = ::open(target->c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(target->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    created = fd >= 0;
  }
  if (fd < 0) return fail(errno == EISDIR ? std::string("it is a folder") : Errno(errno), errno);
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
    return fail(cut ? Errno(e) : Errno(e) + "; the part written could not be cut off", e);
  }
  if (::close(fd) != 0) return fail(Errno(errno), errno);
  if (created && durable) return AfterRename(target->parent_path());
  return StorageResult::Ok();
}

StorageResult Storage::MoveFile(std::string_view from, std::string_view to) {
  if (auto allowed = Writable(from); !allowed) return allowed;
  std::string error;
  auto a = Resolve(from, &error);
  if (!a) return StorageResult::Fail(error);
  auto b = Resolve(to, &error);
  if (!b) return StorageResult::Fail(error);
  auto fail = [&](const std::string& why, int code) {
    return StorageResult::Fail(fmt::format("cannot move \"{}\" to \"{}\": {}", from, to, why), code);
  };
  struct stat st {};
  if (::lstat(a->c_str(), &st) != 0) return fail(Errno(errno), errno);
  if (auto folder = EnsureFolder(b->parent_path()); !folder) return fail(folder.error, folder.code);
  int rc = -1;
  bool tried = false;
#ifdef RENAME_NOREPLACE
  rc = ::renameat2(AT_FDCWD, a->c_str(), AT_FDCWD, b->c_str(), RENAME_NOREPLACE);
  tried = rc == 0 || (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP);
#endif
  if (!tried) {
    // The file system cannot refuse to replace by itself.
    if (::lstat(b->c_str(), &st) == 0) return fail(fmt::format("\"{}\" exists", to), EEXIST);
    rc = ::rename(a->c_str(), b->c_str());
  }
  if (rc != 0) return fail(errno == EEXIST ? fmt::format("\"{}\" exists", to) : Errno(errno), errno);
  StorageResult done = StorageResult::Ok();
  if (a->parent_path() != b->parent_path()) done = AfterRename(a->parent_path());
  StorageResult target = AfterRename(b->parent_path());
  if (done.note.empty()) done.note = target.note;
  return done;
}

StorageResult Storage::MoveAside(std::string_view relative, std::string_view suffix, std::string* movedTo) {
  const std::string base = fmt::format("{}{}.{}", relative, suffix, UtcStamp());
  StorageResult moved;
  for (int n = 1; n <= kTempAttempts; ++n) {
    const std::string name = n == 1 ? base : fmt::format("{}-{}", base, n);
    moved = MoveFile(relative, name);
    if (moved || moved.code != EEXIST) {
      if (moved && movedTo) *movedTo = name;
      return moved;
    }
  }
  return moved;
}

void Storage::RemoveLater(fs::path file) {
  SettleRemovals();
  try {
    removing_ = std::async(std::launch::async, [file] { ::unlink(file.c_str()); });
  } catch (const std::system_error&) {
    ::unlink(file.c_str());  // no thread to be had: removed now
  }
}

void Storage::SettleRemovals() {
  if (removing_.valid()) removing_.get();
}

StorageResult Storage::RemoveTemporaries(std::string_view relative) {
  SettleRemovals();
  if (!Locked())
    return StorageResult::Fail(
        fmt::format("the temporaries of \"{}\" are left: the user folder is not locked by this process", relative),
        ENOLCK);
  std::string error;
  auto target = Resolve(relative, &error);
  if (!target) return StorageResult::Fail(error);
  const std::string name = target->filename().string();
  std::error_code ec;
  fs::directory_iterator it(target->parent_path(), ec);
  if (ec) {
    if (ec == std::errc::no_such_file_or_directory) return StorageResult::Ok();
    return StorageResult::Fail(fmt::format("cannot list the folder of \"{}\": {}", relative, ec.message()), ec.value());
  }
  for (const auto& entry : it) {
    if (!IsTempOf(entry.path().filename().string(), name)) continue;
    fs::remove(entry.path(), ec);
    if (ec)
      return StorageResult::Fail(
          fmt::format("cannot delete the temporary \"{}\": {}", entry.path().filename().string(), ec.message()),
          ec.value());
  }
  return StorageResult::Ok();
}

StorageResult Storage::CreateDirectories(std::string_view relative) {
  if (auto allowed = Writable(relative); !allowed) return allowed;
  std::string error;
  auto p = Resolve(relative, &error);
  if (!p) return StorageResult::Fail(error);
  if (auto folder = EnsureFolder(*p); !folder)
    return StorageResult::Fail(fmt::format("cannot create folder \"{}\": {}", relative, folder.error), folder.code);
  return StorageResult::Ok();
}

StorageResult Storage::DeleteRecursive(std::string_view relative) {
  if (auto allowed = Writable(relative); !allowed) return allowed;
  std::string error;
  auto p = Resolve(relative, &error);
  if (!p) return StorageResult::Fail(error);
  std::error_code ec;
  fs::remove_all(*p, ec);
  if (ec) return StorageResult::Fail(fmt::format("cannot delete \"{}\": {}", relative, ec.message()), ec.value());
  return StorageResult::Ok();
}

}  // namespace engine
