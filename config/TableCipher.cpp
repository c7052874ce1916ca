/*
 * Opens enciphered table text in two steps, Base64 and then DES-CBC, each giving a new string or
 * writing to memory the caller keeps. The mode decides where the key and IV come from: a Fixed
 * cipher carries its own copy, while a Current one looks them up at each use, so Resolved() pins
 * them for a whole load.
 */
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
  // Resolved() returns a Fixed cipher, so this calls itself once at most; Base64 needs no key and
  // skips the step.
  if (mode_ == Mode::Current) return Resolved().DesDecrypt(bytes);
  return core::crypto::DesCbcDecrypt(bytes, key_, iv_);
}

std::optional<std::size_t> TableCipher::Base64DecodeTo(std::string_view text, char* out) const {
  if (!Deciphers()) return std::nullopt;
  return core::crypto::Base64DecodeTo(text, out);
}

std::optional<std::size_t> TableCipher::DesDecryptInPlace(char* bytes, std::size_t size) const {
  if (mode_ == Mode::Current) return Resolved().DesDecryptInPlace(bytes, size);
  // One piece that is the whole text; OpenSSL deciphers over its own input.
  return core::crypto::DesCbcDecryptPiece(std::string_view(bytes, size), key_, iv_, true, bytes);
}

}  // namespace cfg
