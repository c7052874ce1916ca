#pragma once
// The table TbShop: rows of ShopSetting from the file "tbshop".
#include "config/Table.h"
#include "config/rows/ShopSetting.h"

namespace cfg {

class TbShop final : public ::cfg::Table<ShopSetting> {
 public:
  static constexpr const char* kFileName = "tbshop";
  static constexpr const char* kRegistrationName = "TbShop";
  TbShop() : Table("TbShop") {}
  explicit TbShop(const ::cfg::JsonNode& root) : Table("TbShop", root) {}
};

}  // namespace cfg
