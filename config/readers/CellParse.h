#pragma once
// Strict splitting of CfgString cells inside the typed row readers: '|' between the values of an
// entry, '$' between entries, ',' between lists of entries. Where the game's splitters read a
// part that is not a number as 0, these raise CellReadError, and the reader's Strictly turns
// that into a failed CellRead naming the field. Only reader sources include this file.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/readers/CellRead.h"
#include "config/readers/CfgCells.h"  // IdAmount, IsBlank

namespace cfg::readers {

// A cell without the shape its reader needs; caught by Strictly.
class CellReadError : public std::runtime_error {
 public:
  CellReadError(std::string field, std::string text, std::string problem)
      : std::runtime_error("field \"" + field + "\" (\"" + text + "\"): " + problem),
        field(std::move(field)),
        text(std::move(text)),
        problem(std::move(problem)) {}

  std::string field;    // JSON key of the cell
  std::string text;     // the cell as it stands
  std::string problem;  // what is wrong with it
};

// Runs a strict read; a CellReadError becomes the failure "field: \"text\": problem", which the
// content rules report under that field.
template <class Read>
auto Strictly(Read&& read) -> CellRead<std::invoke_result_t<Read>> {
  using T = std::invoke_result_t<Read>;
  try {
    return CellRead<T>::Ok(read());
  } catch (const CellReadError& e) {
    return CellRead<T>::Fail(e.field + ": \"" + e.text + "\": " + e.problem);
  }
}

// One part holding a whole number (white space around it allowed); anything else, an empty part
// included, raises CellReadError for `field` and the whole cell `cell`.
std::int32_t PartInt(std::string_view part, const std::string& field, std::string_view cell);
std::int64_t PartLong(std::string_view part, const std::string& field, std::string_view cell);
float PartFloat(std::string_view part, const std::string& field, std::string_view cell);

// A bar list of whole numbers ("10|20"). A blank cell is the single value 0, as the game reads it.
std::vector<std::int32_t> IntBar(std::string_view cell, const std::string& field);
std::vector<float> FloatBar(std::string_view cell, const std::string& field);

// Entries id|amount joined by '$'; every entry needs exactly two values. A blank cell gives no
// entries when `blankIsNone`, else it raises ("needs at least one entry id|amount").
std::vector<IdAmount> Pairs(std::string_view cell, const std::string& field, bool blankIsNone);

// Lists of such entries joined by ','. A blank cell gives no lists when `blankIsNone`.
std::vector<std::vector<IdAmount>> PairLists(std::string_view cell, const std::string& field, bool blankIsNone);

// Groups of whole numbers joined by '$' (each group a bar list). Blank: no groups.
std::vector<std::vector<std::int32_t>> IntGroups(std::string_view cell, const std::string& field);

// A bar list of texts, cut as plain text ("" gives one empty text).
std::vector<std::string> TextBar(std::string_view cell);

}  // namespace cfg::readers
