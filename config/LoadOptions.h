#pragma once
// What a table load reads from and how it deciphers.
#include "config/DataSources.h"
#include "config/LoadStats.h"
#include "config/TableCipher.h"

namespace cfg {

struct LoadOptions {
  DataSources sources;
  TableCipher cipher = TableCipher::Current();
  LoadStats* stats = nullptr;  // when set, the time of each step is added to it
};

}  // namespace cfg
