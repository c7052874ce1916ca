#include "state/save/JsonTextWriter.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace state {
namespace {

// Bytes that go out as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

// The same, and every byte of 0x80 and above: for text already known to be well-formed UTF-8.
constexpr std::array<bool, 256> kPlainUtf8 = [] {
  std::array<bool, 256> plain = kPlain;
  for (int c = 0x80; c < 0x100; ++c) plain[c] = true;
  return plain;
}();

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0 with `*bad` set to the
// number of bytes to replace (the longest start of a well-formed sequence, at least one).
size_t Utf8Sequence(std::string_view s, size_t* bad) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  size_t need = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 3;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    *bad = 1;
    return 0;
  }
  size_t i = 1;
  for (; i < need && i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (i == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) break;
  }
  if (i == need) return need;
  *bad = i;
  return 0;
}

}  // namespace

void JsonTextWriter::Reserve(size_t n) { buffer_.resize(std::max(buffer_.size() * 2, size_ + n + 4096)); }

void JsonTextWriter::Start(char bracket) {
  char* w = Open(1);
  *w++ = bracket;
  Commit(w);
  ++depth_;
  first_ = true;
}

void JsonTextWriter::End(char bracket) {
  const bool empty = first_;
  --depth_;
  char* w = Room(1);
  // Indented objects close on a line of their own; arrays stay on one line.
  if (pretty_ && !empty && bracket == '}') {
    *w++ = '\n';
    w = Indent(w);
  }
  *w++ = bracket;
  Commit(w);
  first_ = false;
}

void JsonTextWriter::Null() { Literal("null"); }

void JsonTextWriter::Bool(bool value) { Literal(value ? "true" : "false"); }

void JsonTextWriter::Double(double value) {
  // At most a sign, "0.", five zeros and 17 digits, or 21 digits and ".0", or an exponent form.
  char* w = Open(sizeof(DoubleText::text) + 1);
  // The same values come back often (rates, weights): their texts are remembered.
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  DoubleText& memo = doubles_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kDoubleTextsBits)];
  if (memo.size > 0 && memo.bits == bits) {
    std::memcpy(w, memo.text, sizeof memo.text);
    return Commit(w + memo.size);
  }
  char* end = PutDouble(w, value);
  memo.bits = bits;
  memo.size = static_cast<uint8_t>(end - w);
  std::memcpy(memo.text, w, sizeof memo.text);
  Commit(end);
}

char* JsonTextWriter::PutDouble(char* w, double value) {
  if (value == 0) {
    const std::string_view zero = std::signbit(value) ? "-0.0" : "0.0";
    std::memcpy(w, zero.data(), zero.size());
    return w + zero.size();
  }
  if (value < 0) {
    *w++ = '-';
    value = -value;
  }
  // The shortest digits that read back, as "d.ddde±x"; then the digits are placed as a plain
  // decimal where that is short enough.
  char sci[40];
  const char* end = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific).ptr;
  char digits[24];
  int length = 0;
  const char* p = sci;
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') digits[length++] = *p;
  if (p < end && *++p == '+') ++p;
  int exponent = 0;
  std::from_chars(p, end, exponent);
  auto put = [&w](const char* from, int n) {
    std::memcpy(w, from, static_cast<size_t>(n));
    w += n;
  };

  const int point = exponent + 1;  // digits before the decimal point
  if (point >= length && point <= 21) {
    put(digits, length);
    std::memset(w, '0', static_cast<size_t>(point - length));
    w += point - length;
    put(".0", 2);
  } else if (point > 0 && point <= 21) {
    put(digits, point);
    *w++ = '.';
    put(digits + point, length - point);
  } else if (point > -6 && point <= 0) {
    put("0.", 2);
    std::memset(w, '0', static_cast<size_t>(-point));
    w += -point;
    put(digits, length);
  } else {
    *w++ = digits[0];
    if (length > 1) {
      *w++ = '.';
      put(digits + 1, length - 1);
    }
    *w++ = 'e';
    w = std::to_chars(w, w + 8, point - 1).ptr;
  }
  return w;
}

char* JsonTextWriter::PutString(char* w, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  *w++ = '"';
  size_t i = 0;
  // Byte by byte UTF-8 checks are the slow part of Chinese text: once a text shows a byte of
  // 0x80 or above, the rest of it is checked in one go, and when it is well-formed only the
  // quote, the backslash and the control characters stop a run.
  const std::array<bool, 256>* plain = &kPlain;
  while (i < text.size()) {
    size_t run = i;
    while (run < text.size() && (*plain)[static_cast<unsigned char>(text[run])]) ++run;
    std::memcpy(w, text.data() + i, run - i);
    w += run - i;
    i = run;
    if (i == text.size()) break;
    const char c = text[i];
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 && plain == &kPlain && simdjson::validate_utf8(text.data() + i, text.size() - i)) {
      plain = &kPlainUtf8;
      continue;
    }
    if (u < 0x80) {
      *w++ = '\\';
      switch (c) {
        case '"': *w++ = '"'; break;
        case '\\': *w++ = '\\'; break;
        case '\b': *w++ = 'b'; break;
        case '\f': *w++ = 'f'; break;
        case '\n': *w++ = 'n'; break;
        case '\r': *w++ = 'r'; break;
        case '\t': *w++ = 't'; break;
        default:
          std::memcpy(w, "u00", 3);
          w[3] = kHex[u >> 4];
          w[4] = kHex[u & 0xF];
          w += 5;
      }
      ++i;
      continue;
    }
    size_t bad = 0;
    if (size_t n = Utf8Sequence(text.substr(i), &bad); n > 0) {
      std::memcpy(w, text.data() + i, n);
      w += n;
      i += n;
    } else {
      std::memcpy(w, "\xEF\xBF\xBD", 3);  // U+FFFD
      w += 3;
      i += bad;
    }
  }
  *w++ = '"';
  return w;
}

}  // namespace state
