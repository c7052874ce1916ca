/*
 * Reads cells into numbers, lists, groups and lists of groups, reporting bad input as a failed
 * CellRead or an empty optional instead of throwing. SplitCell cuts the text, the Parse functions
 * judge single parts, and ReadValues, ReadGroups and ReadIntGroupLists stack these for '|', '$'
 * and ','. The id|amount readers first read plain integer groups and then check their size. Each
 * level stops at its first failure and passes the message up, with a prefix saying where in the
 * cell the part stands.
 */
#include "config/readers/CfgCells.h"

#include <charconv>
#include <cmath>

namespace cfg::readers {

namespace {

// Shared by TrimCell and IsBlank, so a part that counts as blank is exactly one that trims to
// nothing.
constexpr std::string_view kSpace = " \t\r\n\v\f";

std::string_view TrimCell(std::string_view text) {
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

// Succeeds only when the whole trimmed text is one number that fits T. " +7 " gives 7, while
// "7.5", "7x" and a value out of range give nothing.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
  text = TrimCell(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // With the plus gone, from_chars would read "+-5" as -5, so that pair of signs is refused
    // here.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty() || text.front() == '+') return std::nullopt;
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Floats take their own path because ParseFloat also has to refuse values that are not finite.
template <class T>
std::optional<T> ParseOne(std::string_view part) {
  if constexpr (std::is_same_v<T, float>) {
    return ParseFloat(part);
  } else {
    return ParseInteger<T>(part);
  }
}

template <class T>
constexpr const char* Wanted() {
  if constexpr (std::is_same_v<T, float>)
    return "a number";
  else
    return "an integer";
}

// Values of one '|' list; `where` prefixes the message ("group 2 ...: ").
template <class T>
CellRead<std::vector<T>> ReadValues(std::string_view text, const std::string& where) {
  std::vector<T> values;
  const auto parts = SplitCell(text, '|');
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto value = ParseOne<T>(parts[i]);
    if (!value) {
      // The parser gives only an empty optional, so the reason is worked out here from the part.
      // For "1|x|3" the message ends in: value 2 "x" is not an integer.
      const std::string what = IsBlank(parts[i]) ? "is empty" : Quoted(parts[i]) + " is not " + Wanted<T>();
      // A lone value gets no position number, since there is nothing to tell it apart from.
      if (parts.size() == 1) return CellRead<std::vector<T>>::Fail(where + "the value " + what);
      return CellRead<std::vector<T>>::Fail(where + "value " + std::to_string(i + 1) + " " + what);
    }
    values.push_back(*value);
  }
  return CellRead<std::vector<T>>::Ok(std::move(values));
}

template <class T>
CellRead<std::vector<T>> ReadList(std::string_view cell) {
  // Without this test a blank cell would fail, because SplitCell returns one empty part for it and
  // ReadValues refuses an empty part.
  if (IsBlank(cell)) return CellRead<std::vector<T>>::Ok({});
  return ReadValues<T>(cell, "");
}

// Positions in messages count from 1, so index 1 is reported as group 2.
std::string GroupWhere(std::size_t index, std::string_view group) {
  return "group " + std::to_string(index + 1) + " " + Quoted(group) + ": ";
}

// Expects a cell that is not blank, which both callers check first. An empty group is a failure:
// "1|2$" fails at group 2.
CellRead<std::vector<std::vector<std::int32_t>>> ReadGroups(std::string_view cell, const std::string& where) {
  std::vector<std::vector<std::int32_t>> groups;
  const auto parts = SplitCell(cell, '$');
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto values = ReadValues<std::int32_t>(parts[i], where + GroupWhere(i, parts[i]));
    // The message already carries its position, so it moves to the outer type without a further
    // prefix.
    if (!values) return values.As<std::vector<std::vector<std::int32_t>>>();
    groups.push_back(*values);
  }
  return CellRead<std::vector<std::vector<std::int32_t>>>::Ok(std::move(groups));
}

// `cell` must be the text the groups were read from. It is split again only to quote the offending
// group, and parts[i] matches groups[i] for that reason alone. For a blank cell the groups are
// empty and the loop does not run.
CellRead<std::vector<IdAmount>> ToIdAmounts(const std::vector<std::vector<std::int32_t>>& groups, std::string_view cell,
                                            const std::string& where) {
  std::vector<IdAmount> out;
  const auto parts = SplitCell(cell, '$');
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].size() != 2) {
      return CellRead<std::vector<IdAmount>>::Fail(
          where + GroupWhere(i, parts[i]) + "needs two values (id|amount), has " + std::to_string(groups[i].size()));
    }
    out.push_back({groups[i][0], groups[i][1]});
  }
  return CellRead<std::vector<IdAmount>>::Ok(std::move(out));
}

}  // namespace

// The parts are views into `text`, so they are valid only as long as its characters are. A text
// with n separators gives n + 1 parts: "a||b" gives "a", "" and "b".
std::vector<std::string_view> SplitCell(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const auto at = text.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::optional<std::int32_t> ParseInt32(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

std::optional<float> ParseFloat(std::string_view text) {
  text = TrimCell(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty() || text.front() == '+') return std::nullopt;
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "inf" and "nan" parse without an error, so isfinite has to turn them away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(kSpace) == std::string_view::npos; }

CellRead<std::vector<std::int32_t>> ReadIntList(std::string_view cell) { return ReadList<std::int32_t>(cell); }
CellRead<std::vector<std::int64_t>> ReadLongList(std::string_view cell) { return ReadList<std::int64_t>(cell); }
CellRead<std::vector<float>> ReadFloatList(std::string_view cell) { return ReadList<float>(cell); }

// The texts are copied out of the cell and not trimmed. A blank cell gives no texts even when
// blank parts are kept, while "a||b" gives three texts, or two with dropBlank.
std::vector<std::string> ReadTextList(std::string_view cell, bool dropBlank) {
  std::vector<std::string> texts;
  if (IsBlank(cell)) return texts;
  for (std::string_view part : SplitCell(cell, '|')) {
    if (dropBlank && IsBlank(part)) continue;
    texts.emplace_back(part);
  }
  return texts;
}

CellRead<std::vector<std::vector<std::int32_t>>> ReadIntGroups(std::string_view cell) {
  if (IsBlank(cell)) return CellRead<std::vector<std::vector<std::int32_t>>>::Ok({});
  return ReadGroups(cell, "");
}

CellRead<std::vector<std::vector<std::vector<std::int32_t>>>> ReadIntGroupLists(std::string_view cell) {
  using Lists = std::vector<std::vector<std::vector<std::int32_t>>>;
  Lists lists;
  if (IsBlank(cell)) return CellRead<Lists>::Ok({});
  const auto parts = SplitCell(cell, ',');
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (IsBlank(parts[i])) {
      // The blank part still takes a slot, so list i belongs to part i of the cell.
      // ReadIdAmountLists depends on this.
      lists.emplace_back();
      continue;
    }
    auto groups = ReadGroups(parts[i], "part " + std::to_string(i + 1) + ", ");
    if (!groups) return groups.As<Lists>();
    lists.push_back(*groups);
  }
  return CellRead<Lists>::Ok(std::move(lists));
}

CellRead<std::vector<IdAmount>> ReadIdAmounts(std::string_view cell) {
  auto groups = ReadIntGroups(cell);
  if (!groups) return groups.As<std::vector<IdAmount>>();
  // The pair check needs the groups, so a value that is not an integer is reported before a group
  // of the wrong size.
  return ToIdAmounts(*groups, cell, "");
}

CellRead<std::vector<std::vector<IdAmount>>> ReadIdAmountLists(std::string_view cell) {
  using Lists = std::vector<std::vector<IdAmount>>;
  auto lists = ReadIntGroupLists(cell);
  if (!lists) return lists.As<Lists>();
  Lists out;
  // One part for each list, blank ones included. "10001|3,,5|1" gives three lists with the middle
  // one empty, whereas PairLists raises on that cell.
  const auto parts = IsBlank(cell) ? std::vector<std::string_view>{} : SplitCell(cell, ',');
  for (std::size_t i = 0; i < lists->size(); ++i) {
    auto pairs = ToIdAmounts((*lists)[i], parts[i], "part " + std::to_string(i + 1) + ", ");
    if (!pairs) return pairs.As<Lists>();
    out.push_back(*pairs);
  }
  return CellRead<Lists>::Ok(std::move(out));
}

CellRead<IntRange> ReadRange(std::string_view cell) {
  // Tested first because ReadIntList accepts a blank cell as an empty list, which would end in the
  // less clear message about 0 values.
  if (IsBlank(cell)) return CellRead<IntRange>::Fail("the cell is empty; it needs n or min|max");
  auto values = ReadIntList(cell);
  if (!values) return values.As<IntRange>();
  if (values->size() == 1) return CellRead<IntRange>::Ok({(*values)[0], (*values)[0]});
  if (values->size() != 2) {
    return CellRead<IntRange>::Fail("needs n or min|max, has " + std::to_string(values->size()) + " values");
  }
  // Equal ends pass, so "4|4" is the same range as "4", while "5|3" fails.
  if ((*values)[0] > (*values)[1]) {
    return CellRead<IntRange>::Fail("min " + std::to_string((*values)[0]) + " is above max " +
                                    std::to_string((*values)[1]));
  }
  return CellRead<IntRange>::Ok({(*values)[0], (*values)[1]});
}

// Reuses IntRange only as a holder of two numbers, so min may be above max here. A blank cell
// fails with a count of 0.
CellRead<IntRange> ReadIntPair(std::string_view cell) {
  auto values = ReadIntList(cell);
  if (!values) return values.As<IntRange>();
  if (values->size() != 2) {
    return CellRead<IntRange>::Fail("needs two values a|b, has " + std::to_string(values->size()));
  }
  return CellRead<IntRange>::Ok({(*values)[0], (*values)[1]});
}

CellRead<std::int32_t> ReadInt(std::string_view cell) {
  auto value = ParseInt32(cell);
  if (!value) {
    // ParseInt32 does not say why it failed, so blank is told apart here. A number too large for
    // 32 bits is also reported as not an integer.
    return CellRead<std::int32_t>::Fail(IsBlank(cell) ? "the cell is empty; it needs an integer"
                                                      : Quoted(cell) + " is not an integer");
  }
  return CellRead<std::int32_t>::Ok(*value);
}

CellRead<std::int64_t> ReadLong(std::string_view cell) {
  auto value = ParseInt64(cell);
  if (!value) {
    return CellRead<std::int64_t>::Fail(IsBlank(cell) ? "the cell is empty; it needs an integer"
                                                      : Quoted(cell) + " is not an integer");
  }
  return CellRead<std::int64_t>::Ok(*value);
}

CellRead<float> ReadFloat(std::string_view cell) {
  auto value = ParseFloat(cell);
  if (!value) {
    return CellRead<float>::Fail(IsBlank(cell) ? "the cell is empty; it needs a number"
                                               : Quoted(cell) + " is not a number");
  }
  return CellRead<float>::Ok(*value);
}

}  // namespace cfg::readers
