#pragma once
// The economy's use of the typed cell readers: a cell that does not read is reported once per
// row and then treated as empty, so a damaged row never stops a payment or a meal.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/readers/CellRead.h"
#include "config/readers/CfgCells.h"

namespace state::cells {

// Logs a bad row once per (table, rowId, what) for the life of the process.
void ReportBadRowOnce(const char* table, int32_t rowId, const std::string& what);

// The value of a read, or nothing after reporting the row.
template <class T>
std::optional<T> Read(const cfg::readers::CellRead<T>& read, const char* table, int32_t rowId) {
  if (read) return *read;
  ReportBadRowOnce(table, rowId, read.error());
  return std::nullopt;
}
// A list read; empty after reporting the row.
template <class T>
std::vector<T> ReadList(const cfg::readers::CellRead<std::vector<T>>& read, const char* table, int32_t rowId) {
  auto value = Read(read, table, rowId);
  return value ? std::move(*value) : std::vector<T>{};
}

// A talent's or buff's strength: one number; 0 for a blank or unreadable cell.
float Number(std::string_view cell);
int64_t Integer(std::string_view cell);
// Field `index` of a '|' list read as a number; 0 when the list is shorter.
float NumberAt(std::string_view cell, std::size_t index);
inline bool Blank(std::string_view cell) { return cfg::readers::IsBlank(cell); }

}  // namespace state::cells
