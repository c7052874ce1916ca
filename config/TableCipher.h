#pragma once
// The two steps that open an enciphered table file: Base64, then DES-CBC with PKCS7 under
// the data password and IV settings.
#include <optional>
#include <string>
#include <string_view>

#include "core/CryptoSettings.h"

namespace cfg {

struct TableCipher {
  // Deciphers with these settings' data password and IV.
  static TableCipher FromSettings(const core::CryptoSettings& settings);
  // Deciphers with the settings in use when a load starts (core::CryptoSettings::Current).
  static TableCipher Current();

  // The cipher a load that starts now uses: Current() takes the settings in use at this moment.
  TableCipher Resolved() const;

  // False for a default cipher: every file is then taken as plain JSON.
  bool Deciphers() const { return mode_ != Mode::Plain; }
  // The key and IV; valid after Resolved() (and for FromSettings).
  const std::string& Key() const { return key_; }
  const std::string& Iv() const { return iv_; }

  // Bytes of a Base64 text; nothing when the text is not Base64 (plain JSON is not) or when the
  // cipher takes every file as plain JSON.
  std::optional<std::string> Base64Decode(std::string_view text) const;
  // Plain text of DES ciphertext; nothing when it does not decipher or unpad.
  std::optional<std::string> DesDecrypt(std::string_view bytes) const;

  // The same two steps in memory the caller keeps, giving the count of bytes written: Base64
  // into `out`, which has room for text.size() / 4 * 3 bytes (nothing where Base64Decode gives
  // nothing), then DES over the `size` bytes at `bytes`, in place (nothing when they do not
  // decipher or unpad). Neither allocates.
  std::optional<std::size_t> Base64DecodeTo(std::string_view text, char* out) const;
  std::optional<std::size_t> DesDecryptInPlace(char* bytes, std::size_t size) const;

 private:
  enum class Mode { Plain, Fixed, Current };
  Mode mode_ = Mode::Plain;
  std::string key_;
  std::string iv_;
};

}  // namespace cfg
