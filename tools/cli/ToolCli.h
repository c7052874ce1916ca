#pragma once
// What the command-line tools share. Every tool answers --help (usage on stdout, exit 0) and
// --version (exit 0), reads its arguments before any file, and exits 0 when done, 1 when the work
// failed and 2 on a usage error.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#ifndef RUINCITY_VERSION
#define RUINCITY_VERSION "0.0.0"
#endif

namespace tools {

inline constexpr int kUsageError = 2;

// "ruincity-cipher 2.0.0".
inline std::string VersionLine(std::string_view tool) { return std::string(tool) + " " + RUINCITY_VERSION; }

// --help prints the usage and --version the version line, both on stdout: true when the argument
// was one of them (the tool then exits 0).
inline bool AnswersInfoFlag(std::string_view arg, const char* usage, std::string_view tool) {
  if (arg == "--help" || arg == "-h") {
    std::fputs(usage, stdout);
    return true;
  }
  if (arg == "--version") {
    std::fputs((VersionLine(tool) + "\n").c_str(), stdout);
    return true;
  }
  return false;
}

// The crypto settings a tool uses without --settings: the installed game's
// (<prefix>/share/ruincity/assets/settings/crypto.json beside <prefix>/bin), else the build tree's
// (build/<preset>/assets for build/<preset>/tools/<tool>/), else content/settings/crypto.json of a
// source checkout in the working folder.
inline std::string DefaultCryptoSettings() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (!ec) {
    for (const fs::path& assets : {exe / ".." / "share" / "ruincity" / "assets", exe / ".." / ".." / "assets"}) {
      const fs::path file = assets / "settings" / "crypto.json";
      if (fs::is_regular_file(file, ec)) return fs::weakly_canonical(file, ec).string();
    }
  }
  return "content/settings/crypto.json";
}

}  // namespace tools
