// The data processing thread's holder of the Lintrel results: the last
// completed run of the power, stability, wiring and orientation checks,
// loaded from the test log at start-up, extended by every completed run
// and posted whole to the GUI whenever it changes.
#pragma once

#include <string>

#include "dataproc/health_checks/lintrel/lintrel_test_log.h"

class HealthCheckOutputs;

class LintrelTestHolder {
 public:
  explicit LintrelTestHolder(HealthCheckOutputs& outputs, std::string path = LintrelTestLog::kDefaultPath);

  void clear() { LintrelTestLog::clear(records_); }
  // Loads the log and posts the holder: 1. 0, with nothing changed and
  // nothing posted, when the file cannot be opened.
  int load();
  // GUI_DATA_IN_LINTREL_TEST_LOG with the four records.
  void send_to_gui();

  // A completed run: the record replaces the holder's, its section is
  // appended to the log and the holder is posted.
  void store(const LintrelPowerTestResults& record);
  void store(const LintrelStabilityTestResults& record);
  void store(const LintrelWiringTestResults& record);
  void store(const LintrelOrientationTestResults& record);

  const LintrelTestRecords& records() const { return records_; }
  const LintrelTestLog& log() const { return log_; }

 private:
  template <typename Record>
  void keep(Record& kept, const LintrelResultTable<Record>& table, const Record& record);

  HealthCheckOutputs& outputs_;
  LintrelTestLog log_;
  LintrelTestRecords records_;
};
