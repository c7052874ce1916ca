#pragma once
// The keys the game reads its enciphered files with. They are settings, shipped in
// content/settings/crypto.json and read at start-up; nothing in the code holds a key.
//
// Settings text (JSON object, every member required):
//   "dataPassword": 8-byte text, the DES key of the data tables and the version manifest
//   "dataIv":       8-byte text, the DES initialisation vector
//   "saveKey":      64 hex digits, the AES-256 key of the save file
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct CryptoSettings {
  std::string dataPassword;  // 8 bytes
  std::string dataIv;        // 8 bytes
  std::string saveKey;       // 32 raw bytes

  // Reads a settings text; on any fault returns nothing and, when `error` is given, says why.
  static std::optional<CryptoSettings> Parse(std::string_view json, std::string* error = nullptr);
  // Reads and parses a settings file (tools; the game reads it through the engine's storage).
  // The error names the file.
  static std::optional<CryptoSettings> LoadFile(const std::string& path, std::string* error = nullptr);

  // The settings in use, set once at start-up. Until then Current() is empty (every key blank),
  // and everything that deciphers with it fails safely.
  static const CryptoSettings& Current();
  static void SetCurrent(CryptoSettings settings);
  static bool HasCurrent();
  static void ClearCurrent();

  bool operator==(const CryptoSettings&) const = default;
};

}  // namespace core
