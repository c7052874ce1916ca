#include "engine/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

// An open regular file, closed when it goes.
class File {
 public:
  explicit File(const std::filesystem::path& path) : File(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  // A file opened by the caller (-1 for none); this one closes it.
  explicit File(int fd) : fd_(fd) {
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) Close();
    if (fd_ >= 0) size_ = static_cast<std::uint64_t>(st.st_size);
  }
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool Open() const { return fd_ >= 0; }
  std::uint64_t Size() const { return size_; }

  // Reads up to `n` bytes to `out`; the count, or -1 on an error.
  long long Read(char* out, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
      ssize_t got = ::read(fd_, out + done, n - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return -1;
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    return static_cast<long long>(done);
  }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_;
  std::uint64_t size_ = 0;
};

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  File file(path);
  if (!file.Open()) return std::nullopt;
  std::string out(static_cast<std::size_t>(file.Size()), '\0');
  long long got = file.Read(out.data(), out.size());
  if (got < 0) return std::nullopt;
  out.resize(static_cast<std::size_t>(got));
  // Files that do not know their size (those of /proc say 0): in pieces to the end.
  if (file.Size() == 0) {
    char more[4096];
    for (long long n; (n = file.Read(more, sizeof more)) != 0;) {
      if (n < 0) return std::nullopt;
      out.append(more, static_cast<std::size_t>(n));
    }
  }
  return out;
}

FileBytes::FileBytes(std::string_view bytes) : FileBytes(Uninitialised(bytes.size())) {
  if (!bytes.empty()) std::memcpy(bytes_.get(), bytes.data(), bytes.size());
}

FileBytes FileBytes::Uninitialised(std::size_t size) {
  FileBytes out;
  if (size > 0) out.bytes_ = std::make_unique_for_overwrite<char[]>(size);
  out.size_ = size;
  return out;
}

namespace {

// `pathOf` gives the file's path, wanted only when the file does not tell its size.
template <class PathOf>
std::optional<FileBytes> ReadOpenFile(File& file, const PathOf& pathOf) {
  if (!file.Open()) return std::nullopt;
  if (file.Size() == 0) {  // size unknown (or empty): as ReadWholeFile reads it
    auto text = ReadWholeFile(pathOf());
    if (!text) return std::nullopt;
    return FileBytes(*text);
  }
  FileBytes out = FileBytes::Uninitialised(static_cast<std::size_t>(file.Size()));
  long long got = file.Read(out.data(), out.size());
  if (got < 0) return std::nullopt;
  out.Truncate(static_cast<std::size_t>(got));  // the file got shorter since it was opened
  return out;
}

}  // namespace

std::optional<FileBytes> ReadFileBytes(const std::filesystem::path& path) {
  File file(path);
  return ReadOpenFile(file, [&path] { return path; });
}

FolderReader::FolderReader(std::filesystem::path folder) : folder_(std::move(folder)) {}

FolderReader::~FolderReader() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<FileBytes> FolderReader::Read(const std::string& name) {
  if (name.find('\0') != std::string::npos) return std::nullopt;  // no path ends early
  const bool plain = !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
  if (plain) {
    std::unique_lock lock(mutex_);
    if (fd_ < 0) fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) {
      File file(::openat(fd_, name.c_str(), O_RDONLY | O_CLOEXEC));
      if (file.Open()) {
        lock.unlock();
        return ReadOpenFile(file, [&] { return folder_ / name; });
      }
      // The folder may have been removed and made anew since it was opened: by its path.
      ::close(fd_);
      fd_ = -1;
    }
  }
  return ReadFileBytes(folder_ / name);
}

std::optional<FileHead> ReadFileHead(const std::filesystem::path& path, std::size_t maxBytes) {
  File file(path);
  if (!file.Open()) return std::nullopt;
  FileHead head;
  head.size = file.Size();
  head.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(maxBytes, file.Size())));
  long long got = file.Read(head.bytes.data(), head.bytes.size());
  if (got < 0) return std::nullopt;
  head.bytes.resize(static_cast<std::size_t>(got));
  return head;
}

}  // namespace engine
