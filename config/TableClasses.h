#pragma once
// The table classes, one per line of config/TableList.h: TbItem holds the rows of ItemSetting
// read from "item_tbitem", and so on.
#include "config/Json.h"
#include "config/Table.h"
#include "config/TableList.h"

#define CFG_TABLE_CLASS(NS, TB, ROW, FILE, REG)                    \
  namespace NS {                                                   \
  class TB final : public ::cfg::Table<ROW> {                      \
   public:                                                         \
    static constexpr const char* kFileName = FILE;                 \
    static constexpr const char* kRegistrationName = REG;          \
    TB() : Table(#TB) {}                                           \
    explicit TB(const ::cfg::JsonNode& root) : Table(#TB, root) {} \
  };                                                               \
  }
CFG_TABLES(CFG_TABLE_CLASS)
#undef CFG_TABLE_CLASS
