/*
 * Builds one line from a LoadError, leaving out the row, id and field parts that are unset; row 0
 * counts as set.
 */
#include "config/LoadError.h"

#include <fmt/format.h>

namespace cfg {

std::string LoadError::ToString() const {
  std::string text = file.empty() ? std::string("(no file)") : file;
  if (row >= 0) {
    text += fmt::format(": {} {}", rowKind, row);
    if (hasRowId) text += fmt::format(" (id {})", rowId);
  }
  if (!field.empty()) text += fmt::format(", field \"{}\"", field);
  text += ": ";
  text += message;
  return text;
}

}  // namespace cfg
