// The game executable: parses the command line and hands over to the chosen backend.
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#ifndef RUINCITY_VERSION
#define RUINCITY_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
  app::AppOptions o;
  CLI::App cli{"RuinCity - survival and life in a ruined city"};
  cli.set_version_flag("--version", std::string("ruincity ") + RUINCITY_VERSION);
  cli.add_flag("--headless", o.headless, "Run without a window (scripted runs and tests)");
  cli.add_option("--data-dir", o.dataDir, "Folder of the shipped content (streaming assets)");
  cli.add_option("--user-dir", o.userDir, "Folder for saves, preferences and logs");
  cli.add_option("--lang", o.lang, "Language, e.g. zh-CN or en-US");
  cli.add_option("--script", o.script, "Scenario script to run (JSON)")->check(CLI::ExistingFile);
  cli.add_option("--frames", o.frames, "Number of frames to run")->check(CLI::NonNegativeNumber);
  cli.add_option("--screenshot", o.screenshot, "Draw offscreen (no display needed) and write the last frame as PNG");
  cli.add_option("--font", o.font, "UI font: a font file (x.ttf, x.ttc:2) or a fontconfig family");
  cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "warning", "error", "off"}));
  CLI11_PARSE(cli, argc, argv);
  return app::RunGame(o);
}
