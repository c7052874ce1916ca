// The game executable: parses the command line and hands over to the chosen backend. Exit codes:
// 0 done, 1 the run failed, 2 a usage error (the command line or the environment cannot work).
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <limits>

#ifndef RUINCITY_VERSION
#define RUINCITY_VERSION "0.0.0"
#endif

namespace {

// A whole number from 0 up, with an error that reads as plain numbers.
CLI::Validator WholeNumberFromZero() {
  // CLI11 takes an empty string as acceptance and anything else as the error text; "N>=0" is the
  // description shown in the help.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        int value = -1;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Each test catches a different input: "abc" or 2147483648 sets ec, "12x" yields 12 but
        // stops before the x, and "-5" parses whole yet is negative.
        if (ec != std::errc() || end != text.data() + text.size() || value < 0)
          return "'" + text + "' is not a whole number from 0 to " + std::to_string(std::numeric_limits<int>::max());
        return {};
      },
      "N>=0");
}

}  // namespace

int main(int argc, char** argv) {
  // The options below write into these fields during parse, so o must outlive it; an option not
  // given leaves its field as AppOptions set it.
  app::AppOptions o;
  CLI::App cli{"RuinCity - survival and life in a ruined city"};
  cli.set_version_flag("--version", std::string("ruincity ") + RUINCITY_VERSION);
  cli.add_flag("--headless", o.headless, "Run without a window (scripted runs and tests)");
  cli.add_option("--data-dir", o.dataDir, "Folder of the shipped content (streaming assets)");
  cli.add_option("--user-dir", o.userDir, "Folder for saves, preferences and logs");
  cli.add_option("--lang", o.lang, "Language, e.g. zh-CN or en-US");
  // The file is checked during parse, so a missing script ends as a usage error before RunGame is
  // called.
  cli.add_option("--script", o.script, "Scenario script to run (JSON)")->check(CLI::ExistingFile);
  cli.add_option("--frames", o.frames, "Number of frames to run")->check(WholeNumberFromZero());
  cli.add_option("--screenshot", o.screenshot,
                 "Draw offscreen (no display needed) and write the last frame as PNG; without --user-dir "
                 "the run uses a throw-away user folder");
  cli.add_option("--font", o.font, "UI font: a font file (x.ttf, x.ttc:2) or a fontconfig family");
  cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "warning", "error", "off"}));
  cli.add_flag("--dev-tools", o.devTools, "Show the developer tools (builds made with RUINCITY_DEV_TOOLS only)");
  try {
    // Success derives from ParseError in CLI11, so its handler must come first; otherwise --help
    // and --version would return the usage error code.
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return cli.exit(e);  // --help, --version
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints; CLI11's own exit code is dropped in favour of kUsageError.
    cli.exit(e);
    return app::kUsageError;
  }
#if !defined(RUINCITY_DEV_TOOLS)
  // The flag is registered in every build, so a build without the tools reaches this message
  // rather than an unknown-option error.
  if (o.devTools) {
    std::fputs(
        "ruincity: --dev-tools needs a build with the developer tools (configure with -DRUINCITY_DEV_TOOLS=ON, "
        "as the asan preset does)\n",
        stderr);
    return app::kUsageError;
  }
#endif
  return app::RunGame(o);
}
