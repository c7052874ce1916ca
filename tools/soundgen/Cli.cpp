/*
 * Parses the arguments, picks clips from the catalog and writes each as a WAV file in the output
 * folder. Arguments are checked in full before the folder is created, so a bad command line leaves
 * the disk alone. Clips are held as pointers into the catalog's table, which makes the
 * completeness check and the removal of repeats simple pointer comparisons.
 */
#include "tools/soundgen/Cli.h"

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "tools/cli/ToolCli.h"
#include "tools/soundgen/Catalog.h"
#include "tools/soundgen/Wav.h"

namespace soundgen {

namespace {

constexpr std::string_view kUsage =
    "usage: ruincity-soundgen --out DIR [--complete] [NAME...]\n"
    "       ruincity-soundgen --list\n"
    "       ruincity-soundgen --help | --version\n";

}  // namespace

int RunSoundGen(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  std::filesystem::path dir;
  bool haveDir = false, list = false, complete = false;
  std::vector<const ClipInfo*> wanted;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--help" || a == "-h") {
      out << kUsage;
      return 0;
    } else if (a == "--version") {
      out << tools::VersionLine("ruincity-soundgen") << '\n';
      return 0;
    } else if (a == "--list") {
      // Only noted here, so arguments after it are still checked. The list then needs no --out.
      list = true;
    } else if (a == "--complete") {
      complete = true;
    } else if (a == "--out") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        err << "ruincity-soundgen: --out needs a folder\n" << kUsage;
        return tools::kUsageError;
      }
      dir = std::filesystem::path(std::string(args[++i]));
      haveDir = true;
    } else if (a.starts_with("-")) {
      err << "ruincity-soundgen: unknown option '" << a << "'\n" << kUsage;
      return tools::kUsageError;
    } else if (const ClipInfo* clip = FindClip(a)) {
      wanted.push_back(clip);
    } else {
      err << "ruincity-soundgen: unknown clip '" << a << "'\n";
      return tools::kUsageError;
    }
  }
  if (list) {
    for (const ClipInfo& c : Clips()) {
      out << c.type << '\t' << c.name << '\t' << c.seconds << " s\t" << c.description << '\n';
    }
    return 0;
  }
  if (!haveDir) {
    err << "ruincity-soundgen: --out is required\n" << kUsage;
    return tools::kUsageError;
  }
  if (wanted.empty()) {
    // No names means the whole catalog, so --complete then passes by itself.
    for (const ClipInfo& c : Clips()) wanted.push_back(&c);
  }
  if (complete) {
    const std::set<const ClipInfo*> named(wanted.begin(), wanted.end());
    for (const ClipInfo& c : Clips()) {
      if (!named.contains(&c)) {
        // Stops at the first missing clip, in catalog order.
        err << "ruincity-soundgen: clip '" << c.name << "' is missing from the list\n";
        return tools::kUsageError;
      }
    }
  }
  std::error_code ec;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    err << "ruincity-soundgen: cannot create " << dir.string() << ": " << ec.message() << '\n';
    return 1;
  }
  std::set<const ClipInfo*> done;
  for (const ClipInfo* clip : wanted) {
    // A name given twice is rendered once; insert reports false for the repeat.
    if (!done.insert(clip).second) continue;
    try {
      // Rendering, encoding and writing share one handler. The first failure ends the run, and
      // clips written before it stay in the folder.
      WriteFileReplacing(dir / (std::string(clip->name) + ".wav"), EncodeWav(RenderClip(*clip)));
    } catch (const std::exception& e) {
      err << "ruincity-soundgen: " << e.what() << '\n';
      return 1;
    }
  }
  return 0;
}

}  // namespace soundgen
