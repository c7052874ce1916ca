// ruincity-contentbuild: builds the streaming-assets folder from content/ (see ContentBuild.h).
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ContentBuild.h"

namespace {

constexpr const char* kUsage =
    "usage: ruincity-contentbuild --content DIR --out DIR [--settings FILE] [--stamp FILE] [--extra DIR]...\n"
    "  --settings defaults to DIR/settings/crypto.json of the content folder\n"
    "  --stamp    written after a successful build (for the build system)\n"
    "  --extra    a folder of generated assets whose contents are copied into the output\n";

}  // namespace

int main(int argc, char** argv) {
  std::string content, out, settingsPath, stamp;
  std::vector<std::string> extra;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (arg == "--content")
      content = value();
    else if (arg == "--out")
      out = value();
    else if (arg == "--settings")
      settingsPath = value();
    else if (arg == "--stamp")
      stamp = value();
    else if (arg == "--extra")
      extra.push_back(value());
    else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (content.empty() || out.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (settingsPath.empty()) settingsPath = content + "/settings/crypto.json";
  std::string why;
  auto settings = core::CryptoSettings::LoadFile(settingsPath, &why);
  if (!settings) {
    fmt::print(stderr, "contentbuild: {}\n", why);
    return 1;
  }

  contentbuild::BuildResult result = contentbuild::Build({content, out, *settings, extra});
  if (!result.missing.empty()) {
    fmt::print(stderr, "contentbuild: warning: no content yet for {} of 41 tables: {}\n", result.missing.size(),
               fmt::join(result.missing, ", "));
  }
  for (const std::string& error : result.errors) fmt::print(stderr, "contentbuild: error: {}\n", error);
  if (!result.Ok()) return 1;
  fmt::print("contentbuild: {} tables enciphered into {}\n", result.tables.size(), out);
  if (!stamp.empty()) std::ofstream(stamp) << result.tables.size() << "\n";
  return 0;
}
