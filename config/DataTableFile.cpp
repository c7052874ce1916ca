#include "config/DataTableFile.h"

#include <cctype>
#include <chrono>

#include <fmt/format.h>

#include "config/LoadError.h"

namespace cfg {

namespace {

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

[[noreturn]] void Fail(const std::string& file, std::string message) {
  LoadError error;
  error.file = file;
  error.message = std::move(message);
  throw TableLoadError(std::move(error));
}

bool BlankFile(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

std::string Base64Problem(std::string_view text) {
  size_t symbols = 0;
  size_t padAt = std::string_view::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    const bool symbol = std::isalnum(c) || c == '+' || c == '/';
    if (c == '=') {
      if (padAt == std::string_view::npos) padAt = i;
    } else if (!symbol) {
      return c >= 0x20 && c < 0x7f ? fmt::format("byte {} ('{}') is no Base64 symbol", i, static_cast<char>(c))
                                   : fmt::format("byte {} (0x{:02X}) is no Base64 symbol", i, c);
    } else if (padAt != std::string_view::npos) {
      return fmt::format("padding '=' at byte {} is inside the text", padAt);
    }
    ++symbols;
  }
  if (symbols % 4 != 0) return fmt::format("its {} symbols are no multiple of four", symbols);
  return {};
}

void DecodeTableText(const std::string& file, std::string_view text, const TableCipher& cipher, std::string& json,
                     LoadStats* stats, bool* plain) {
  if (BlankFile(text)) Fail(file, "the file is empty");
  auto start = std::chrono::steady_clock::now();
  json.reserve(text.size() / 4 * 3 + kJsonPadding);
  const bool base64 = cipher.Base64DecodeInto(text, json);
  if (stats != nullptr) stats->base64 += Since(start);
  if (plain != nullptr) *plain = !base64;
  if (!base64) {  // plain JSON
    json.reserve(text.size() + kJsonPadding);
    json.assign(text);
    return;
  }

  start = std::chrono::steady_clock::now();
  const bool deciphered = cipher.DesDecryptInPlace(json);
  if (stats != nullptr) stats->des += Since(start);
  if (!deciphered) Fail(file, "the file is Base64 text that does not decipher under the data password and IV");
  if (BlankFile(json)) Fail(file, "the file deciphers to an empty text");
}

}  // namespace cfg
