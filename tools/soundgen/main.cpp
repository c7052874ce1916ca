// ruincity-soundgen: writes the game's sound clips as WAV files.
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/soundgen/Cli.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return soundgen::RunSoundGen(args, std::cout, std::cerr);
}
