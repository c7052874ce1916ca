#pragma once
// The table TbItem: rows of ItemSetting from the file "item_tbitem".
#include "config/Table.h"
#include "config/rows/ItemSetting.h"

namespace cfg::item {

class TbItem final : public ::cfg::Table<ItemSetting> {
 public:
  static constexpr const char* kFileName = "item_tbitem";
  static constexpr const char* kRegistrationName = "item.TbItem";
  TbItem() : Table("TbItem") {}
  explicit TbItem(const ::cfg::JsonNode& root) : Table("TbItem", root) {}
};

}  // namespace cfg::item
