#pragma once
// The content rules run over a fixture's tables: every violation as its text, in report order.
// A fixture that does not load fails the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/TableFileReader.h"
#include "config/validate/RuleSet.h"
#include "tests/config/TableFixture.h"

namespace cfg::test {

inline std::vector<std::string> RuleViolations(TableFixture& fixture) {
  std::vector<LoadError> errors;
  LoadOptions options = fixture.Options();
  TableFileReader reader(options);
  auto tables = Tables::LoadEach(reader.AsLoader(), errors);
  EXPECT_TRUE(errors.empty()) << errors.front().ToString();
  validate::ValidationReport report;
  validate::DefaultRules().Run(*tables, report);
  std::vector<std::string> lines;
  for (const auto& v : report.Violations()) lines.push_back(v.ToString());
  return lines;
}

}  // namespace cfg::test
