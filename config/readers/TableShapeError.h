#pragma once
// Raised by the readers of a whole table when its rows do not form the ladder or the groups the
// game indexes (a gap in a ladder, a tier or pool that is too small). Cell readers return a
// CellRead instead; a table's shape has no one cell to name, and the ladder classes read it in
// their constructor.
#include <stdexcept>
#include <string>

namespace cfg::readers {

class TableShapeError : public std::runtime_error {
 public:
  TableShapeError(std::string table, std::string problem)
      : std::runtime_error(table + ": " + problem), table(std::move(table)), problem(std::move(problem)) {}

  std::string table;
  std::string problem;
};

}  // namespace cfg::readers
