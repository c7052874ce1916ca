#pragma once
// Writes JSON text for the save codec, compact or indented, in the layout earlier builds wrote:
// indented objects put one member per line (two spaces a level), arrays stay on one line
// ("[1, 2]", with records inside them indented as usual).
//
// Numbers: integers exactly; doubles as the shortest text that reads back to the same double,
// always with a fraction or an exponent ("1.0", "0.001", "1.5e-7", "1e30", "-0.0"). Texts are
// UTF-8; bytes that are not valid UTF-8 become U+FFFD, so the output always reads back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace state {

class JsonTextWriter {
 public:
  explicit JsonTextWriter(bool pretty = false) : pretty_(pretty) {}

  void StartObject();
  void EndObject();
  void StartArray();
  void EndArray();
  void Key(std::string_view name) { String(name); }
  void Null();
  void Bool(bool value);
  void Int(int64_t value);
  void Uint(uint64_t value);
  // Finite values only; the caller spells NaN and the infinities.
  void Double(double value);
  void String(std::string_view text);

  std::string_view Text() const { return {data_, size_}; }
  std::string Take() const { return std::string(data_, size_); }

  JsonTextWriter(const JsonTextWriter&) = delete;
  JsonTextWriter& operator=(const JsonTextWriter&) = delete;
  ~JsonTextWriter() { std::free(data_); }

 private:
  struct Level {
    bool inArray;
    int count;
  };
  void Prefix();
  void Indent();
  // Room for `n` more bytes at the end of the text.
  char* Grow(size_t n) {
    if (capacity_ - size_ < n) [[unlikely]]
      Reserve(n);
    char* at = data_ + size_;
    size_ += n;
    return at;
  }
  void Reserve(size_t n);
  void Put(char c) { *Grow(1) = c; }
  void Put(std::string_view text) {
    if (!text.empty()) std::memcpy(Grow(text.size()), text.data(), text.size());
  }

  bool pretty_;
  std::vector<Level> levels_;
  // The text grows by realloc, which can extend a large block in place.
  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace state
