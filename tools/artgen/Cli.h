#pragma once
// Command line of ruincity-artgen.
//
//   ruincity-artgen --content DIR --out DIR [--only TEXT] [--jobs N] [--stamp FILE]
//   ruincity-artgen --content DIR --list
//   ruincity-artgen --help | --version
//
// Draws every picture the art catalog of DIR names (see Catalog.h) into the output folder,
// from the vendored files alone. --only keeps the sprites whose path contains TEXT; --list
// prints the files it would write. A vendored icon no sprite uses is reported as a warning.
#include <ostream>
#include <span>
#include <string_view>

namespace artgen {

// Returns the exit code: 0 done, 1 the catalog or a file failed, 2 bad arguments.
int RunArtGen(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace artgen
