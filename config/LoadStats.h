#pragma once
// Time spent in each step of a table load, in seconds, summed over the files (and over the
// threads: with worker threads the steps add up to more than the load took).
#include <cstddef>

namespace cfg {

struct LoadStats {
  double read = 0;
  double base64 = 0;
  double des = 0;
  double parse = 0;
  double rows = 0;
  double wait = 0;  // the loading thread waiting for the workers to decipher a file
  std::size_t files = 0;
  std::size_t fileBytes = 0;  // as read
  std::size_t jsonBytes = 0;  // after deciphering
  int workers = 0;            // worker threads of the last load
  double Total() const { return read + base64 + des + parse + rows; }
};

}  // namespace cfg
