#pragma once
// Checks a streaming-assets folder: every table file loads on its own, every story graph
// parses, the content rules hold, and every picture the tables, the code and the layouts name
// exists (ArtCheck.h). Prints each finding on its own line.
#include <ostream>
#include <string>
#include <vector>

#include "config/TableCipher.h"

namespace cfg::validate {

struct ValidatorOptions {
  std::string assets;       // folder with res/DataTable/ and Graphs/
  TableCipher cipher;       // how the table files are enciphered
  bool requireAll = false;  // a table file that is not there counts as a failure
  std::string content;      // the content folder, for the art sources; empty: not checked
};

struct ValidatorSummary {
  std::vector<std::string> missing;  // table file names not in the folder
  int loadErrors = 0;                // tables or graphs that do not load
  int violations = 0;
  int skippedRules = 0;
  int warnings = 0;  // reported, not failing
  bool Passed(bool requireAll) const { return loadErrors == 0 && violations == 0 && (!requireAll || missing.empty()); }
};

ValidatorSummary ValidateAssets(const ValidatorOptions& options, std::ostream& out);

}  // namespace cfg::validate
