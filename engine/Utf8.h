#pragma once
// UTF-8 helpers. Invalid bytes decode as U+FFFD, one byte at a time, so nothing loops forever.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes the code point at `pos` and advances `pos` past it.
char32_t Next(std::string_view s, size_t& pos);
void Append(std::string& out, char32_t cp);
size_t Length(std::string_view s);  // in code points
// Removes the last code point (for backspace).
void PopBack(std::string& s);

}  // namespace engine::utf8
