#pragma once
// What the content validator found.
#include <string>
#include <vector>

namespace cfg::validate {

struct Violation {
  std::string table;    // "TbShop"
  int row = -1;         // index in the file's array; -1 for the table as a whole
  long long rowId = 0;  // the row's Id when row >= 0
  std::string field;    // JSON key of the cell at fault; empty for the row or table
  std::string message;

  // TbShop row 3 (id 5), field "id": names TbItem id 5, which does not exist
  std::string ToString() const;
};

class ValidationReport {
 public:
  void Add(std::string table, int row, long long rowId, std::string field, std::string message);
  // A violation of the table as a whole.
  void AddTable(std::string table, std::string message) { Add(std::move(table), -1, 0, {}, std::move(message)); }

  const std::vector<Violation>& Violations() const { return violations_; }
  bool Empty() const { return violations_.empty(); }

 private:
  std::vector<Violation> violations_;
};

}  // namespace cfg::validate
