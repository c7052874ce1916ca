#pragma once
// The table TbZhanLing: rows of ZhanLingSetting from the file "tbzhanling".
#include "config/Table.h"
#include "config/rows/ZhanLingSetting.h"

namespace cfg {

class TbZhanLing final : public ::cfg::Table<ZhanLingSetting> {
 public:
  static constexpr const char* kFileName = "tbzhanling";
  static constexpr const char* kRegistrationName = "TbZhanLing";
  TbZhanLing() : Table("TbZhanLing") {}
  explicit TbZhanLing(const ::cfg::JsonNode& root) : Table("TbZhanLing", root) {}
};

}  // namespace cfg
