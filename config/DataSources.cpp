#include "config/DataSources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace cfg {

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace

std::string TableFilePath(const std::string& fileName) { return "res/DataTable/" + fileName + ".json"; }

DataSources DataSources::FromFolders(const std::string& persistent, const std::string& assets) {
  DataSources sources;
  sources.readTable = [persistent](const std::string& fileName) {
    return ReadFile(std::filesystem::path(persistent) / TableFilePath(fileName));
  };
  sources.graphAssets = [assets]() {
    std::vector<AssetText> out;
    std::filesystem::path root = std::filesystem::path(assets);
    std::error_code ec;
    if (!std::filesystem::is_directory(root / "Graphs", ec)) return out;
    for (auto it = std::filesystem::recursive_directory_iterator(root / "Graphs", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file() || it->path().extension() != ".json") continue;
      auto text = ReadFile(it->path());
      out.push_back({std::filesystem::relative(it->path(), root).generic_string(), text.value_or("")});
    }
    return out;
  };
  return sources;
}

}  // namespace cfg
