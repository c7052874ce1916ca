#pragma once
// The table TbLanguage: rows of LanguageSetting from the file "tblanguage".
#include "config/Table.h"
#include "config/rows/LanguageSetting.h"

namespace cfg {

class TbLanguage final : public ::cfg::Table<LanguageSetting> {
 public:
  static constexpr const char* kFileName = "tblanguage";
  static constexpr const char* kRegistrationName = "TbLanguage";
  TbLanguage() : Table("TbLanguage") {}
  explicit TbLanguage(const ::cfg::JsonNode& root) : Table("TbLanguage", root) {}
};

}  // namespace cfg
