/*
 * Cuts a cell at its separators and turns the parts into numbers, raising CellReadError at the
 * first number that does not fit. The functions build on one another: PairLists hands each list to
 * Pairs, which reads both values of an entry through PartInt. Strictly turns the exception into a
 * failed CellRead, so a call made outside it lets the exception through.
 */
#include "config/readers/CellParse.h"

#include <charconv>
#include <cmath>

namespace cfg::readers {

namespace {

std::string_view Trim(std::string_view text) {
  const char* space = " \t\r\n";
  std::size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

// Quotes the part untrimmed, so stray white space shows in the message. Being noreturn, it lets
// the callers go on to their return without a dummy value.
[[noreturn]] void NotANumber(std::string_view part, const char* kind, const std::string& field, std::string_view cell) {
  if (Trim(part).empty())
    throw CellReadError(field, std::string(cell), std::string("an empty part where ") + kind + " belongs");
  throw CellReadError(field, std::string(cell), "\"" + std::string(part) + "\" is not " + kind);
}

template <class T>
T Whole(std::string_view part, const std::string& field, std::string_view cell) {
  std::string_view text = Trim(part);
  // from_chars takes a leading minus but no plus, so one plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Checking the end pointer refuses a number with a tail, such as "12x" or "1.5", where
  // from_chars stops early without an error. A value outside T fails too: 3000000000 raises as
  // int32 but reads through PartLong.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    NotANumber(part, "a whole number", field, cell);
  return value;
}

}  // namespace

std::int32_t PartInt(std::string_view part, const std::string& field, std::string_view cell) {
  return Whole<std::int32_t>(part, field, cell);
}

std::int64_t PartLong(std::string_view part, const std::string& field, std::string_view cell) {
  return Whole<std::int64_t>(part, field, cell);
}

float PartFloat(std::string_view part, const std::string& field, std::string_view cell) {
  std::string_view text = Trim(part);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", which only the isfinite test keeps out.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    NotANumber(part, "a number", field, cell);
  }
  return value;
}

std::vector<std::int32_t> IntBar(std::string_view cell, const std::string& field) {
  // Blank gives {0} here, while an empty part inside a filled cell, as in "10||20", still raises.
  if (IsBlank(cell)) return {0};
  std::vector<std::int32_t> values;
  for (std::string_view part : SplitCell(cell, '|')) values.push_back(PartInt(part, field, cell));
  return values;
}

std::vector<float> FloatBar(std::string_view cell, const std::string& field) {
  if (IsBlank(cell)) return {0.0f};
  std::vector<float> values;
  for (std::string_view part : SplitCell(cell, '|')) values.push_back(PartFloat(part, field, cell));
  return values;
}

std::vector<IdAmount> Pairs(std::string_view cell, const std::string& field, bool blankIsNone) {
  std::vector<IdAmount> entries;
  if (IsBlank(cell)) {
    if (blankIsNone) return entries;
    throw CellReadError(field, std::string(cell), "needs at least one entry id|amount");
  }
  for (std::string_view entry : SplitCell(cell, '$')) {
    std::vector<std::string_view> values = SplitCell(entry, '|');
    // A trailing '$' leaves an empty last entry, which counts as one value and raises.
    if (values.size() != 2) {
      throw CellReadError(field, std::string(cell),
                          "entry \"" + std::string(entry) + "\" has " + std::to_string(values.size()) +
                              (values.size() == 1 ? " value" : " values") + ", needs id|amount");
    }
    entries.push_back({PartInt(values[0], field, cell), PartInt(values[1], field, cell)});
  }
  return entries;
}

std::vector<std::vector<IdAmount>> PairLists(std::string_view cell, const std::string& field, bool blankIsNone) {
  std::vector<std::vector<IdAmount>> lists;
  if (IsBlank(cell)) {
    if (blankIsNone) return lists;
    throw CellReadError(field, std::string(cell), "needs at least one entry id|amount");
  }
  for (std::string_view list : SplitCell(cell, ',')) {
    if (IsBlank(list)) throw CellReadError(field, std::string(cell), "an empty list between ','");
    // The list itself is passed as the cell, so an error inside it quotes that list and not the
    // whole cell.
    lists.push_back(Pairs(list, field, false));
  }
  return lists;
}

// Groups may differ in length: "1|2$3" gives {1, 2} and {3}.
std::vector<std::vector<std::int32_t>> IntGroups(std::string_view cell, const std::string& field) {
  std::vector<std::vector<std::int32_t>> groups;
  if (IsBlank(cell)) return groups;
  for (std::string_view group : SplitCell(cell, '$')) {
    std::vector<std::int32_t> values;
    for (std::string_view part : SplitCell(group, '|')) values.push_back(PartInt(part, field, cell));
    groups.push_back(std::move(values));
  }
  return groups;
}

std::vector<std::string> TextBar(std::string_view cell) {
  std::vector<std::string> texts;
  for (std::string_view part : SplitCell(cell, '|')) texts.emplace_back(part);
  return texts;
}

}  // namespace cfg::readers
