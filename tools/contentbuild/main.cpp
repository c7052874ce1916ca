// ruincity-contentbuild: builds the streaming-assets folder from content/ (see ContentBuild.h).
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ContentBuild.h"
#include "tools/cli/ToolCli.h"

namespace {

constexpr const char* kUsage =
    "usage: ruincity-contentbuild --content DIR --out DIR [--settings FILE] [--stamp FILE] [--extra DIR]...\n"
    "       ruincity-contentbuild --help | --version\n"
    "  --settings defaults to DIR/settings/crypto.json of the content folder\n"
    "  --stamp    written after a successful build (for the build system)\n"
    "  --extra    a folder of generated assets whose contents are copied into the output\n";

int Usage(const std::string& message) {
  fmt::print(stderr, "ruincity-contentbuild: {}\n{}", message, kUsage);
  return tools::kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content, out, settingsPath, stamp;
  std::vector<std::string> extra;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (tools::AnswersInfoFlag(arg, kUsage, "ruincity-contentbuild")) return 0;
    // The options that take a single value share one path through a pointer, and a repeated one
    // keeps its last value. A null pointer means --extra, which adds to a list, or an unknown
    // argument, which is refused next.
    std::string* target = arg == "--content"    ? &content
                          : arg == "--out"      ? &out
                          : arg == "--settings" ? &settingsPath
                          : arg == "--stamp"    ? &stamp
                                                : nullptr;
    if (!target && arg != "--extra") return Usage("unknown argument " + arg);
    // An empty value is refused like a missing one, so an empty string after the loop can only
    // mean that the option was not given.
    if (i + 1 >= argc || !*argv[i + 1]) return Usage(arg + " needs a value");
    if (target)
      *target = argv[++i];
    else
      extra.push_back(argv[++i]);
  }
  if (content.empty() || out.empty()) return Usage("--content and --out are needed");
  if (settingsPath.empty()) settingsPath = content + "/settings/crypto.json";
  std::string why;
  auto settings = core::CryptoSettings::LoadFile(settingsPath, &why);
  if (!settings) {
    fmt::print(stderr, "contentbuild: {}\n", why);
    return 1;
  }

  // The values fill BuildOptions by position, so their order must match the order of its fields.
  contentbuild::BuildResult result = contentbuild::Build({content, out, *settings, extra});
  // Tables without content only cause a warning and do not change the exit code, so a build with
  // part of the content can succeed.
  if (!result.missing.empty()) {
    fmt::print(stderr, "contentbuild: warning: no content yet for {} of 41 tables: {}\n", result.missing.size(),
               fmt::join(result.missing, ", "));
  }
  for (const std::string& error : result.errors) fmt::print(stderr, "contentbuild: error: {}\n", error);
  if (!result.Ok()) return 1;
  fmt::print("contentbuild: {} tables enciphered into {}\n", result.tables.size(), out);
  // Reached only without errors, so a failed build leaves the stamp as it was and a build system
  // can see that the work is still due.
  if (!stamp.empty()) std::ofstream(stamp) << result.tables.size() << "\n";
  return 0;
}
