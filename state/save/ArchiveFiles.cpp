#include "state/save/ArchiveFiles.h"

#include <ctime>

#include "engine/Log.h"

namespace state {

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

void ArchiveFiles::RemoveStaleTemporaries(const std::string& relative, const std::string& backup) {
  for (const std::string& file : {relative, backup}) {
    if (auto removed = storage_.RemoveTemporaries(file); !removed)
      engine::log::Warn("stale temporaries of \"{}\" stay: {}", file, removed.error);
  }
  // Earlier builds linked the backup under one fixed name.
  const size_t slash = backup.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : backup.substr(0, slash + 1);
  const std::string oldLink = folder + "." + backup.substr(slash + 1) + ".link";
  if (storage_.Exists(oldLink)) storage_.DeleteRecursive(oldLink);
}

}  // namespace state
