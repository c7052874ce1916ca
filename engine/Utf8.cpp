/*
 * Converts between UTF-8 bytes and code points; Length counts by calling Next until the string is
 * used up, so an undecodable byte counts as one.
 */
#include "engine/Utf8.h"

namespace engine::utf8 {

// Needs `pos` < s.size(), as the lead byte is read unchecked. E2 82 AC has a three-byte lead: 2,
// then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 0x20AC.
char32_t Next(std::string_view s, size_t& pos) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = b(pos);
  size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || pos + len > s.size()) {
    ++pos;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t i = 1; i < len; ++i) {
    unsigned char cc = b(pos + i);
    if ((cc >> 6) != 2) {
      // Skips only the lead byte, so a valid character that starts at the unexpected byte is still
      // decoded.
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  pos += len;
  return cp;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

size_t Length(std::string_view s) {
  size_t n = 0;
  for (size_t pos = 0; pos < s.size(); ++n) Next(s, pos);
  return n;
}

void PopBack(std::string& s) {
  if (s.empty()) return;
  // Steps back over continuation bytes to the lead byte, removing four bytes at most.
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) >> 6) == 2 && s.size() - i < 4) --i;
  s.resize(i);
}

}  // namespace engine::utf8
