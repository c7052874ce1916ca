#pragma once
// The save file's envelope: a versioned header, then the payload sealed with AES-256-GCM
// under a key derived from the save password with PBKDF2-HMAC-SHA256.
//
// Layout (integers little-endian):
//   offset  size  field
//        0     4  magic "RCSV"
//        4     2  envelope version (1)
//        6     2  header size (52)
//        8     1  key derivation (1 = PBKDF2-HMAC-SHA256)
//        9     1  cipher (1 = AES-256-GCM)
//       10     2  reserved, 0
//       12     4  PBKDF2 iterations
//       16    16  salt (random)
//       32     8  ciphertext size
//       40    12  nonce (random, fresh for every save)
//       52     n  ciphertext
//     52+n    16  GCM tag
// The whole header is authenticated (GCM additional data), so a changed byte anywhere,
// a truncated file or a wrong password is detected before any payload is read. Before
// anything is derived, the header must name what this build writes: envelope 1, PBKDF2 with
// this cipher's iteration count, AES-256-GCM. Nothing else is worked on (an edited round count
// must not cost seconds of key derivation).
#include <cstdint>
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

class SaveCipher {
 public:
  static constexpr uint32_t kDefaultIterations = 100000;
  static constexpr std::size_t kHeaderSize = 52;
  static constexpr std::size_t kTagSize = 16;

  // The password is the save password setting; it is kept in memory only.
  explicit SaveCipher(std::string password, uint32_t iterations = kDefaultIterations);

  // Seals a payload into a whole file. The key is derived once per cipher (with a fresh
  // random salt) and reused, with a fresh random nonce for every file.
  std::string Seal(std::string_view payload);
  // Opens a whole file; throws SaveFileError. A file whose salt and iterations match the
  // cached key is opened without deriving again.
  std::string Open(std::string_view file);

  // Number of key derivations so far (tests and benchmarks watch it).
  int derivations() const { return derivations_; }

 private:
  void Derive(const std::string& salt, uint32_t iterations);

  std::string password_;
  uint32_t iterations_;
  bool haveKey_ = false;
  std::string salt_;
  uint32_t keyIterations_ = 0;
  std::string key_;
  int derivations_ = 0;
};

}  // namespace state
