#pragma once
// The whole run of ruincity-artgen: every picture of the catalog as PNG files.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/Catalog.h"

namespace artgen {

// One file to write: a path relative to the output folder and how to make its bytes.
struct ArtFile {
  std::string file;  // "icon/item/money@2x.png"
  std::function<std::string()> render;
};

// Every file the catalog makes, sorted by file name. `only`, when not empty, keeps the sprites
// whose path contains it.
std::vector<ArtFile> PlanFiles(const ArtCatalog& catalog, const std::string& only = {});

struct GenerateResult {
  std::vector<std::string> errors;
  std::size_t files = 0;
  std::uint64_t bytes = 0;
};

// Renders the files on `threads` threads and writes them below `outDir`, which is replaced as a
// whole (it must be empty, missing, or an earlier output holding the marker file ".artgen").
GenerateResult Generate(const std::vector<ArtFile>& files, const std::string& outDir, int threads);

}  // namespace artgen
