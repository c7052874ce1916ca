#pragma once
// Runs a piece of a test as an ordinary user. The superuser ignores file modes, so a test of an
// unreadable file or a read-only folder forks a child that drops to uid and gid 65534 ("nobody")
// when the tests run as root, and runs there (as it is, in a child too, otherwise).
#include <filesystem>
#include <functional>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

inline constexpr uid_t kOrdinaryUser = 65534;

// `fn` returns "" when all it checked held, else what did not; so does this. A child that cannot
// drop its rights or dies says so.
inline std::string AsOrdinaryUser(const std::function<std::string()>& fn) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe to the child";
  const pid_t child = ::fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string result;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0)) {
      result = "cannot become an ordinary user";
    } else {
      try {
        result = fn();
      } catch (const std::exception& e) {
        result = std::string("threw: ") + e.what();
      }
    }
    if (result.empty()) result = "ok";
    for (size_t at = 0; at < result.size();) {
      ssize_t n = ::write(pipeFds[1], result.data() + at, result.size() - at);
      if (n <= 0) break;
      at += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child died (signal " + std::to_string(WTERMSIG(status)) + ")";
  return said == "ok" ? std::string() : said;
}

// Hands a folder and everything below it to the ordinary user (when running as root), so that
// the child of AsOrdinaryUser may write there.
inline void GiveToOrdinaryUser(const std::filesystem::path& root) {
  if (::geteuid() != 0) return;
  if (::lchown(root.c_str(), kOrdinaryUser, kOrdinaryUser) != 0) return;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    (void)::lchown(it->path().c_str(), kOrdinaryUser, kOrdinaryUser);
}

}  // namespace testsupport
