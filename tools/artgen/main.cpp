// ruincity-artgen: draws the game's icons, backgrounds and UI skin as PNG files.
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/artgen/Cli.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return artgen::RunArtGen(args, std::cout, std::cerr);
}
