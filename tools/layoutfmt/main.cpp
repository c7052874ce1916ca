// ruincity-layoutfmt: writes the game's JSON content files (layouts, styles, art descriptions)
// in their one canonical form (LayoutFormat.h), or with --check lists those that are not.
//
//   ruincity-layoutfmt [--check] PATH...    a PATH is a .json file or a folder searched for them
//   ruincity-layoutfmt --help | --version
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/cli/ToolCli.h"
#include "tools/layoutfmt/LayoutFormat.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: ruincity-layoutfmt [--check] PATH...\n"
    "       ruincity-layoutfmt --help | --version\n"
    "Writes each .json file (a PATH is a file or a folder searched for them) in its canonical\n"
    "form; --check writes nothing and lists the files that are not in it (exit 1).\n";

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::vector<std::string> paths;
  // The arguments first, before any file is read.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (tools::AnswersInfoFlag(arg, kUsage, "ruincity-layoutfmt")) return 0;
    if (arg == "--check") {
      check = true;
      continue;
    }
    if (arg.starts_with("-")) {
      std::cerr << "ruincity-layoutfmt: unknown option '" << arg << "'\n" << kUsage;
      return tools::kUsageError;
    }
    paths.push_back(arg);
  }
  std::vector<fs::path> files;
  for (const std::string& arg : paths) {
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      for (const auto& e : fs::recursive_directory_iterator(arg))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    } else if (fs::is_regular_file(arg, ec)) {
      files.push_back(arg);
    } else {
      std::cerr << "ruincity-layoutfmt: " << arg << ": no such file or folder\n";
      return tools::kUsageError;
    }
  }
  if (files.empty()) {
    std::cerr << (paths.empty() ? std::string(kUsage) : "ruincity-layoutfmt: no .json file in the given paths\n");
    return tools::kUsageError;
  }
  std::sort(files.begin(), files.end());
  int bad = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto formatted = layoutfmt::Format(text.str(), &error);
    if (!formatted) {
      std::cerr << file.generic_string() << ": " << error << "\n";
      ++bad;
      continue;
    }
    if (*formatted == text.str()) continue;
    if (check) {
      std::cerr << file.generic_string() << ": not in the canonical form (run ruincity-layoutfmt on it)\n";
      ++bad;
    } else {
      std::ofstream(file, std::ios::binary | std::ios::trunc) << *formatted;
      std::cout << "formatted " << file.generic_string() << "\n";
    }
  }
  return bad == 0 ? 0 : 1;
}
