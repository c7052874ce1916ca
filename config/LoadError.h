#pragma once
// A failed table or graph load: what start-up shows on its error screen and logs.
#include <stdexcept>
#include <string>

namespace cfg {

struct LoadError {
  std::string file;             // table file name ("item_tbitem") or asset path ("Graphs/x.json")
  int row = -1;                 // index of the row in the file's array; -1 for the file as a whole
  std::string rowKind = "row";  // "node" for story graphs
  long long rowId = 0;          // the row's id, when hasRowId
  bool hasRowId = false;
  std::string field;  // JSON key of the member at fault; empty for the row or the file
  std::string message;

  // One line: file, row, field and message, e.g.
  // item_tbitem: row 3 (id 10005), field "price": expected a number, got a string
  std::string ToString() const;
};

// Thrown inside the loader, caught by DataTable::LoadTableData.
class TableLoadError : public std::runtime_error {
 public:
  explicit TableLoadError(LoadError e) : std::runtime_error(e.ToString()), error(std::move(e)) {}
  LoadError error;
};

}  // namespace cfg
