// ruincity-saveinspect: prints a save file as readable JSON and writes one back from JSON.
// The keys are the shipped save key and data password settings, read from the crypto settings
// file; they are never taken on the command line and never printed.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/CryptoSettings.h"
#include "engine/FileRead.h"
#include "state/save/SaveCipher.h"
#include "tools/cli/ToolCli.h"
#include "tools/saveinspect/SaveInspect.h"

namespace {

constexpr const char* kUsage =
    "usage: ruincity-saveinspect [--settings FILE] show [--raw] SAVE\n"
    "       ruincity-saveinspect [--settings FILE] write JSON SAVE\n"
    "       ruincity-saveinspect --help | --version\n"
    "\n"
    "show   prints the account in SAVE as JSON (--raw: the stored payload unchanged)\n"
    "write  checks the account JSON and writes it as SAVE; an old SAVE is kept as SAVE.bak\n"
    "--settings defaults to the installed assets' settings/crypto.json (the build tree's in a\n"
    "       build), else content/settings/crypto.json in the working folder\n";

// Prints the message and then the whole usage text to stderr, and hands back the usage exit code
// so that callers can end main with one return.
int Usage(const std::string& message) {
  std::fprintf(stderr, "ruincity-saveinspect: %s\n%s", message.c_str(), kUsage);
  return tools::kUsageError;
}

}  // namespace

// Reads the whole command line and checks the argument count before any file is opened. Options
// may stand anywhere, as the other words are collected in order: `show --raw a.sav` leaves args as
// show and a.sav, with raw set.
int main(int argc, char** argv) {
  std::string settingsPath;
  bool raw = false;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (tools::AnswersInfoFlag(arg, kUsage, "ruincity-saveinspect")) return 0;
    if (arg == "--settings") {
      // An empty value is refused too, because an empty settingsPath means "use the default"
      // further down.
      if (i + 1 >= argc || !*argv[i + 1]) return Usage("--settings needs a file");
      settingsPath = argv[++i];
    } else if (arg == "--raw") {
      raw = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" has length 1, so it passes this test and counts as a plain argument.
      return Usage("unknown option " + arg);
    } else {
      args.push_back(arg);
    }
  }
  if (args.empty()) return Usage("no command given");
  if (args[0] == "show") {
    if (args.size() != 2) return Usage("show needs one SAVE");
  } else if (args[0] == "write") {
    // Tested after the loop, since --raw may come before the command word.
    if (raw) return Usage("--raw belongs to show");
    if (args.size() != 3) return Usage("write needs JSON and SAVE");
  } else {
    return Usage("unknown command " + args[0]);
  }

  if (settingsPath.empty()) settingsPath = tools::DefaultCryptoSettings();
  std::string error;
  auto settings = core::CryptoSettings::LoadFile(settingsPath, &error);
  if (!settings) {
    std::fprintf(stderr, "ruincity-saveinspect: %s\n", error.c_str());
    return 1;
  }
  const state::SaveKeys keys{settings->saveKey, settings->dataPassword, state::SaveCipher::kOldIterations};

  if (args[0] == "show") {
    const std::string& path = args.back();
    auto bytes = engine::ReadWholeFile(path);
    if (!bytes) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 1;
    }
    auto shown = saveinspect::Show(*bytes, keys, raw);
    if (!shown.ok) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), shown.error.c_str());
      return 1;
    }
    // Only the JSON goes to stdout and errors go to stderr, so the output can be redirected into a
    // file and edited for `write`.
    std::cout << shown.text << '\n';
    return 0;
  }
  // write
  auto json = engine::ReadWholeFile(args[1]);
  if (!json) {
    std::fprintf(stderr, "cannot read %s\n", args[1].c_str());
    return 1;
  }
  // The JSON is checked and sealed in memory first, so input that fails here leaves SAVE
  // untouched.
  auto built = saveinspect::Build(*json, keys);
  if (!built.ok) {
    std::fprintf(stderr, "%s: %s\n", args[1].c_str(), built.error.c_str());
    return 1;
  }
  // After Build, text holds the bytes of the sealed save file, not JSON.
  auto written = saveinspect::WriteSaveFile(args[2], built.text);
  if (!written.ok) {
    std::fprintf(stderr, "cannot write %s: %s\n", args[2].c_str(), written.error.c_str());
    return 1;
  }
  return 0;
}
