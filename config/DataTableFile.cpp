#include "config/DataTableFile.h"

#include <chrono>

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

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::string DecodeTableText(const std::string& file, std::string text, const TableCipher& cipher, LoadStats* stats) {
  if (Blank(text)) Fail(file, "the file is empty");
  auto start = std::chrono::steady_clock::now();
  std::optional<std::string> bytes = cipher.Base64Decode(text);
  if (stats != nullptr) stats->base64 += Since(start);
  if (!bytes) return text;  // plain JSON

  start = std::chrono::steady_clock::now();
  std::optional<std::string> plain = cipher.DesDecrypt(*bytes);
  if (stats != nullptr) stats->des += Since(start);
  if (!plain) Fail(file, "the file is Base64 text that does not decipher under the data password and IV");
  if (Blank(*plain)) Fail(file, "the file deciphers to an empty text");
  return std::move(*plain);
}

}  // namespace cfg
