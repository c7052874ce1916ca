#pragma once
// The save file's envelope: a versioned header, then the payload sealed with AES-256-GCM.
//
// Layout (integers little-endian):
//   offset  size  field
//        0     4  magic "RCSV"
//        4     2  envelope version (1)
//        6     2  header size (52)
//        8     1  key derivation (2 = HKDF-SHA256 from the save key; 1 = PBKDF2-HMAC-SHA256
//                 from the save password, as earlier builds wrote)
//        9     1  cipher (1 = AES-256-GCM)
//       10     2  reserved, 0
//       12     4  PBKDF2 iterations (0 with HKDF)
//       16    16  salt (random)
//       32     8  ciphertext size
//       40    12  nonce (random, fresh for every save)
//       52     n  ciphertext
//     52+n    16  GCM tag
// The whole header is authenticated (GCM additional data), so a changed byte anywhere,
// a truncated file or a wrong key is detected before any payload is read. Files are sealed
// with HKDF only; a PBKDF2 file from an earlier build still opens, and the next save rewrites
// it in the new form. Before anything is derived, the header must name what this build knows:
// envelope 1, HKDF or PBKDF2 with this cipher's iteration count, AES-256-GCM. Nothing else is
// worked on (an edited round count must not cost seconds of key derivation). An earlier build
// refuses an HKDF file from its header alone, as a newer build's, and leaves it as it is.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace state {

enum class SaveFileFault {
  NotASave,            // wrong magic or too short to hold a header
  UnsupportedVersion,  // an envelope or algorithm this build does not know (a newer build's)
  OtherSettings,       // sealed under key-derivation settings this build does not write
  BadHeader,           // header values out of range
  Truncated,           // shorter or longer than the header says
  CannotDecrypt,       // wrong password, or the file was changed
};

// Whether a file with this fault was made by something else than damage: a newer build or other
// settings. Such a file is kept as it is; it is not moved aside.
inline bool IsForeignSave(SaveFileFault fault) {
  return fault == SaveFileFault::UnsupportedVersion || fault == SaveFileFault::OtherSettings;
}

class SaveFileError : public std::runtime_error {
 public:
  SaveFileError(SaveFileFault fault, const std::string& what) : std::runtime_error(what), fault_(fault) {}
  SaveFileFault fault() const { return fault_; }

 private:
  SaveFileFault fault_;
};

// What the cipher derives its keys from.
struct SaveKeys {
  std::string saveKey;      // the save key setting (32 bytes): every file is sealed under it
  std::string oldPassword;  // the save password setting: opens files of earlier builds only
  uint32_t oldIterations = 100000;
};

class SaveCipher {
 public:
  static constexpr uint32_t kOldIterations = 100000;
  static constexpr std::size_t kKeySize = 32;
  static constexpr std::size_t kHeaderSize = 52;
  static constexpr std::size_t kTagSize = 16;
  enum class Kdf : uint8_t { Pbkdf2Sha256 = 1, HkdfSha256 = 2 };

  // Throws std::invalid_argument when the save key is not 32 bytes, or when an old password is
  // given with an iteration count out of range. Without an old password, files of earlier
  // builds are refused as made under other settings.
  explicit SaveCipher(SaveKeys keys);

  // Seals a payload into a whole file. The key is derived once per cipher (with a fresh
  // random salt) and reused, with a fresh random nonce for every file.
  std::string Seal(std::string_view payload);
  // The same, in place: `file` holds kHeaderSize bytes of room, then the payload; afterwards it
  // is the whole file (the ciphertext overwrites the payload, the tag follows).
  void SealInPlace(std::string& file);
  // Opens a whole file; throws SaveFileError. A file whose derivation and salt match the
  // cached key is opened without deriving again.
  std::string Open(std::string_view file);

  // The key derivation a whole file names in its header (none when it is too short for one).
  static std::optional<Kdf> FileKdf(std::string_view file);

  // Number of key derivations so far (tests and benchmarks watch it).
  int derivations() const { return derivations_; }

 private:
  void Derive(Kdf kdf, const std::string& salt, uint32_t iterations);

  SaveKeys keys_;
  bool haveKey_ = false;
  Kdf keyKdf_ = Kdf::HkdfSha256;
  std::string salt_;
  uint32_t keyIterations_ = 0;
  std::string key_;
  int derivations_ = 0;
};

}  // namespace state
