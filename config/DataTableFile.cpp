/*
 * Turns the raw text of one table file into JSON inside a buffer that the caller reuses.
 * DecodeTableText first tries Base64; if that works it deciphers the bytes in place, otherwise it
 * copies the text as plain JSON. Both ways end by zeroing the padding behind the text, and
 * failures are thrown with the file's name. Base64Problem is a separate scan that puts into words
 * why a text is not Base64.
 */
#include "config/DataTableFile.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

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

// At least `size` bytes of room; what it held need not stay. It grows at least twofold, as a
// string's room does, so that a load makes few rooms and the allocator hands back memory it
// already mapped.
void MakeRoom(engine::FileBytes& room, std::size_t size) {
  // With 1000 bytes of room, a need of 1100 makes 2000, while a need of 5000 makes exactly 5000.
  if (room.size() < size) room = engine::FileBytes::Uninitialised(std::max(size, room.size() * 2));
}

bool BlankFile(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

std::string Base64Problem(std::string_view text) {
  size_t symbols = 0;
  size_t padAt = std::string_view::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // White space is no symbol, but i still counts it, so the reported positions are byte offsets
    // in the text.
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    const bool symbol = std::isalnum(c) || c == '+' || c == '/';
    if (c == '=') {
      if (padAt == std::string_view::npos) padAt = i;
    } else if (!symbol) {
      return c >= 0x20 && c < 0x7f ? fmt::format("byte {} ('{}') is no Base64 symbol", i, static_cast<char>(c))
                                   : fmt::format("byte {} (0x{:02X}) is no Base64 symbol", i, c);
    } else if (padAt != std::string_view::npos) {
      // Reached when a symbol follows padding: for "QQ=A" the message names byte 2, the '='.
      return fmt::format("padding '=' at byte {} is inside the text", padAt);
    }
    // Padding counts too, so "QQ==" has four symbols and passes the test below.
    ++symbols;
  }
  if (symbols % 4 != 0) return fmt::format("its {} symbols are no multiple of four", symbols);
  return {};
}

std::string_view DecodeTableText(const std::string& file, std::string_view text, const TableCipher& cipher,
                                 engine::FileBytes& room, LoadStats* stats, bool* plain) {
  if (BlankFile(text)) Fail(file, "the file is empty");
  // A text of 4000 characters gets 3000 bytes plus the 64 of padding.
  MakeRoom(room, text.size() / 4 * 3 + kJsonPadding);  // what the Base64 decodes to
  auto start = std::chrono::steady_clock::now();
  const std::optional<std::size_t> decoded = cipher.Base64DecodeTo(text, room.data());
  if (stats != nullptr) stats->base64 += Since(start);
  if (plain != nullptr) *plain = !decoded;
  // Captures room by reference because MakeRoom may still replace the buffer before this runs.
  auto padded = [&room](std::size_t size) {
    std::memset(room.data() + size, 0, kJsonPadding);
    return std::string_view(room.data(), size);
  };
  if (!decoded) {  // plain JSON
    // Plain text needs its full length, more than the three quarters reserved above. Growing may
    // drop the old buffer, so text must not be a view of room.
    MakeRoom(room, text.size() + kJsonPadding);
    std::memcpy(room.data(), text.data(), text.size());
    return padded(text.size());
  }

  start = std::chrono::steady_clock::now();
  const std::optional<std::size_t> size = cipher.DesDecryptInPlace(room.data(), *decoded);
  if (stats != nullptr) stats->des += Since(start);
  if (!size) Fail(file, "the file is Base64 text that does not decipher under the data password and IV");
  const std::string_view json = padded(*size);
  if (BlankFile(json)) Fail(file, "the file deciphers to an empty text");
  return json;
}

}  // namespace cfg
