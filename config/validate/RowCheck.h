#pragma once
// Helpers of the per-row content rules: walk a table with its row index and report a
// finding on the row, or a cell that did not read, under the cell's JSON key.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/readers/CellRead.h"
#include "config/readers/TableShapeError.h"
#include "config/validate/RuleSet.h"
#include "config/validate/ValidationReport.h"

namespace cfg::validate {

// Where a finding belongs: one row of one table.
class RowAt {
 public:
  RowAt(ValidationReport& report, std::string table, int index, long long id)
      : report_(report), table_(std::move(table)), index_(index), id_(id) {}

  void operator()(const std::string& field, const std::string& message) const {
    report_.Add(table_, index_, id_, field, message);
  }

  // Reports a failed read under `field`; a reader message that starts with another key
  // ("param2: ...") goes under that key. True when the read succeeded.
  template <class T>
  bool Read(const std::string& field, const readers::CellRead<T>& read) const {
    if (read.ok()) return true;
    const std::string& error = read.error();
    const auto colon = error.find(": ");
    if (colon != std::string::npos && colon > 0 && error.find(' ') > colon && error[0] >= 'a' && error[0] <= 'z') {
      (*this)(error.substr(0, colon), error.substr(colon + 2));
    } else {
      (*this)(field, error);
    }
    return false;
  }

  // A finding under `field` unless `table` has a row with `id`.
  template <class Table>
  void NeedRow(const Table& table, const char* tableName, const std::string& field, int id) const {
    if (table.GetOrDefault(id) == nullptr) {
      (*this)(field, "names " + std::string(tableName) + " id " + std::to_string(id) + ", which does not exist");
    }
  }

 private:
  ValidationReport& report_;
  std::string table_;
  int index_;
  long long id_;
};

// Calls f(name, tableOf) for each table of TableList.h in load order; tableOf(tables) returns
// the table, whose RowType is its row class.
template <class F>
void ForEachTableOf(F&& f) {
#define CFG_EACH_TABLE(NS, TB, ROW, FILE, REG) f(#TB, [](const Tables& t) -> const ::NS::TB& { return t.TB(); });
  CFG_TABLES(CFG_EACH_TABLE)
#undef CFG_EACH_TABLE
}

// Whether the table called `table` ("TbItem") has a row with the id.
inline bool HasRow(const Tables& tables, std::string_view table, int id) {
#define CFG_HAS_ROW(NS, TB, ROW, FILE, REG) \
  if (table == #TB) return tables.TB().GetOrDefault(id) != nullptr;
  CFG_TABLES(CFG_HAS_ROW)
#undef CFG_HAS_ROW
  return false;
}

// Calls f(field, text) for each field of the row marked Text, in field-list order.
template <class Row, class F>
void ForEachShownText(const Row& row, F&& f) {
  row.VisitFields([&](const FieldInfo& field, const auto& value) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, String>) {
      if (field.use == FieldUse::ShownText) f(field, value);
    }
  });
}

// Calls f(field, id) for each field of the row marked Ref or OptRef, in field-list order.
template <class Row, class F>
void ForEachReference(const Row& row, F&& f) {
  row.VisitFields([&](const FieldInfo& field, const auto& value) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Int>) {
      if (field.use == FieldUse::Reference) f(field, value);
    }
  });
}

// Calls f(RowAt, row) for each row of the table in file order.
template <class TableT, class F>
void ForEachRow(const TableT& table, ValidationReport& report, F&& f) {
  int index = 0;
  for (const auto* row : table.DataList()) {
    f(RowAt(report, table.Name(), index, row->Id), *row);
    ++index;
  }
}

// The row with the id, reported on the table when it is missing.
template <class TableT>
const typename TableT::RowType* Require(const TableT& table, ValidationReport& report, int id, const std::string& why) {
  const auto* row = table.GetOrDefault(id);
  if (row == nullptr) report.AddTable(table.Name(), "no row with id " + std::to_string(id) + " (" + why + ")");
  return row;
}

// Index of the row in file order, or -1.
template <class TableT>
int IndexOf(const TableT& table, const typename TableT::RowType* row) {
  const auto& list = table.DataList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == row) return static_cast<int>(i);
  }
  return -1;
}

template <class TableT>
RowAt At(const TableT& table, ValidationReport& report, const typename TableT::RowType* row) {
  return RowAt(report, table.Name(), IndexOf(table, row), row->Id);
}

// A rule that checks every row of one table: check(tables, row, at).
template <class Row, class TableOf, class Check>
Rule EachRowRule(std::string table, std::string name, std::vector<std::string> needs, TableOf tableOf, Check check) {
  Rule rule;
  rule.table = table;
  rule.name = std::move(name);
  rule.needs = std::move(needs);
  rule.check = [=](const Tables& tables, ValidationReport& report) {
    int index = 0;
    for (const Row* row : tableOf(tables).DataList()) check(tables, *row, RowAt(report, table, index++, row->Id));
  };
  return rule;
}

// A rule over a whole table: read(tables) may raise TableShapeError, reported on the table.
template <class Read>
Rule TableShapeRule(std::string table, std::string name, std::vector<std::string> needs, Read read) {
  Rule rule;
  rule.table = table;
  rule.name = std::move(name);
  rule.needs = std::move(needs);
  rule.check = [=](const Tables& tables, ValidationReport& report) {
    try {
      read(tables);
    } catch (const readers::TableShapeError& e) {
      report.AddTable(e.table, e.problem);
    }
  };
  return rule;
}

}  // namespace cfg::validate
