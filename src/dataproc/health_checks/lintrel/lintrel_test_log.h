// The Lintrel test log: a text file of sections, one appended per completed
// Lintrel health check, from which the newest record of each kind is read
// back. Every access to the file holds one process-wide lock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dataproc/health_checks/lintrel/lintrel_result_tables.h"
#include "dataproc/health_checks/lintrel/lintrel_test_results.h"

// One record of each kind, as the results screens show them; the GUI
// packet carries them whole.
struct LintrelTestRecords {
  LintrelPowerTestResults power;
  LintrelStabilityTestResults stability;
  LintrelWiringTestResults wiring;
  LintrelOrientationTestResults orientation;
};
static_assert(sizeof(LintrelTestRecords) == sizeof(GuiLintrelTestLogRecord));

class LintrelTestLog {
 public:
  static constexpr const char* kDefaultPath = "./data/Orvane_LintrelTests.csv";
  // The log's name on the USB drive.
  static constexpr const char* kExportName = "Orvane_LintrelTests.csv";
  // Lines read per section; the rest of a longer section is ignored.
  static constexpr int kMaxSectionLines = 500;
  // Longest line read from the file; the rest of a longer line is dropped.
  static constexpr std::size_t kMaxLineLength = 4096;
  // Lines scanned; a section still open at the limit is not loaded.
  static constexpr int kMaxFileLines = 100'000;

  explicit LintrelTestLog(std::string path = kDefaultPath);

  // Appends the table's header line and one line per row ("name=,value", or
  // "name_N=,value" for N = 1..count of an indexed row). False, with nothing
  // written, when the file cannot be opened for appending or written.
  template <typename Record>
  bool append_section(const LintrelResultTable<Record>& table, const Record& record) const;

  // Fills record from the lines of one section (without its header): each
  // line is split at its first "=", one leading "," of the value dropped,
  // and the first row whose name matches takes it. Lines without "=", lines
  // matching no row and indexed lines numbered outside 1..count are ignored.
  template <typename Record>
  static void read_section(const LintrelResultTable<Record>& table, std::string_view text, Record& record);

  // Clears the four records, then fills each from the last section of its
  // kind in the file (a section runs to the next line that begins like a
  // header line); 1. 0, with the records unchanged, when the file cannot be
  // opened.
  int load(LintrelTestRecords& records) const;
  static void clear(LintrelTestRecords& records);

  // Copies the file, when it exists, to the USB drive's folder of the
  // display with that serial number; the copy's result, true without a file.
  bool export_csv(uint32_t serial_number) const;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
