#pragma once
// Readers of the composite table cells the economy uses, one per cell kind, and the one-time log
// of a bad row. Cells are split by the core splitters ('|' inside an entry, '$' between entries).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace state::cells {

// One effect of a food, souvenir or property item: property id and amount.
struct ProAmount {
  int32_t proId = 0;
  int64_t num = 0;
};

// "id|amount$id|amount...": entries with fewer than two fields are dropped and reported once
// under (table, rowId). An empty cell gives no entry.
std::vector<ProAmount> ProAmountList(std::string_view cell, const char* table, int32_t rowId);
// "a|b|c": the integers; an empty cell gives one 0 (the splitter's rule).
std::vector<int32_t> IntList(std::string_view cell);
// Element `index` of a '|' list. An index outside the list is clamped into it and reported once
// under (table, rowId).
int32_t IntListAt(std::string_view cell, int index, const char* table, int32_t rowId);
// A single number (a buff's or a talent's strength); 0 for an empty or unreadable cell.
float Number(std::string_view cell);
int64_t Integer(std::string_view cell);
// Field `index` of a '|' list read as a number; 0 when the list is shorter.
float NumberAt(std::string_view cell, std::size_t index);
// Empty or white space only.
bool Blank(std::string_view cell);

// Logs a bad row once per (table, rowId, what) for the life of the process.
void ReportBadRowOnce(const char* table, int32_t rowId, const std::string& what);

}  // namespace state::cells
