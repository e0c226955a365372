// The field tables of the four Lintrel result records: for each stored field
// or field group its name in the test log and the functions that print it
// and read it back. Built at compile time, read-only.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "dataproc/health_checks/lintrel/lintrel_test_results.h"

// A row has either the plain pair (parse, print) or the indexed pair with a
// count: an indexed row stands for count log lines "<name>_<N>", N = 1..count,
// element N - 1 on each.
template <typename Record>
struct LintrelTestColumn {
  const char* name;
  void (*parse)(Record& record, std::string_view text) = nullptr;
  std::string (*print)(const Record& record) = nullptr;
  void (*parse_indexed)(Record& record, std::string_view text, int index) = nullptr;
  std::string (*print_indexed)(const Record& record, int index) = nullptr;
  int count = 0;
};

// A record kind's section header line in the log and its rows in order.
template <typename Record>
struct LintrelResultTable {
  const char* header;
  std::span<const LintrelTestColumn<Record>> fields;
};

extern const LintrelResultTable<LintrelPowerTestResults> lintrel_power_test_columns;
extern const LintrelResultTable<LintrelStabilityTestResults> lintrel_stability_test_columns;
extern const LintrelResultTable<LintrelWiringTestResults> lintrel_wiring_test_columns;
extern const LintrelResultTable<LintrelOrientationTestResults> lintrel_orientation_test_columns;
