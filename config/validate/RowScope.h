#pragma once
// Helpers of the table rules: a scope for the row being checked, which turns the typed readers'
// errors into violations of their cell.
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/readers/CellReadError.h"
#include "config/validate/RuleSet.h"

namespace cfg::validate {

class RowScope {
 public:
  RowScope(ValidationReport& report, std::string table, int index, long long id)
      : report_(report), table_(std::move(table)), index_(index), id_(id) {}

  void Fail(const std::string& field, const std::string& message) { report_.Add(table_, index_, id_, field, message); }

  // Runs a reader; its CellReadError becomes a violation of the cell. Empty when it failed.
  template <class Read>
  auto Try(Read&& read) -> std::optional<std::conditional_t<std::is_void_v<decltype(read())>, bool, decltype(read())>> {
    try {
      if constexpr (std::is_void_v<decltype(read())>) {
        read();
        return true;
      } else {
        return read();
      }
    } catch (const readers::CellReadError& e) {
      Fail(e.field, "\"" + e.text + "\": " + e.problem);
      return std::nullopt;
    }
  }

  // A violation unless `table` has a row with `id`.
  template <class Table>
  void NeedRow(const Table& table, const char* tableName, const std::string& field, int id) {
    if (table.GetOrDefault(id) == nullptr) {
      Fail(field, "names " + std::string(tableName) + " id " + std::to_string(id) + ", which does not exist");
    }
  }

 private:
  ValidationReport& report_;
  std::string table_;
  int index_;
  long long id_;
};

// A rule that checks every row of one table: check(tables, row, scope).
template <class Row, class TableOf, class Check>
Rule EachRowRule(std::string table, std::string name, std::vector<std::string> needs, TableOf tableOf, Check check) {
  Rule rule;
  rule.table = table;
  rule.name = std::move(name);
  rule.needs = std::move(needs);
  rule.check = [=](const Tables& tables, ValidationReport& report) {
    int index = 0;
    for (const Row* row : tableOf(tables).DataList()) {
      RowScope scope(report, table, index++, row->Id);
      check(tables, *row, scope);
    }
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
