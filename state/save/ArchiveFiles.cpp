#include "state/save/ArchiveFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fmt/format.h>

namespace state {
namespace fs = std::filesystem;

engine::StorageResult ArchiveFiles::ReplaceKeepingBackup(const std::string& relative, std::string_view data,
                                                         const std::string& backup) {
  std::string error;
  if (storage_.Exists(relative)) {
    auto from = storage_.Resolve(relative, &error);
    auto to = storage_.Resolve(backup, &error);
    if (!from || !to) return engine::StorageResult::Fail(error);
    // The backup is replaced atomically too: link under a temporary name, then rename.
    fs::path linkTemp = to->parent_path() / ("." + to->filename().string() + ".link");
    ::unlink(linkTemp.c_str());
    bool linked = ::link(from->c_str(), linkTemp.c_str()) == 0 && ::rename(linkTemp.c_str(), to->c_str()) == 0;
    if (!linked) {
      ::unlink(linkTemp.c_str());
      auto old = storage_.ReadFile(relative, &error);
      if (!old) return engine::StorageResult::Fail("cannot keep the backup: " + error);
      auto copied = storage_.WriteFileAtomic(backup, *old);
      if (!copied) return engine::StorageResult::Fail("cannot keep the backup: " + copied.error);
    }
  }
  return storage_.WriteFileAtomic(relative, data);
}

engine::StorageResult ArchiveFiles::Move(const std::string& from, const std::string& to) {
  std::string error;
  auto a = storage_.Resolve(from, &error);
  auto b = storage_.Resolve(to, &error);
  if (!a || !b) return engine::StorageResult::Fail(error);
  std::error_code ec;
  if (fs::exists(*b, ec))
    return engine::StorageResult::Fail(fmt::format("cannot move \"{}\": \"{}\" exists", from, to));
  if (::rename(a->c_str(), b->c_str()) != 0)
    return engine::StorageResult::Fail(fmt::format("cannot move \"{}\" to \"{}\": {}", from, to, std::strerror(errno)));
  int dir = ::open(b->parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return engine::StorageResult::Ok();
}

std::string ArchiveFiles::AsideName(const std::string& relative, const std::string& suffix) const {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string base = relative + suffix + "." + stamp;
  std::string name = base;
  for (int n = 1; storage_.Exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

void ArchiveFiles::RemoveStaleTemporaries(const std::string& relative) {
  auto path = storage_.Resolve(relative);
  if (!path) return;
  std::error_code ec;
  const std::string file = path->filename().string();
  // The storage's temporaries are ".<name>.tmp<pid>-<n>"; ours are ".<name>.link".
  const std::string tempPrefix = "." + file + ".tmp";
  const std::string backupTempPrefix = "." + file + ".bak.tmp";
  const std::string linkTemp = "." + file + ".bak.link";
  for (const auto& entry : fs::directory_iterator(path->parent_path(), ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(tempPrefix, 0) == 0 || name.rfind(backupTempPrefix, 0) == 0 || name == linkTemp)
      fs::remove(entry.path(), ec);
  }
}

}  // namespace state
