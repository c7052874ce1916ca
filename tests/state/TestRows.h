#pragma once
// Configuration rows for tests: every member at its empty value, then the given ones.
#include <simdjson.h>

#include <map>
#include <string>

#include "config/RowReader.h"

namespace state::testing {

// A row object as JSON text. `values` maps JSON keys to JSON value texts (a text value
// needs its quotes).
template <class Row>
std::string RowJson(const std::map<std::string, std::string>& values) {
  std::string json = "{";
  for (const auto& f : Row::kFields) {
    if (json.size() > 1) json += ",";
    json += "\"" + std::string(f.key) + "\":";
    auto it = values.find(f.key);
    if (it != values.end())
      json += it->second;
    else if (f.kind == cfg::FieldKind::String)
      json += "\"\"";
    else if (f.kind == cfg::FieldKind::Bool)
      json += "false";
    else
      json += "0";
  }
  json += "}";
  return json;
}

template <class Row>
Row MakeRow(const std::map<std::string, std::string>& values) {
  std::string json = RowJson<Row>(values);
  simdjson::dom::parser parser;
  simdjson::dom::object object = parser.parse(json).get_object().value();
  cfg::RowReader reader(object);
  return Row(reader);
}

}  // namespace state::testing
