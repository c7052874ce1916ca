#include "config/TableCipher.h"

#include "core/Crypto.h"

namespace cfg {

TableCipher TableCipher::FromSettings(const core::CryptoSettings& settings) {
  TableCipher cipher;
  cipher.base64Decode = [](std::string_view text) { return core::crypto::Base64Decode(text); };
  cipher.desDecrypt = [key = settings.dataPassword, iv = settings.dataIv](std::string_view bytes) {
    return core::crypto::DesCbcDecrypt(bytes, key, iv);
  };
  return cipher;
}

TableCipher TableCipher::Current() {
  TableCipher cipher;
  cipher.base64Decode = [](std::string_view text) { return core::crypto::Base64Decode(text); };
  cipher.desDecrypt = [](std::string_view bytes) {
    const core::CryptoSettings& settings = core::CryptoSettings::Current();
    return core::crypto::DesCbcDecrypt(bytes, settings.dataPassword, settings.dataIv);
  };
  return cipher;
}

}  // namespace cfg
