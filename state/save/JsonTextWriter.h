#pragma once
// Writes JSON text for the save codec, compact or indented, in the layout earlier builds wrote:
// indented objects put one member per line (two spaces a level), arrays stay on one line
// ("[1, 2]", with records inside them indented as usual).
//
// Numbers: integers exactly; doubles as the shortest text that reads back to the same double,
// always with a fraction or an exponent ("1.0", "0.001", "1.5e-7", "1e30", "-0.0"). Texts are
// UTF-8; bytes that are not valid UTF-8 become U+FFFD, so the output always reads back.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace state {

class JsonTextWriter {
 public:
  // `reserve`: the room to start with (a save passes the last save's size), so the text is
  // written straight into one buffer that never moves.
  explicit JsonTextWriter(bool pretty = false, size_t reserve = 0) : JsonTextWriter(pretty, {}, 0, reserve) {}
  // Writes into `buffer` after its first `prefix` bytes, which are kept (room for a header that
  // goes before the text); the buffer's memory is reused, so a writer that gets the last one's
  // buffer back neither allocates nor touches fresh pages.
  JsonTextWriter(bool pretty, std::string buffer, size_t prefix, size_t reserve)
      : pretty_(pretty), buffer_(std::move(buffer)), size_(prefix), prefix_(prefix) {
    buffer_.resize(std::max(buffer_.capacity(), prefix + reserve));
  }

  void StartObject() { Start('{'); }
  void EndObject() { End('}'); }
  void StartArray() { Start('['); }
  void EndArray() { End(']'); }
  // A member name that needs no escaping: ASCII letters, digits, '_' and '$' only (a record's
  // field name); it goes out as it is.
  // Inlined, so a name of known length is copied in a few moves.
  [[gnu::always_inline]] void PlainKey(std::string_view name) {
    char* w = MemberStart(name.size() + 2);
    *w++ = '"';
    std::memcpy(w, name.data(), name.size());
    w += name.size();
    *w++ = '"';
    Commit(EndKey(w));
  }
  // Text that is already JSON, put in as it is (no separator).
  void Raw(std::string_view text) {
    char* w = Room(text.size());
    std::memcpy(w, text.data(), text.size());
    Commit(w + text.size());
  }
  void Null();
  void Bool(bool value);
  void Int(int64_t value) {
    char* w = Open(20);
    if (value < 0) {
      *w++ = '-';
      return Commit(PutDigits(w, 0 - static_cast<uint64_t>(value)));
    }
    Commit(PutDigits(w, static_cast<uint64_t>(value)));
  }
  void Uint(uint64_t value) { Commit(PutDigits(Open(20), value)); }
  // Finite values only; the caller spells NaN and the infinities.
  void Double(double value);
  void String(std::string_view text) {
    // Room for the worst case, every byte written as \u00XX; what is not used is given back.
    char* w = Open(text.size() * 6 + 2);
    Commit(PutString(w, text));
  }

  // The text written (after the prefix).
  std::string_view Text() const { return {buffer_.data() + prefix_, size_ - prefix_}; }
  // The prefix and the text, handed over without a copy; the writer is empty afterwards.
  std::string Take() {
    buffer_.resize(size_);
    size_ = prefix_ = 0;
    return std::move(buffer_);
  }

  JsonTextWriter(const JsonTextWriter&) = delete;
  JsonTextWriter& operator=(const JsonTextWriter&) = delete;

 private:
  // Each token reserves its room once: Open makes room for the separator before a value and
  // `n` more bytes, writes the separator and gives where the value goes; MemberStart does the
  // same before a member's name; Commit ends the token where the writing stopped.
  [[gnu::always_inline]] char* Room(size_t n) {
    const size_t room = n + 4 + 2 * depth_;
    if (buffer_.size() - size_ < room) [[unlikely]]
      Reserve(room);
    return buffer_.data() + size_;
  }
  [[gnu::always_inline]] char* Open(size_t n) {
    char* w = Room(n);
    if (afterKey_) {
      afterKey_ = false;
      return w;
    }
    if (!first_) {
      *w++ = ',';
      if (pretty_) *w++ = ' ';
    }
    first_ = false;
    return w;
  }
  [[gnu::always_inline]] char* MemberStart(size_t n) {
    char* w = Room(n);
    if (!first_) *w++ = ',';
    first_ = false;
    if (pretty_) {
      *w++ = '\n';
      w = Indent(w);
    }
    return w;
  }
  [[gnu::always_inline]] char* EndKey(char* w) {
    *w++ = ':';
    if (pretty_) *w++ = ' ';
    afterKey_ = true;
    return w;
  }
  void Commit(char* end) { size_ = static_cast<size_t>(end - buffer_.data()); }
  // The decimal digits of `v` at `w` (room for 20), two at a time from the end.
  static char* PutDigits(char* w, uint64_t v) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    if (v < 10) {
      *w = static_cast<char>('0' + v);
      return w + 1;
    }
    if (v < 100) {
      std::memcpy(w, kPairs + 2 * v, 2);
      return w + 2;
    }
    char* end = w + DigitCount(v);
    char* p = end;
    while (v >= 100) {
      p -= 2;
      std::memcpy(p, kPairs + 2 * (v % 100), 2);
      v /= 100;
    }
    if (v >= 10) {
      p -= 2;
      std::memcpy(p, kPairs + 2 * v, 2);
    } else {
      *--p = static_cast<char>('0' + v);
    }
    return end;
  }
  // The number of digits of `v` (above 0).
  static int DigitCount(uint64_t v) {
    static constexpr uint64_t kPowers[] = {1ull,
                                           10ull,
                                           100ull,
                                           1000ull,
                                           10000ull,
                                           100000ull,
                                           1000000ull,
                                           10000000ull,
                                           100000000ull,
                                           1000000000ull,
                                           10000000000ull,
                                           100000000000ull,
                                           1000000000000ull,
                                           10000000000000ull,
                                           100000000000000ull,
                                           1000000000000000ull,
                                           10000000000000000ull,
                                           100000000000000000ull,
                                           1000000000000000000ull,
                                           10000000000000000000ull};
    const int t = ((64 - __builtin_clzll(v | 1)) * 1233) >> 12;  // about the bit length times log10(2)
    return t - (v < kPowers[t]) + 1;
  }
  char* Indent(char* w) const {
    std::memset(w, ' ', 2 * depth_);
    return w + 2 * depth_;
  }
  void Reserve(size_t n);
  void Start(char bracket);
  void End(char bracket);
  // The shortest text of a finite double at `w` (room for 32).
  static char* PutDouble(char* w, double value);
  // Writes the quoted, escaped text; `w` has room for 6 bytes a byte and the quotes.
  static char* PutString(char* w, std::string_view text);
  void Literal(std::string_view text) {
    char* w = Open(text.size());
    std::memcpy(w, text.data(), text.size());
    Commit(w + text.size());
  }

  bool pretty_;
  size_t depth_ = 0;       // open arrays and objects
  bool first_ = true;      // nothing written yet in the innermost one
  bool afterKey_ = false;  // a member's name was written, its value comes next
  // The prefix and the text are buffer_'s first size_ bytes; the rest is room.
  std::string buffer_;
  size_t size_ = 0;
  size_t prefix_ = 0;
  // Texts of the doubles written last, by their bits (a direct-mapped table).
  struct DoubleText {
    uint64_t bits = 0;
    uint8_t size = 0;  // 0: empty
    char text[31];
  };
  static constexpr int kDoubleTextsBits = 5;
  DoubleText doubles_[1 << kDoubleTextsBits] = {};
};

}  // namespace state
