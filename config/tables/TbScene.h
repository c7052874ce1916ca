#pragma once
// The table TbScene: rows of SceneSetting from the file "tbscene".
#include "config/Table.h"
#include "config/rows/SceneSetting.h"

namespace cfg {

class TbScene final : public ::cfg::Table<SceneSetting> {
 public:
  static constexpr const char* kFileName = "tbscene";
  static constexpr const char* kRegistrationName = "TbScene";
  TbScene() : Table("TbScene") {}
  explicit TbScene(const ::cfg::JsonNode& root) : Table("TbScene", root) {}
};

}  // namespace cfg
