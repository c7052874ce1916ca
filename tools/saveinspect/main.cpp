// ruincity-saveinspect: prints a save file as readable JSON and writes one back from JSON.
// The password is the shipped data password setting, read from the crypto settings file;
// it is never taken on the command line and never printed.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/CryptoSettings.h"
#include "engine/FileRead.h"
#include "state/save/SaveCipher.h"
#include "tools/saveinspect/SaveInspect.h"

namespace {

constexpr const char* kUsage =
    "usage: ruincity-saveinspect [--settings FILE] show [--raw] SAVE\n"
    "       ruincity-saveinspect [--settings FILE] write JSON SAVE\n"
    "\n"
    "show   prints the account in SAVE as JSON (--raw: the stored payload unchanged)\n"
    "write  checks the account JSON and writes it as SAVE; an old SAVE is kept as SAVE.bak\n"
    "--settings defaults to content/settings/crypto.json\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string settingsPath = "content/settings/crypto.json";
  if (args.size() >= 2 && args[0] == "--settings") {
    settingsPath = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty() || args[0] == "--help" || args[0] == "-h") return Usage();

  std::string error;
  auto settings = core::CryptoSettings::LoadFile(settingsPath, &error);
  if (!settings) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  if (args[0] == "show") {
    bool raw = args.size() == 3 && args[1] == "--raw";
    if (args.size() != (raw ? 3u : 2u)) return Usage();
    const std::string& path = args.back();
    auto bytes = engine::ReadWholeFile(path);
    if (!bytes) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 1;
    }
    auto shown = saveinspect::Show(*bytes, settings->dataPassword, raw);
    if (!shown.ok) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), shown.error.c_str());
      return 1;
    }
    std::cout << shown.text << '\n';
    return 0;
  }
  if (args[0] == "write") {
    if (args.size() != 3) return Usage();
    auto json = engine::ReadWholeFile(args[1]);
    if (!json) {
      std::fprintf(stderr, "cannot read %s\n", args[1].c_str());
      return 1;
    }
    auto built = saveinspect::Build(*json, settings->dataPassword, state::SaveCipher::kDefaultIterations);
    if (!built.ok) {
      std::fprintf(stderr, "%s: %s\n", args[1].c_str(), built.error.c_str());
      return 1;
    }
    auto written = saveinspect::WriteSaveFile(args[2], built.text);
    if (!written.ok) {
      std::fprintf(stderr, "cannot write %s: %s\n", args[2].c_str(), written.error.c_str());
      return 1;
    }
    return 0;
  }
  return Usage();
}
