#pragma once
// The room of a table load's JSON parser: made once for the largest table rather than grown file
// by file (every growth is fresh memory touched again, and in a load with workers a fresh
// mapping each time).
#include <simdjson.h>

#include <algorithm>
#include <cstddef>

namespace cfg {

// Every shipped table fits (the language table, the largest, has under 400 KB of JSON); what a
// load does not reach is never touched and costs nothing.
inline constexpr std::size_t kFirstParserCapacity = 512 << 10;

// Makes room for a text of `size` bytes: the first room, or twice the last, or the size.
inline simdjson::error_code MakeParserRoom(simdjson::dom::parser& parser, std::size_t size) {
  if (size <= parser.capacity()) return simdjson::SUCCESS;
  return parser.allocate(std::max({size, parser.capacity() * 2, kFirstParserCapacity}));
}

}  // namespace cfg
