// The Lintrel test log reader on any bytes: the text as one section of each
// kind, and as the whole log file. Whatever the text, the values reading
// checks stay within their ranges.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dataproc/lintrel_test_log.h"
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
  return 0;
}
