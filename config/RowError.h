#pragma once
// Raised while building rows: a member that is missing or of the wrong kind, a row
// that is not an object, a duplicate id.
#include <stdexcept>
#include <string>

namespace cfg {

class RowError : public std::runtime_error {
 public:
  RowError(std::string field, std::string message)
      : std::runtime_error(message), field(std::move(field)), message(std::move(message)) {}

  std::string field;  // JSON key of the member, empty when the row as a whole is bad
  std::string message;
  int row = -1;         // index of the row in the file's array, set by the table
  long long rowId = 0;  // the row's id when it was read before the failure
  bool hasRowId = false;
};

}  // namespace cfg
