/*
 * Collects validator findings in call order and turns each into one line of text.
 */
#include "config/validate/ValidationReport.h"

#include <fmt/format.h>

namespace cfg::validate {

std::string Violation::ToString() const {
  std::string text = table;
  // Row 0 is a real row, so only a negative row leaves out both row and id.
  if (row >= 0) text += fmt::format(" row {} (id {})", row, rowId);
  if (!field.empty()) text += fmt::format(", field \"{}\"", field);
  return text + ": " + message;
}

void ValidationReport::Add(std::string table, int row, long long rowId, std::string field, std::string message) {
  violations_.push_back({std::move(table), row, rowId, std::move(field), std::move(message)});
}

}  // namespace cfg::validate
