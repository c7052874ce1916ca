#pragma once
// Ciphers and digests through OpenSSL 3.
//
// DES lives in OpenSSL's "legacy" provider. Everything here runs in a private OpenSSL library
// context that loads the "legacy" and "default" providers explicitly, so the process-wide default
// context is left as it is.
//
// Byte strings are carried in std::string (binary-safe).
#include "core/CryptoSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace core::crypto {

// True when both providers loaded and DES-CBC, AES-256-GCM and MD5 are available.
bool Available();

// Base64, standard alphabet with '=' padding. Decoding is strict: only alphabet characters, a length
// that is a multiple of 4, padding only at the end, and zero unused bits; ASCII white space (space,
// tab, CR, LF) is skipped. Anything else, plain JSON included, gives nothing. Text without white
// space is decoded in one pass; only text that has some is cleaned and decoded again.
std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);
// The same into `out`, whose allocation is reused (reserve room beforehand and none is made);
// false, with `out` unspecified, where Base64Decode gives nothing.
bool Base64DecodeInto(std::string_view text, std::string& out);
// The same into `out`, which has room for text.size() / 4 * 3 bytes: the count written, or
// nothing (with the room's bytes unspecified) where Base64Decode gives nothing.
std::optional<size_t> Base64DecodeTo(std::string_view text, char* out);

// Single DES in CBC mode with PKCS7 padding. key and iv must be 8 bytes each. Decryption fails on a
// length that is not a multiple of 8 or on bad padding.
std::optional<std::string> DesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::optional<std::string> DesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

// One piece of a DES-CBC ciphertext, so that the pieces of one file can be deciphered at the same
// time: `cipher` is a whole number of blocks and `iv` is the cipher block just before the piece
// (the IV itself for the first piece). Only the last piece carries the PKCS7 padding, which is
// checked and left out. Writes cipher.size() bytes to `out` and gives how many of them are text;
// nothing on a bad length, key or padding. The pieces put together give what DesCbcDecrypt gives
// for the whole.
std::optional<size_t> DesCbcDecryptPiece(std::string_view cipher, std::string_view key, std::string_view iv, bool last,
                                         char* out);

// The data-file format: Base64 text of DES-CBC-PKCS7 ciphertext of UTF-8 text, under the settings'
// data password (key) and IV.
std::optional<std::string> EncryptDesBase64(std::string_view text, const CryptoSettings& settings);
// Nothing when the text is not Base64, does not decipher and unpad, or is not UTF-8 afterwards.
std::optional<std::string> TryDecryptDesBase64(std::string_view text, const CryptoSettings& settings);
// As TryDecryptDesBase64, but gives the text itself, unchanged, on any failure (so plain JSON
// passes through).
std::string DecryptDesBase64(std::string_view text, const CryptoSettings& settings);

// MD5 of the bytes in upper-case hex without separators (32 characters).
std::string Md5Hex(std::string_view bytes);

// AES-256-GCM with a fresh random 12-byte nonce. The sealed form is nonce | ciphertext | 16-byte tag.
// `key` must be 32 bytes. `aad` is authenticated but not stored. Decryption gives nothing when the
// key is wrong or anything in the sealed text (or the aad) was changed.
std::optional<std::string> AesGcmEncrypt(std::string_view plain, std::string_view key, std::string_view aad = {});
std::optional<std::string> AesGcmDecrypt(std::string_view sealed, std::string_view key, std::string_view aad = {});

bool IsValidUtf8(std::string_view text);

}  // namespace core::crypto
