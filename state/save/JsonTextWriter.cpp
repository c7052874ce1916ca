#include "state/save/JsonTextWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>

namespace state {
namespace {

// Bytes that go out as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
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

void JsonTextWriter::Reserve(size_t n) {
  const size_t capacity = std::max(capacity_ * 2, size_ + n + 4096);
  char* grown = static_cast<char*>(std::realloc(data_, capacity));
  if (!grown) throw std::bad_alloc();
  data_ = grown;
  capacity_ = capacity;
}

void JsonTextWriter::Indent() { std::memset(Grow(levels_.size() * 2), ' ', levels_.size() * 2); }

void JsonTextWriter::Prefix() {
  if (levels_.empty()) return;
  Level& top = levels_.back();
  if (top.inArray) {
    if (top.count > 0) Put(pretty_ ? ", " : ",");
  } else if (top.count % 2 == 0) {  // a member's name
    if (top.count > 0) Put(',');
    if (pretty_) {
      Put('\n');
      Indent();
    }
  } else {  // a member's value
    Put(pretty_ ? ": " : ":");
  }
  ++top.count;
}

void JsonTextWriter::StartObject() {
  Prefix();
  levels_.push_back({false, 0});
  Put('{');
}

void JsonTextWriter::EndObject() {
  const bool empty = levels_.back().count == 0;
  levels_.pop_back();
  if (pretty_ && !empty) {
    Put('\n');
    Indent();
  }
  Put('}');
}

void JsonTextWriter::StartArray() {
  Prefix();
  levels_.push_back({true, 0});
  Put('[');
}

void JsonTextWriter::EndArray() {
  levels_.pop_back();
  Put(']');
}

void JsonTextWriter::Null() {
  Prefix();
  Put("null");
}

void JsonTextWriter::Bool(bool value) {
  Prefix();
  Put(value ? "true" : "false");
}

void JsonTextWriter::Int(int64_t value) {
  Prefix();
  char buf[24];
  Put({buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf)});
}

void JsonTextWriter::Uint(uint64_t value) {
  Prefix();
  char buf[24];
  Put({buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf)});
}

void JsonTextWriter::Double(double value) {
  Prefix();
  if (value == 0) {
    Put(std::signbit(value) ? "-0.0" : "0.0");
    return;
  }
  if (value < 0) {
    Put('-');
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
  const std::string_view all(digits, static_cast<size_t>(length));

  const int point = exponent + 1;  // digits before the decimal point
  if (point >= length && point <= 21) {
    Put(all);
    std::memset(Grow(static_cast<size_t>(point - length)), '0', static_cast<size_t>(point - length));
    Put(".0");
  } else if (point > 0 && point <= 21) {
    Put(all.substr(0, static_cast<size_t>(point)));
    Put('.');
    Put(all.substr(static_cast<size_t>(point)));
  } else if (point > -6 && point <= 0) {
    Put("0.");
    std::memset(Grow(static_cast<size_t>(-point)), '0', static_cast<size_t>(-point));
    Put(all);
  } else {
    Put(digits[0]);
    if (length > 1) {
      Put('.');
      Put(all.substr(1));
    }
    Put('e');
    char buf[8];
    Put({buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, point - 1).ptr - buf)});
  }
}

void JsonTextWriter::String(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  Prefix();
  Put('"');
  size_t i = 0;
  while (i < text.size()) {
    size_t run = i;
    while (run < text.size() && kPlain[static_cast<unsigned char>(text[run])]) ++run;
    Put(text.substr(i, run - i));
    i = run;
    if (i == text.size()) break;
    const char c = text[i];
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) {
      switch (c) {
        case '"': Put("\\\""); break;
        case '\\': Put("\\\\"); break;
        case '\b': Put("\\b"); break;
        case '\f': Put("\\f"); break;
        case '\n': Put("\\n"); break;
        case '\r': Put("\\r"); break;
        case '\t': Put("\\t"); break;
        default: {
          char* at = Grow(6);
          std::memcpy(at, "\\u00", 4);
          at[4] = kHex[u >> 4];
          at[5] = kHex[u & 0xF];
        }
      }
      ++i;
      continue;
    }
    size_t bad = 0;
    if (size_t n = Utf8Sequence(text.substr(i), &bad); n > 0) {
      Put(text.substr(i, n));
      i += n;
    } else {
      Put("\xEF\xBF\xBD");  // U+FFFD
      i += bad;
    }
  }
  Put('"');
}

}  // namespace state
