/*
 * Packs float samples into an in-memory 16-bit PCM WAV image and writes byte vectors to disk
 * through a temporary sibling file. EncodeWav does no file access, so its input errors surface
 * before WriteFileReplacing is given anything. The rename comes last, so a failed write leaves the
 * existing target as it was.
 */
#include "tools/soundgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace soundgen {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The fifth array element is the literal's terminating NUL, which must stay out of the file.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Audio& audio, int sampleRate) {
  if (audio.channels < 1 || audio.samples.size() % audio.channels != 0) {
    throw std::invalid_argument("audio has no channels or a partial frame");
  }
  const std::uint64_t dataBytes = static_cast<std::uint64_t>(audio.samples.size()) * 2;
  // The RIFF size field is 32 bits and counts 36 header bytes plus the data; a larger sum would
  // wrap.
  if (dataBytes > 0xFFFFFFFFull - 36) throw std::invalid_argument("audio too long for a WAV file");
  const std::uint32_t channels = static_cast<std::uint32_t>(audio.channels);
  const std::uint32_t rate = static_cast<std::uint32_t>(sampleRate);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  Put32(out, static_cast<std::uint32_t>(36 + dataBytes));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second: 48000 Hz stereo gives 48000 * 2 * 2 = 192000.
  Put32(out, rate * channels * 2);
  Put16(out, channels * 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, static_cast<std::uint32_t>(dataBytes));
  for (float s : audio.samples) {
    // Clamping precedes the integer cast because converting an out-of-range double is undefined.
    // 1.5 scales to 49151 and is stored as 32767.
    const double v = std::clamp(std::round(static_cast<double>(s) * 32767.0), -32767.0, 32767.0);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return out;
}

void WriteFileReplacing(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path temp = path;
  temp += ".part";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot create " + temp.string());
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Forces buffered bytes out so a full disk shows in the check below.
    file.flush();
    if (!file) {
      file.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw std::runtime_error("cannot write " + temp.string());
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw std::runtime_error("cannot replace " + path.string() + ": " + ec.message());
  }
}

}  // namespace soundgen
