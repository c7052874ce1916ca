#pragma once
// The one written form of the game's JSON content files (layouts, styles, art descriptions):
// two-space indents, keys in their written order, UTF-8 text as it is, and every object or
// array on one line when that line fits in kLineWidth columns (code points), except a node's "children",
// which always take a line per child. Formatting a formatted file changes nothing.
#include <optional>
#include <string>
#include <string_view>

namespace layoutfmt {

inline constexpr int kLineWidth = 110;

// The canonical text of the JSON; nothing (and `error`) when it is not valid JSON.
std::optional<std::string> Format(std::string_view json, std::string* error = nullptr);

}  // namespace layoutfmt
