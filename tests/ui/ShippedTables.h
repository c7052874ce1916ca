#pragma once
// The shipped tables, read from the built assets as the game reads them (RUINCITY_ASSETS_DIR).
#include <string>

#include "config/DataSources.h"
#include "config/DataTable.h"
#include "config/TableCipher.h"
#include "core/CryptoSettings.h"

#include <gtest/gtest.h>

namespace uitest {

inline void LoadShippedTables() {
  cfg::DataTable::Reset();
  const std::string assets = RUINCITY_ASSETS_DIR;
  auto settings = core::CryptoSettings::LoadFile(assets + "/settings/crypto.json");
  ASSERT_TRUE(settings.has_value());
  cfg::LoadOptions options;
  options.sources = cfg::DataSources::FromFolders(assets, assets);
  options.cipher = cfg::TableCipher::FromSettings(*settings);
  auto error = cfg::DataTable::LoadTableData(options);
  ASSERT_FALSE(error.has_value()) << error->ToString();
}

}  // namespace uitest
