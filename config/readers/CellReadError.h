#pragma once
// Raised by the typed cell readers when a cell does not have the shape its reader needs.
#include <stdexcept>
#include <string>

namespace cfg::readers {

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

}  // namespace cfg::readers

namespace cfg::readers {

// Raised by the readers of a whole table when its rows do not form the ladder or the groups the
// game indexes (a gap in a ladder, a tier or pool that is too small).
class TableShapeError : public std::runtime_error {
 public:
  TableShapeError(std::string table, std::string problem)
      : std::runtime_error(table + ": " + problem), table(std::move(table)), problem(std::move(problem)) {}

  std::string table;
  std::string problem;
};

}  // namespace cfg::readers
