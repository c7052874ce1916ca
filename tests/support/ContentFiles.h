#pragma once
// Reading the files a test checks: whole files as text and the crypto settings of a content
// folder.
#include <filesystem>
#include <string>

#include "core/CryptoSettings.h"
#include "engine/FileRead.h"

namespace testsupport {

// The whole file; empty when it cannot be read, so the test fails on what it expected to see.
inline std::string ReadText(const std::filesystem::path& path) { return engine::ReadWholeFile(path).value_or(""); }

// The repository's content folder.
inline std::filesystem::path ShippedContent() { return std::filesystem::path(RUINCITY_SOURCE_DIR) / "content"; }

// The settings of a crypto settings file; throws std::bad_optional_access when it is missing
// or damaged.
inline core::CryptoSettings CryptoSettingsFile(const std::filesystem::path& file) {
  return core::CryptoSettings::Parse(ReadText(file)).value();
}

// The settings a content folder ships in settings/crypto.json.
inline core::CryptoSettings ContentCryptoSettings(const std::filesystem::path& content = ShippedContent()) {
  return CryptoSettingsFile(content / "settings" / "crypto.json");
}

}  // namespace testsupport
