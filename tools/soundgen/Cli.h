#pragma once
// Command line of ruincity-soundgen.
//
//   ruincity-soundgen --out DIR [--complete] [NAME...]   write NAME.wav (all clips without names)
//   ruincity-soundgen --list                              print value, name, length, description
//   ruincity-soundgen --help | --version
//
// --complete fails unless the names given cover every clip, which keeps a build's list of
// expected files in step with the catalog.
#include <ostream>
#include <span>
#include <string_view>

namespace soundgen {

// Returns the exit code: 0 done, 1 a file could not be written, 2 bad arguments.
int RunSoundGen(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace soundgen
