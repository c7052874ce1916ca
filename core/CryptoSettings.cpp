/*
 * Parses the JSON crypto settings, checks the key sizes and holds the one set in use for the whole
 * process. Parse builds a complete value or returns nothing, and LoadFile wraps it with file
 * reading. Neither puts its result in use: that takes a separate SetCurrent call, which fills the
 * static holder that Current and HasCurrent read and ClearCurrent blanks.
 */
#include "core/CryptoSettings.h"
#include "core/InstanceRegistry.h"

#include "engine/FileRead.h"

#include <nlohmann/json.hpp>

namespace core {
namespace {

struct Holder {
  CryptoSettings settings;
  bool set = false;
};

Holder& holder() {
  static Holder h;
  return h;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two digits per byte, high half first, in either case: "1f" gives 1 * 16 + 15 = 31. An
// empty text passes as zero bytes, so the caller has to check the length.
std::optional<std::string> fromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = hexValue(hex[i]), lo = hexValue(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return out;
}

bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool readText(const nlohmann::json& doc, const char* key, std::string& out, std::string* error) {
  auto it = doc.find(key);
  if (it == doc.end()) return fail(error, std::string("missing \"") + key + "\"");
  if (!it->is_string()) return fail(error, std::string("\"") + key + "\" is not a text");
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::optional<CryptoSettings> CryptoSettings::Parse(std::string_view json, std::string* error) {
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded()) {
    fail(error, "the crypto settings are not valid JSON");
    return std::nullopt;
  }
  if (!doc.is_object()) {
    fail(error, "the crypto settings are not a JSON object");
    return std::nullopt;
  }
  CryptoSettings s;
  std::string saveKeyHex;
  // The || stops at the first member that fails, so the error describes that one alone.
  if (!readText(doc, "dataPassword", s.dataPassword, error) || !readText(doc, "dataIv", s.dataIv, error) ||
      !readText(doc, "saveKey", saveKeyHex, error))
    return std::nullopt;
  // size() counts bytes, not characters: seven ASCII letters and one "é" in UTF-8 make 9 and are
  // refused.
  if (s.dataPassword.size() != 8) {
    fail(error, "\"dataPassword\" must be 8 bytes, it has " + std::to_string(s.dataPassword.size()));
    return std::nullopt;
  }
  if (s.dataIv.size() != 8) {
    fail(error, "\"dataIv\" must be 8 bytes, it has " + std::to_string(s.dataIv.size()));
    return std::nullopt;
  }
  auto key = fromHex(saveKeyHex);
  if (!key || key->size() != 32) {
    fail(error, "\"saveKey\" must be 64 hex digits (32 bytes)");
    return std::nullopt;
  }
  s.saveKey = std::move(*key);
  return s;
}

// Hands out the holder's own object, so a kept reference shows the new values after SetCurrent or
// ClearCurrent.
const CryptoSettings& CryptoSettings::Current() { return holder().settings; }

void CryptoSettings::SetCurrent(CryptoSettings settings) {
  InstanceRegistry::Add("CryptoSettings", &CryptoSettings::ClearCurrent);
  holder().settings = std::move(settings);
  holder().set = true;
}

bool CryptoSettings::HasCurrent() { return holder().set; }

void CryptoSettings::ClearCurrent() {
  holder().settings = {};
  holder().set = false;
}

std::optional<CryptoSettings> CryptoSettings::LoadFile(const std::string& path, std::string* error) {
  auto text = engine::ReadWholeFile(path);
  if (!text) {
    if (error) *error = path + ": cannot read the crypto settings";
    return std::nullopt;
  }
  // Parse leaves its reason here first, so that the path can be put in front of it.
  std::string why;
  auto settings = Parse(*text, &why);
  if (!settings && error) *error = path + ": " + why;
  return settings;
}

}  // namespace core
