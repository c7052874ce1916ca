#pragma once
// Reads a whole file by its path, for tools and loaders that are handed a plain path. Asset
// reads that must stay under a root go through FileSource or Storage instead.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The bytes of the file; nothing when it is missing, a folder, or cannot be read. One read of
// the size the file has when it is opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// The first bytes of a file: at most `maxBytes`, and the file's whole size.
struct FileHead {
  std::string bytes;
  std::uint64_t size = 0;
};
// Nothing when the file is missing, a folder, or cannot be read.
std::optional<FileHead> ReadFileHead(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine
