/*
 * Builds a DataSources over two plain folders. Both callbacks own what they capture, so they stay
 * usable after FromFolders has returned and its arguments are gone.
 */
#include "config/DataSources.h"

#include "engine/FileRead.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace cfg {

std::string TableFilePath(const std::string& fileName) { return "res/DataTable/" + fileName + ".json"; }

DataSources DataSources::FromFolders(const std::string& persistent, const std::string& assets) {
  DataSources sources;
  auto folder = std::make_shared<engine::FolderReader>(std::filesystem::path(persistent) / "res/DataTable");
  sources.readTable = [folder](const std::string& fileName) { return folder->Read(fileName + ".json"); };
  sources.graphAssets = [assets]() {
    std::vector<AssetText> out;
    std::filesystem::path root = std::filesystem::path(assets);
    std::error_code ec;  // no Graphs folder: no graphs
    // An error while walking on also lands in ec and ends the loop, keeping the graphs found so
    // far.
    for (auto it = std::filesystem::recursive_directory_iterator(root / "Graphs", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
      // An unreadable file is kept with an empty text, so that LoadTableData fails with its path
      // instead of silently lacking a graph.
      auto text = engine::ReadWholeFile(it->path());
      // The walk gives paths that start with root/Graphs: the name below root by the text alone.
      out.push_back({it->path().lexically_relative(root).generic_string(), text.value_or("")});
    }
    return out;
  };
  return sources;
}

}  // namespace cfg
