#pragma once
// A save file as earlier builds sealed it: the key from PBKDF2-HMAC-SHA256 of the save password,
// the round count in the header. Written here on its own, so that the cipher's reading of the
// old form is checked against the form itself and not against the cipher's own code.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace state::testing {

inline std::string SealAsEarlierBuilds(std::string_view payload, std::string_view password, uint32_t iterations) {
  auto u = [](std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); };
  std::string file(52 + payload.size() + 16, '\0');
  std::memcpy(file.data(), "RCSV", 4);
  file[4] = 1;   // envelope 1
  file[6] = 52;  // header size
  file[8] = 1;   // PBKDF2-HMAC-SHA256
  file[9] = 1;   // AES-256-GCM
  for (int i = 0; i < 4; ++i) file[12 + i] = static_cast<char>((iterations >> (8 * i)) & 0xff);
  for (int i = 0; i < 8; ++i) file[32 + i] = static_cast<char>((uint64_t{payload.size()} >> (8 * i)) & 0xff);
  auto* out = reinterpret_cast<unsigned char*>(file.data());
  if (RAND_bytes(out + 16, 16) != 1 || RAND_bytes(out + 40, 12) != 1) throw std::runtime_error("no random bytes");
  unsigned char key[32];
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), out + 16, 16, static_cast<int>(iterations),
                        EVP_sha256(), 32, key) != 1)
    throw std::runtime_error("PBKDF2 failed");
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int len = 0;
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key, out + 40) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &len, out, 52) != 1 ||
      EVP_EncryptUpdate(ctx.get(), out + 52, &len, u(payload), static_cast<int>(payload.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out + 52 + len, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, 16, out + 52 + payload.size()) != 1)
    throw std::runtime_error("AES-GCM failed");
  return file;
}

}  // namespace state::testing
