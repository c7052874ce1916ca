#pragma once
// The table TbSonMail: rows of SonMailSetting from the file "tbsonmail".
#include "config/Table.h"
#include "config/rows/SonMailSetting.h"

namespace cfg {

class TbSonMail final : public ::cfg::Table<SonMailSetting> {
 public:
  static constexpr const char* kFileName = "tbsonmail";
  static constexpr const char* kRegistrationName = "TbSonMail";
  TbSonMail() : Table("TbSonMail") {}
  explicit TbSonMail(const ::cfg::JsonNode& root) : Table("TbSonMail", root) {}
};

}  // namespace cfg
