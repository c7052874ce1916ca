#pragma once
// 16-bit PCM WAV files.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/soundgen/Audio.h"

namespace soundgen {

// The whole file: RIFF header, "fmt " chunk (PCM, 16 bits) and "data" chunk. Samples are
// rounded to 16 bits and limited to +-32767.
std::vector<std::uint8_t> EncodeWav(const Audio& audio, int sampleRate = kSampleRate);

// Writes `bytes` to a temporary file next to `path` and renames it over `path`, so a reader
// never sees half a file. Throws std::runtime_error naming the file on failure.
void WriteFileReplacing(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace soundgen
