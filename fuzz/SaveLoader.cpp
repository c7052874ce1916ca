// The save loader: a whole save file through the envelope and the payload reader, or a payload
// through the reader, the writer and back.
//
// Input: a selector byte, then the bytes. Selector bit 0 clear: a whole file, opened with the
// fuzz keys and read. Set: a payload; one that reads must write out and read back to the same
// records and the same text, and its sealed file must be refused after any one-bit flip (a few
// flips per input, spread over header, body and tag).
#include "engine/Log.h"
#include "fuzz/FuzzTarget.h"
#include "state/save/RecordCompare.h"
#include "state/save/SaveCipher.h"
#include "state/save/SaveCodec.h"

#include <string>

namespace {

constexpr const char* kSaveKey = "fuzz save key, 32 bytes long....";
// Files in the form of earlier builds: the smallest round count the cipher takes, quick derivations.
constexpr const char* kPassword = "fuzz-save-password";
constexpr uint32_t kIterations = 1000;

state::SaveCipher& Cipher() {
  static state::SaveCipher cipher = [] {
    engine::log::SetLevel(engine::log::Level::Off);
    return state::SaveCipher(state::SaveKeys{kSaveKey, kPassword, kIterations});
  }();
  return cipher;
}

void RoundTrip(const state::GameInfo& info) {
  const std::string text = state::WriteGameInfoJson(info);
  state::Ptr<state::GameInfo> back;
  try {
    back = state::ReadGameInfoJson(text);
  } catch (const state::SaveFormatError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    fuzz::Broken("a written payload does not read");
  }
  std::string diff;
  if (!state::RecordsEqual(info, *back, &diff)) {
    std::fprintf(stderr, "%s\n", diff.c_str());
    fuzz::Broken("a payload changed in the round trip");
  }
  if (state::WriteGameInfoJson(*back) != text) fuzz::Broken("a payload writes differently the second time");
  if (state::WriteGameInfoJson(*back, true) != state::WriteGameInfoJson(info, true))
    fuzz::Broken("the indented payloads differ");

  const std::string file = Cipher().Seal(text);
  if (Cipher().Open(file) != text) fuzz::Broken("a sealed payload does not open to itself");
  // A few one-bit flips, at places that depend on the payload.
  size_t seed = std::hash<std::string>{}(text);
  for (int k = 0; k < 4; ++k) {
    std::string flipped = file;
    const size_t bit = (seed >> (k * 13)) % (flipped.size() * 8);
    flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    bool refused = false;
    try {
      Cipher().Open(flipped);
    } catch (const state::SaveFileError&) {
      refused = true;
    }
    if (!refused) fuzz::Broken("a file with one bit flipped was opened");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  state::SaveCipher& cipher = Cipher();
  const bool payload = (data[0] & 1) != 0;
  const std::string_view bytes = fuzz::Text(data + 1, size - 1);
  std::string json;
  if (payload) {
    json = std::string(bytes);
  } else {
    try {
      json = cipher.Open(bytes);
    } catch (const state::SaveFileError&) {
      return 0;
    }
  }
  state::Ptr<state::GameInfo> info;
  try {
    info = state::ReadGameInfoJson(json);
  } catch (const state::SaveFormatError&) {
    return 0;
  }
  if (!info) fuzz::Broken("a payload read to nothing");
  RoundTrip(*info);
  return 0;
}
