#pragma once
// Where the loader reads from. Start-up wires these to the engine's storage; tests and tools
// use folders.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/FileRead.h"

namespace cfg {

struct AssetText {
  std::string path;  // "Graphs/npc_10059.json"
  std::string text;
};

struct DataSources {
  // The bytes of one table file, given its file name ("item_tbitem"); nothing when missing. A
  // source that holds the text as a string may return it as it is (it is copied). With worker
  // threads this is called on a thread of the load, one file at a time, in load order.
  using ReadTable = std::function<std::optional<engine::FileBytes>(const std::string& fileName)>;
  ReadTable readTable;
  // The story-graph assets under "Graphs/", in any order (the loader sorts them by path).
  std::function<std::vector<AssetText>()> graphAssets;

  // Table files at <persistent>/res/DataTable/<file name>.json and story graphs as the
  // *.json files below <assets>/Graphs/.
  static DataSources FromFolders(const std::string& persistent, const std::string& assets);
};

// Relative path of a table file below the persistent data folder.
std::string TableFilePath(const std::string& fileName);

}  // namespace cfg
