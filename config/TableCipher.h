#pragma once
// The two steps that open an enciphered table file: Base64, then DES-CBC with PKCS7 under
// the data password and IV settings.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/CryptoSettings.h"

namespace cfg {

struct TableCipher {
  // Bytes of a Base64 text; nothing when the text is not Base64 (plain JSON is not).
  std::function<std::optional<std::string>(std::string_view text)> base64Decode;
  // Plain text of DES ciphertext; nothing when it does not decipher or unpad.
  std::function<std::optional<std::string>(std::string_view bytes)> desDecrypt;

  // Deciphers with these settings' data password and IV.
  static TableCipher FromSettings(const core::CryptoSettings& settings);
  // Deciphers with the settings in use at the time of each call (core::CryptoSettings::Current).
  static TableCipher Current();
};

}  // namespace cfg
