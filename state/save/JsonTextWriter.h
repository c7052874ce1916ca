#pragma once
// Writes JSON text for the save codec, compact or indented, in the layout earlier builds wrote:
// indented objects put one member per line (two spaces a level), arrays stay on one line
// ("[1, 2]", with records inside them indented as usual).
//
// Numbers: integers exactly; doubles as the shortest text that reads back to the same double,
// always with a fraction or an exponent ("1.0", "0.001", "1.5e-7", "1e30", "-0.0"). Texts are
// UTF-8; bytes that are not valid UTF-8 become U+FFFD, so the output always reads back.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace state {

class JsonTextWriter {
 public:
  // `reserve`: the room to start with (a save passes the last save's size), so the text is
  // written straight into one buffer that never moves.
  explicit JsonTextWriter(bool pretty = false, size_t reserve = 0) : pretty_(pretty) {
    if (reserve > 0) buffer_.resize(reserve);
  }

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

  std::string_view Text() const { return {buffer_.data(), size_}; }
  // The text, handed over without a copy; the writer is empty afterwards.
  std::string Take() {
    buffer_.resize(size_);
    size_ = 0;
    return std::move(buffer_);
  }

  JsonTextWriter(const JsonTextWriter&) = delete;
  JsonTextWriter& operator=(const JsonTextWriter&) = delete;

 private:
  struct Level {
    bool inArray;
    int count;
  };
  // Each token reserves its room once: Open makes room for the separator before the token and
  // `n` more bytes, writes the separator and gives where the token goes; Commit ends the token
  // where the writing stopped.
  char* Open(size_t n) {
    const size_t room = n + 2 + 2 * levels_.size();
    if (buffer_.size() - size_ < room) [[unlikely]]
      Reserve(room);
    return Separate(buffer_.data() + size_);
  }
  void Commit(char* end) { size_ = static_cast<size_t>(end - buffer_.data()); }
  char* Separate(char* w);
  char* Indent(char* w) const;
  void Reserve(size_t n);
  void Literal(std::string_view text) {
    char* w = Open(text.size());
    std::memcpy(w, text.data(), text.size());
    Commit(w + text.size());
  }

  bool pretty_;
  std::vector<Level> levels_;
  // The text is buffer_'s first size_ bytes; the rest is room.
  std::string buffer_;
  size_t size_ = 0;
};

}  // namespace state
