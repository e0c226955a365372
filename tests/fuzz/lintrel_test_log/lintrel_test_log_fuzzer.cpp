// The Lintrel test log reader on any bytes: the text as one section of each
// kind, and as the whole log file. Whatever the text, the values reading
// checks stay within their ranges, and the records loaded, written out and
// loaded again write out the very same text.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "dataproc/health_checks/lintrel/lintrel_test_log.h"
#include "fuzz/support/fuzz_support.h"

namespace {

bool sections_counted(int32_t count, int32_t limit) { return count >= 0 && count <= limit; }

void check(const LintrelTestRecords& r) {
  if (r.power.lnm_count > 2 || r.stability.drive_motor_count < 0 || r.stability.drive_motor_count > 6 ||
      r.wiring.swath_section_count < 0 || r.wiring.swath_section_count > 54 || r.orientation.lnm_orientation < 0 ||
      r.orientation.lnm_orientation > 12 || !sections_counted(r.power.drive_motors_tested, kLintrelDriveMotors) ||
      !sections_counted(r.power.swath_sections_tested, kLintrelSwathSections) ||
      !sections_counted(r.wiring.drive_motor_section_total, kLintrelDriveMotors) ||
      !sections_counted(r.wiring.swath_section_total, kLintrelSwathSections)) {
    std::abort();
  }
}

// The four records as the log writes them, in a fresh file.
std::string written(const fuzz::ScratchFolder& folder, const LintrelTestRecords& r) {
  folder.write("written.csv", nullptr, 0);
  const LintrelTestLog log(folder.path() + "/written.csv");
  if (!log.append_section(lintrel_power_test_columns, r.power) ||
      !log.append_section(lintrel_stability_test_columns, r.stability) ||
      !log.append_section(lintrel_wiring_test_columns, r.wiring) ||
      !log.append_section(lintrel_orientation_test_columns, r.orientation)) {
    fuzz::fail_setup("writing the test log");
  }
  std::ifstream in(log.path());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LintrelTestRecords records;
  LintrelTestLog::read_section(lintrel_power_test_columns, text, records.power);
  LintrelTestLog::read_section(lintrel_stability_test_columns, text, records.stability);
  LintrelTestLog::read_section(lintrel_wiring_test_columns, text, records.wiring);
  LintrelTestLog::read_section(lintrel_orientation_test_columns, text, records.orientation);
  check(records);

  static const fuzz::ScratchFolder folder;
  folder.write("Orvane_LintrelTests.csv", data, size);
  const LintrelTestLog log(folder.path() + "/Orvane_LintrelTests.csv");
  log.load(records);
  check(records);

  const std::string text_once = written(folder, records);
  LintrelTestRecords again;
  LintrelTestLog(folder.path() + "/written.csv").load(again);
  if (written(folder, again) != text_once) std::abort();
  return 0;
}
