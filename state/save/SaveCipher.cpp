/*
 * Seals a payload into one AES-256-GCM file and opens such files again. Sealing fills the header,
 * encrypts in place and appends the tag; opening checks the header field by field, and only then
 * derives a key and decrypts. Both use Derive, which caches one key with its derivation, salt and
 * rounds. Opening a file with another salt therefore replaces the key, and a later seal goes on
 * with it if it came from HKDF. Seal and Open change this cache without a lock, so calls on one
 * cipher must not overlap.
 */
#include "state/save/SaveCipher.h"

#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>

namespace state {
namespace {

constexpr char kMagic[4] = {'R', 'C', 'S', 'V'};
constexpr uint16_t kEnvelopeVersion = 1;
constexpr uint8_t kCipherAes256Gcm = 1;
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kNonceSize = 12;
// Binds the derived key to its use: the same save key gives other keys for other uses.
constexpr std::string_view kHkdfInfo = "RuinCity save file AES-256-GCM key";
// The bounds are applied to the configured count in the constructor; Open then demands that exact
// count, so a file's own value needs no range test.
constexpr uint32_t kMinIterations = 1000;
constexpr uint32_t kMaxIterations = 10000000;
// 1 GiB also keeps payload lengths within the int that the EVP update calls take.
constexpr std::size_t kMaxPayload = std::size_t{1} << 30;

// Writes byte by byte, so the file is little-endian on every host: 52 becomes 0x34, 0x00. The
// string must already reach past the field.
void Put16(std::string& s, std::size_t at, uint16_t v) {
  s[at] = static_cast<char>(v & 0xff);
  s[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& s, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}
void Put64(std::string& s, std::size_t at, uint64_t v) {
  for (int i = 0; i < 8; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}
uint64_t Get(std::string_view s, std::size_t at, int bytes) {
  uint64_t v = 0;
  // The cast to unsigned char comes first: where char is signed, a byte of 0x80 or more would
  // otherwise widen with ones and spoil the higher bytes.
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  return v;
}

std::string RandomBytes(std::size_t n) {
  std::string out(n, '\0');
  // Failing here keeps the zero-filled buffer from being used as a salt or nonce.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n)) != 1)
    throw std::runtime_error("no random bytes for the save file");
  return out;
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* U(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

// The size of key on entry sets how many bytes are derived, so the caller must size it first. The
// chain stops at the first failing step and returns false.
bool Hkdf(std::string_view secret, std::string_view salt, std::string& key) {
  PkeyCtx ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr), &EVP_PKEY_CTX_free);
  std::size_t len = key.size();
  return ctx && EVP_PKEY_derive_init(ctx.get()) == 1 && EVP_PKEY_CTX_set_hkdf_md(ctx.get(), EVP_sha256()) == 1 &&
         EVP_PKEY_CTX_set1_hkdf_salt(ctx.get(), U(salt), static_cast<int>(salt.size())) == 1 &&
         EVP_PKEY_CTX_set1_hkdf_key(ctx.get(), U(secret), static_cast<int>(secret.size())) == 1 &&
         EVP_PKEY_CTX_add1_hkdf_info(ctx.get(), U(kHkdfInfo), static_cast<int>(kHkdfInfo.size())) == 1 &&
         EVP_PKEY_derive(ctx.get(), reinterpret_cast<unsigned char*>(key.data()), &len) == 1 && len == key.size();
}

bool Pbkdf2(std::string_view password, std::string_view salt, uint32_t iterations, std::string& key) {
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), U(salt), static_cast<int>(salt.size()),
                           static_cast<int>(iterations), EVP_sha256(), static_cast<int>(key.size()),
                           reinterpret_cast<unsigned char*>(key.data())) == 1;
}

}  // namespace

SaveCipher::SaveCipher(SaveKeys keys) : keys_(std::move(keys)) {
  if (keys_.saveKey.size() != kKeySize) throw std::invalid_argument("the save key setting is not 32 bytes");
  // The round count matters only with an old password, so without one it is not checked.
  if (!keys_.oldPassword.empty() && (keys_.oldIterations < kMinIterations || keys_.oldIterations > kMaxIterations))
    throw std::invalid_argument("key derivation iterations out of range");
}

// Needs the magic and a full 52-byte header, but does not look at the envelope version. An unknown
// derivation id also gives nullopt.
std::optional<SaveCipher::Kdf> SaveCipher::FileKdf(std::string_view file) {
  if (file.size() < kHeaderSize || std::memcmp(file.data(), kMagic, 4) != 0) return std::nullopt;
  const auto id = static_cast<uint8_t>(file[8]);
  if (id == static_cast<uint8_t>(Kdf::Pbkdf2Sha256)) return Kdf::Pbkdf2Sha256;
  if (id == static_cast<uint8_t>(Kdf::HkdfSha256)) return Kdf::HkdfSha256;
  return std::nullopt;
}

void SaveCipher::Derive(Kdf kdf, const std::string& salt, uint32_t iterations) {
  // The key is built in a local and stored only on success, so a failed derivation leaves the
  // cached key and its salt matching each other.
  std::string key(kKeySize, '\0');
  const bool ok =
      kdf == Kdf::HkdfSha256 ? Hkdf(keys_.saveKey, salt, key) : Pbkdf2(keys_.oldPassword, salt, iterations, key);
  if (!ok) throw std::runtime_error("key derivation failed");
  key_ = std::move(key);
  keyKdf_ = kdf;
  salt_ = salt;
  keyIterations_ = iterations;
  haveKey_ = true;
  ++derivations_;
}

std::string SaveCipher::Seal(std::string_view payload) {
  std::string file;
  file.reserve(kHeaderSize + payload.size() + kTagSize);
  file.resize(kHeaderSize);
  file.append(payload);
  SealInPlace(file);
  return file;
}

void SaveCipher::SealInPlace(std::string& file) {
  if (file.size() < kHeaderSize) throw std::invalid_argument("no room for the save header");
  const std::size_t size = file.size() - kHeaderSize;
  if (size > kMaxPayload) throw std::length_error("the save payload is too large");
  // A key cached from a PBKDF2 file is never used for sealing: it is replaced by an HKDF key with
  // a fresh salt. Zero rounds is what Open demands of HKDF files.
  if (!haveKey_ || keyKdf_ != Kdf::HkdfSha256) Derive(Kdf::HkdfSha256, RandomBytes(kSaltSize), 0);
  std::memcpy(file.data(), kMagic, 4);
  Put16(file, 4, kEnvelopeVersion);
  Put16(file, 6, static_cast<uint16_t>(kHeaderSize));
  file[8] = static_cast<char>(Kdf::HkdfSha256);
  file[9] = static_cast<char>(kCipherAes256Gcm);
  Put16(file, 10, 0);
  Put32(file, 12, 0);
  std::memcpy(file.data() + 16, salt_.data(), kSaltSize);
  Put64(file, 32, size);
  // The key is reused between saves, so the nonce must be new each time: GCM loses both secrecy
  // and authentication when a nonce repeats under one key.
  std::string nonce = RandomBytes(kNonceSize);
  std::memcpy(file.data() + 40, nonce.data(), kNonceSize);
  file.resize(kHeaderSize + size + kTagSize);

  // GCM encrypts in place: the ciphertext overwrites the payload.
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int len = 0;
  // Taken after the resize, which may move the buffer.
  auto* out = reinterpret_cast<unsigned char*>(file.data());
  // The nonce length must be set before the key and nonce. The update with a null output feeds the
  // finished header in as additional data, so no header byte may change after it. The tag can be
  // read only after the final call; it goes into the last 16 bytes.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, U(key_), U(nonce)) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &len, out, static_cast<int>(kHeaderSize)) != 1 ||
      EVP_EncryptUpdate(ctx.get(), out + kHeaderSize, &len, out + kHeaderSize, static_cast<int>(size)) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out + kHeaderSize + len, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), out + kHeaderSize + size) != 1)
    throw std::runtime_error("the save could not be encrypted");
}

std::string SaveCipher::Open(std::string_view file) {
  // Eight bytes are enough for the magic, version and header size, so a short file of another
  // version is still reported by its version.
  if (file.size() < 8 || std::memcmp(file.data(), kMagic, 4) != 0)
    throw SaveFileError(SaveFileFault::NotASave, "not a save file (no save header)");
  auto version = Get(file, 4, 2);
  if (version != kEnvelopeVersion)
    throw SaveFileError(SaveFileFault::UnsupportedVersion,
                        "save envelope version " + std::to_string(version) + " is not supported");
  // Tested after the version, since another envelope version may have another header size.
  if (Get(file, 6, 2) != kHeaderSize || file.size() < kHeaderSize)
    throw SaveFileError(SaveFileFault::Truncated, "the save header is cut short or malformed");
  const std::optional<Kdf> kdf = FileKdf(file);
  // The header is known to be complete here, so an empty kdf can only mean an unknown id.
  if (!kdf || static_cast<uint8_t>(file[9]) != kCipherAes256Gcm)
    throw SaveFileError(SaveFileFault::UnsupportedVersion, "the save uses an unknown key derivation or cipher");
  auto iterations = static_cast<uint32_t>(Get(file, 12, 4));
  if (*kdf == Kdf::HkdfSha256 && iterations != 0)
    throw SaveFileError(SaveFileFault::BadHeader, "the save header names rounds for a derivation without any");
  if (*kdf == Kdf::Pbkdf2Sha256 && keys_.oldPassword.empty())
    throw SaveFileError(SaveFileFault::OtherSettings,
                        "the save is sealed under a save password as earlier builds did; none is set");
  if (*kdf == Kdf::Pbkdf2Sha256 && iterations != keys_.oldIterations)
    throw SaveFileError(SaveFileFault::OtherSettings, "the save header names " + std::to_string(iterations) +
                                                          " key derivation rounds; this build opens " +
                                                          std::to_string(keys_.oldIterations));
  uint64_t size = Get(file, 32, 8);
  // Bounding the size first also keeps the sum in the message below from wrapping.
  if (size > kMaxPayload) throw SaveFileError(SaveFileFault::BadHeader, "the save header names an impossible size");
  // The tag test comes first so that the second subtraction cannot wrap. For a 100-byte payload
  // the file has 168 bytes, and 168 - 52 - 16 gives 100.
  if (file.size() - kHeaderSize < kTagSize || size != file.size() - kHeaderSize - kTagSize)
    throw SaveFileError(SaveFileFault::Truncated, "the save holds " + std::to_string(file.size()) +
                                                      " bytes, its header promises " +
                                                      std::to_string(size + kHeaderSize + kTagSize));
  std::string salt(file.substr(16, kSaltSize));
  // The cached key fits only if derivation, salt and rounds all match; otherwise it is derived
  // again and replaces the cached one.
  if (!haveKey_ || *kdf != keyKdf_ || salt != salt_ || iterations != keyIterations_) Derive(*kdf, salt, iterations);

  std::string plain(size, '\0');
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int len = 0;
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  // Copied because the control call takes a non-const pointer and the file is a read-only view.
  std::string tag(file.substr(kHeaderSize + size, kTagSize));
  // The header goes in as additional data exactly as it was sealed. The tag must be set before the
  // final call, which is where it is checked.
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, U(key_), U(file.substr(40, kNonceSize))) == 1 &&
            EVP_DecryptUpdate(ctx.get(), nullptr, &len, U(file), static_cast<int>(kHeaderSize)) == 1 &&
            EVP_DecryptUpdate(ctx.get(), out, &len, U(file.substr(kHeaderSize)), static_cast<int>(size)) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1 &&
            EVP_DecryptFinal_ex(ctx.get(), out + len, &len) == 1;
  // The update has already written plaintext by now, but it is unproven until the final call
  // accepts the tag, so on failure it is dropped and never returned.
  if (!ok)
    throw SaveFileError(SaveFileFault::CannotDecrypt, "the save does not decrypt (wrong key, or the file was changed)");
  return plain;
}

}  // namespace state
