/*
 * Parses the arguments, loads the catalog, plans the files and then either lists or renders them.
 * Each stage runs only if the one before it succeeded, and the result is an exit code, with
 * messages on the two streams passed in. Bad arguments are refused before the content folder is
 * read.
 */
#include "tools/artgen/Cli.h"

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tools/artgen/Catalog.h"
#include "tools/artgen/Generate.h"
#include "tools/cli/ToolCli.h"

namespace artgen {

namespace {

constexpr std::string_view kUsage =
    "usage: ruincity-artgen --content DIR --out DIR [--only TEXT] [--jobs N] [--stamp FILE]\n"
    "       ruincity-artgen --content DIR --list\n"
    "       ruincity-artgen --help | --version\n";

}  // namespace

int RunArtGen(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  std::string content, outDir, only, stamp;
  bool list = false;
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1; the
  // default never exceeds 4.
  int jobs = int(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Takes the next argument as the value and moves i past it, so the loop does not read it as an
    // option. A missing or empty value is refused, but one that starts with dashes is accepted.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      into = std::string(args[++i]);
      return true;
    };
    bool ok = true;
    if (a == "--help" || a == "-h") {
      out << kUsage;
      return 0;
    } else if (a == "--version") {
      out << tools::VersionLine("ruincity-artgen") << '\n';
      return 0;
    } else if (a == "--list") {
      list = true;
    } else if (a == "--content") {
      ok = value(content);
    } else if (a == "--out") {
      ok = value(outDir);
    } else if (a == "--only") {
      ok = value(only);
    } else if (a == "--stamp") {
      ok = value(stamp);
    } else if (a == "--jobs") {
      std::string n;
      // Digits only and at most three of them, so stoi cannot throw or overflow. "0" becomes 1
      // below, while "1000" is refused with the same message as a missing value.
      ok = value(n) && !n.empty() && n.find_first_not_of("0123456789") == std::string::npos && n.size() < 4;
      if (ok) jobs = std::max(1, std::stoi(n));
    } else {
      err << "ruincity-artgen: unknown option '" << a << "'\n" << kUsage;
      return tools::kUsageError;
    }
    if (!ok) {
      err << "ruincity-artgen: " << a << " needs a value\n" << kUsage;
      return 2;
    }
  }
  // Listing writes nothing, so it is the one mode that needs no output folder.
  if (content.empty() || (outDir.empty() && !list)) {
    err << kUsage;
    return 2;
  }
  std::vector<std::string> errors;
  const ArtCatalog catalog = LoadCatalog(content, errors);
  // Prints all the problems before giving up, so they can be fixed in one go.
  for (const std::string& e : errors) err << "ruincity-artgen: error: " << e << '\n';
  if (!errors.empty()) return 1;
  // Warnings only: the exit code stays as it is.
  for (const std::string& name : UnusedIcons(catalog))
    err << "ruincity-artgen: warning: art/icons/" << name << ".svg is vendored but no sprite uses it\n";
  const std::vector<ArtFile> files = PlanFiles(catalog, only);
  if (list) {
    for (const ArtFile& f : files) out << f.file << '\n';
    return 0;
  }
  const auto start = std::chrono::steady_clock::now();
  const GenerateResult result = Generate(files, outDir, jobs);
  for (const std::string& e : result.errors) err << "ruincity-artgen: error: " << e << '\n';
  if (!result.errors.empty()) return 1;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Adding 512 rounds to the nearest KiB: 1535 bytes print as 1, 1536 as 2.
  out << "ruincity-artgen: " << result.files << " files, " << (result.bytes + 512) / 1024 << " KiB in " << outDir
      << " (" << int(seconds * 1000) << " ms)\n";
  // Reached only after a run without errors, so a failed run leaves an existing stamp untouched.
  if (!stamp.empty()) std::ofstream(stamp) << result.files << " " << result.bytes << "\n";
  return 0;
}

}  // namespace artgen
