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
  // Threads that decipher the files while the loading thread parses them and builds the rows:
  // below 0 one less than the machine has cores (at most kMaxWorkers); 0 none, so every file is
  // read, deciphered and parsed in turn on the loading thread.
  int workers = -1;
  static constexpr int kMaxWorkers = 7;
  // The number of worker threads these options ask for on this machine.
  int Workers() const;
};

}  // namespace cfg
