#pragma once
// Table construction from a JSON root; included only where tables are instantiated.
#include <simdjson.h>

#include <cmath>
#include <cstdint>

#include "config/RowReader.h"
#include "config/Table.h"

namespace cfg {

template <class Row>
Table<Row>::Table(const char* name, const JsonNode& root) : name_(name) {
  simdjson::dom::array array;
  if (root.get(array) != simdjson::SUCCESS) throw RowError("", "the root is not an array");
  std::size_t count = array.size();
  if (count >= 0xFFFFFF) {  // the parser's count stops there: count them
    count = 0;
    for ([[maybe_unused]] simdjson::dom::element element : array) ++count;
  }
  rows_.reserve(count);  // never grows past it: list_ and map_ point into it
  list_.reserve(count);
  map_.Reserve(count);
  int index = 0;
  for (simdjson::dom::element element : array) {
    try {
      simdjson::dom::object object;
      if (element.get(object) != simdjson::SUCCESS) {
        throw RowError("", std::string("the row is not an object but ") + JsonKindName(element.type()));
      }
      RowReader reader(object);
      const Row& row = rows_.emplace_back(reader);
      if (const Row* had = map_.Add(row.Id, &row)) {
        int first = 0;
        while (list_[first] != had) ++first;
        throw RowError("id",
                       "duplicate id " + std::to_string(row.Id) + " (first at row " + std::to_string(first) + ")");
      }
      list_.push_back(&row);
    } catch (RowError& e) {
      e.row = index;
      // The id shown with the error (its whole part, as the reader takes it), when a long long
      // holds it; an id out of that range is left out.
      simdjson::dom::element id;
      if (element.is_object() && element["id"].get(id) == simdjson::SUCCESS && id.is_number()) {
        std::int64_t exact = 0;
        const double whole = std::trunc(id.get_double().value_unsafe());
        if (id.get(exact) == simdjson::SUCCESS) {
          e.rowId = exact;
          e.hasRowId = true;
        } else if (whole >= -9223372036854775808.0 && whole < 9223372036854775808.0) {
          e.rowId = static_cast<long long>(whole);
          e.hasRowId = true;
        }
      }
      throw;
    }
    ++index;
  }
}

}  // namespace cfg
