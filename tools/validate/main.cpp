// ruincity-validate: checks the built streaming-assets folder (see config/validate/Validator.h).
#include <cstdio>
#include <iostream>
#include <string>

#include "config/validate/Validator.h"
#include "engine/FileRead.h"
#include "tools/cli/ToolCli.h"

namespace {

constexpr const char* kUsage =
    "usage: ruincity-validate --assets DIR [--settings FILE] [--require-all] [--content DIR]\n"
    "       ruincity-validate --help | --version\n"
    "  --settings    the crypto settings the tables are enciphered with (default DIR/settings/crypto.json)\n"
    "  --require-all fail when a table file is missing\n"
    "  --content     the content folder: also check the art sources (an unused vendored icon warns)\n";

int Usage(const std::string& message) {
  std::cerr << "ruincity-validate: " << message << "\n" << kUsage;
  return tools::kUsageError;
}

}  // namespace

// Gathers the options, reads the crypto settings and hands both to ValidateAssets, which reports
// to standard output. Exits with 0 when the summary passes, 1 when it does not or the settings are
// unusable, and kUsageError for bad arguments.
int main(int argc, char** argv) {
  cfg::validate::ValidatorOptions options;
  std::string settingsPath;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (tools::AnswersInfoFlag(arg, kUsage, "ruincity-validate")) return 0;
    if (arg == "--require-all") {
      options.requireAll = true;
    } else if (arg == "--assets" || arg == "--settings" || arg == "--content") {
      // An empty value counts as missing, because the checks below read an empty string as "not
      // given".
      if (i + 1 >= argc || !*argv[i + 1]) return Usage(arg + " needs a value");
      (arg == "--assets" ? options.assets : arg == "--settings" ? settingsPath : options.content) = argv[++i];
    } else {
      return Usage("unknown argument " + arg);
    }
  }
  if (options.assets.empty()) return Usage("--assets is needed");
  // Filled in after the loop, since --settings may come before or after --assets.
  if (settingsPath.empty()) settingsPath = options.assets + "/settings/crypto.json";
  auto text = engine::ReadWholeFile(settingsPath);
  // Parse fills this in; it stays empty when the file could not be read.
  std::string why;
  auto settings = text ? core::CryptoSettings::Parse(*text, &why) : std::nullopt;
  if (!settings) {
    std::cerr << "validate: " << settingsPath << ": cannot read the crypto settings " << why << "\n";
    return 1;
  }
  // Needs parsed settings, so it has to follow the check above.
  options.cipher = cfg::TableCipher::FromSettings(*settings);
  auto summary = cfg::validate::ValidateAssets(options, std::cout);
  // Whether missing tables fail the run depends on --require-all.
  return summary.Passed(options.requireAll) ? 0 : 1;
}
