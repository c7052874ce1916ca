#pragma once
// Strict readers of the plain CfgString shapes ('|' between values, '$' between groups, ','
// between lists of groups). Unlike the CommonUtil splitters they do not read a value that is
// not a number as 0: such a cell fails with a message naming the part. A blank cell (empty
// or white space only) reads as an empty list, not as [0].
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/readers/CellRead.h"

namespace cfg::readers {

// A decimal integer with optional white space around it and an optional sign, as ToInt32
// reads it; nothing for an empty part, a decimal point, other text or a value out of range.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
// A decimal number as ToFloat reads it; nothing for an empty part or other text.
std::optional<float> ParseFloat(std::string_view text);

// True when the text is empty or only white space.
bool IsBlank(std::string_view text);

// The parts between separators as they stand, empty parts kept ("" gives one empty part).
std::vector<std::string_view> SplitCell(std::string_view text, char sep);

// "3|4|5": integers joined by '|'.
CellRead<std::vector<std::int32_t>> ReadIntList(std::string_view cell);
CellRead<std::vector<std::int64_t>> ReadLongList(std::string_view cell);
CellRead<std::vector<float>> ReadFloatList(std::string_view cell);
// "a|b|c": the texts as they stand; blank parts are kept unless dropBlank.
std::vector<std::string> ReadTextList(std::string_view cell, bool dropBlank = false);

// "1|2$3|4": groups of integers joined by '$'.
CellRead<std::vector<std::vector<std::int32_t>>> ReadIntGroups(std::string_view cell);
// "1|2$3|4,5|6": lists of groups joined by ','. A blank list part is an empty list.
CellRead<std::vector<std::vector<std::vector<std::int32_t>>>> ReadIntGroupLists(std::string_view cell);

// One id|amount group.
struct IdAmount {
  std::int32_t id = 0;
  std::int32_t amount = 0;
  bool operator==(const IdAmount&) const = default;
};
// "10001|3$10005|-2": groups of exactly two values.
CellRead<std::vector<IdAmount>> ReadIdAmounts(std::string_view cell);
// "10001|3$10005|-2,10002|5": lists of such groups joined by ','.
CellRead<std::vector<std::vector<IdAmount>>> ReadIdAmountLists(std::string_view cell);

// An integer range min..max, both included.
struct IntRange {
  std::int32_t min = 0;
  std::int32_t max = 0;
  bool operator==(const IntRange&) const = default;
};
// "n" (n..n) or "min|max" with min <= max.
CellRead<IntRange> ReadRange(std::string_view cell);
// Exactly two integers "a|b" (no order asked).
CellRead<IntRange> ReadIntPair(std::string_view cell);
// A single integer, or a single number.
CellRead<std::int32_t> ReadInt(std::string_view cell);
CellRead<std::int64_t> ReadLong(std::string_view cell);
CellRead<float> ReadFloat(std::string_view cell);

}  // namespace cfg::readers
