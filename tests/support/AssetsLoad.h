#pragma once
// Load options that read a built streaming-assets folder the way the game does: tables from
// res/DataTable, story graphs from Graphs, deciphered under the given settings.
#include <filesystem>

#include "config/LoadOptions.h"
#include "core/CryptoSettings.h"

namespace testsupport {

inline cfg::LoadOptions AssetsLoadOptions(const std::filesystem::path& assets, const core::CryptoSettings& settings) {
  cfg::LoadOptions options;
  options.sources = cfg::DataSources::FromFolders(assets.string(), assets.string());
  options.cipher = cfg::TableCipher::FromSettings(settings);
  return options;
}

}  // namespace testsupport
