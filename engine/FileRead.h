#pragma once
// Reads a whole file by its path, for tools and loaders that are handed a plain path. Asset
// reads that must stay under a root go through FileSource or Storage instead.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The bytes of the file; nothing when it is missing, a folder, or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
