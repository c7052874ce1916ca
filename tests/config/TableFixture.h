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
    return options;
  }

  std::optional<LoadError> Load() { return DataTable::LoadTableData(Options()); }

  std::map<std::string, std::string> files;  // file name -> text
  std::vector<AssetText> graphs;
  std::vector<std::string> requested;
  TableCipher cipher;
};

// A GlobalSetting row object as JSON text.
inline std::string GlobalRow(int id, const std::string& name = "n", const std::string& param = "") {
  return "{\"id\":" + std::to_string(id) + ",\"name\":\"" + name + "\",\"param\":\"" + param + "\",\"hideDes\":\"\"}";
}

}  // namespace cfg::test
