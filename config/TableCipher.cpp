#include "config/TableCipher.h"

#include "core/Crypto.h"

namespace cfg {

TableCipher TableCipher::FromSettings(const core::CryptoSettings& settings) {
  TableCipher cipher;
  cipher.mode_ = Mode::Fixed;
  cipher.key_ = settings.dataPassword;
  cipher.iv_ = settings.dataIv;
  return cipher;
}

TableCipher TableCipher::Current() {
  TableCipher cipher;
  cipher.mode_ = Mode::Current;
  return cipher;
}

TableCipher TableCipher::Resolved() const {
  if (mode_ != Mode::Current) return *this;
  return FromSettings(core::CryptoSettings::Current());
}

std::optional<std::string> TableCipher::Base64Decode(std::string_view text) const {
  if (!Deciphers()) return std::nullopt;
  return core::crypto::Base64Decode(text);
}

std::optional<std::string> TableCipher::DesDecrypt(std::string_view bytes) const {
  if (mode_ == Mode::Current) return Resolved().DesDecrypt(bytes);
  return core::crypto::DesCbcDecrypt(bytes, key_, iv_);
}

bool TableCipher::Base64DecodeInto(std::string_view text, std::string& out) const {
  return Deciphers() && core::crypto::Base64DecodeInto(text, out);
}

bool TableCipher::DesDecryptInPlace(std::string& bytes) const {
  if (mode_ == Mode::Current) return Resolved().DesDecryptInPlace(bytes);
  // One piece that is the whole text; OpenSSL deciphers over its own input.
  std::optional<std::size_t> n = core::crypto::DesCbcDecryptPiece(bytes, key_, iv_, true, bytes.data());
  if (!n) return false;
  bytes.resize(*n);
  return true;
}

}  // namespace cfg
