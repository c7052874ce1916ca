#pragma once
// Table files held in memory for the loader: every table starts as an empty array and a
// test replaces the files it cares about.
#include <map>
#include <string>
#include <vector>

#include "config/DataTable.h"

namespace cfg::test {

class TableFixture {
 public:
  TableFixture() {
    for (const TableInfo& info : Tables::Infos()) files[info.fileName] = "[]";
  }

  LoadOptions Options() {
    LoadOptions options;
    options.sources.readTable = [this](const std::string& name) -> std::optional<std::string> {
      requested.push_back(name);
      auto it = files.find(name);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
    options.sources.graphAssets = [this]() { return graphs; };
    options.cipher = cipher;
    options.workers = workers;
    return options;
  }

  std::optional<LoadError> Load() { return DataTable::LoadTableData(Options()); }

  std::map<std::string, std::string> files;  // file name -> text
  std::vector<AssetText> graphs;
  std::vector<std::string> requested;
  TableCipher cipher;
  int workers = -1;  // as LoadOptions::workers
};

// A text as a JSON string value (no escaping: test texts hold no quotes).
inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A GlobalSetting row object as JSON text.
inline std::string GlobalRow(int id, const std::string& name = "n", const std::string& param = "") {
  return "{\"id\":" + std::to_string(id) + ",\"name\":\"" + name + "\",\"param\":\"" + param + "\",\"hideDes\":\"\"}";
}

// A row of the table (by property name, "TbItem") with every field at its default (0, false,
// "") except the members given as raw JSON values by key: Row("TbItem", {{"id", "5"}}).
inline std::string Row(const std::string& property, const std::map<std::string, std::string>& values) {
  for (const TableInfo& info : Tables::Infos()) {
    if (property != info.property) continue;
    std::string json = "{";
    for (const FieldInfo& field : info.fields) {
      auto it = values.find(field.key);
      std::string value = it != values.end()                ? it->second
                          : field.kind == FieldKind::String ? "\"\""
                          : field.kind == FieldKind::Bool   ? "false"
                                                            : "0";
      if (json.size() > 1) json += ",";
      json += "\"" + std::string(field.key) + "\":" + value;
    }
    return json + "}";
  }
  return "unknown table " + property;
}

// A JSON array of rows.
inline std::string Rows(const std::vector<std::string>& rows) {
  std::string json = "[";
  for (const std::string& row : rows) json += (json.size() > 1 ? "," : "") + row;
  return json + "]";
}

}  // namespace cfg::test
