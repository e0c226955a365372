#include "dataproc/health_checks/lintrel/lintrel_test_holder.h"

#include <utility>

#include "dataproc/health_check_outputs/health_check_outputs.h"
#include "packets/gui_packets.h"

LintrelTestHolder::LintrelTestHolder(HealthCheckOutputs& outputs, std::string path)
    : outputs_(outputs), log_(std::move(path)) {}

int LintrelTestHolder::load() {
  if (log_.load(records_) == 0) return 0;
  send_to_gui();
  return 1;
}

void LintrelTestHolder::send_to_gui() {
  outputs_.post_gui_record(GUI_DATA_IN_LINTREL_TEST_LOG, &records_, sizeof records_);
}

template <typename Record>
void LintrelTestHolder::keep(Record& kept, const LintrelResultTable<Record>& table, const Record& record) {
  kept = record;
  log_.append_section(table, record);
  send_to_gui();
}

void LintrelTestHolder::store(const LintrelPowerTestResults& record) {
  keep(records_.power, lintrel_power_test_columns, record);
}

void LintrelTestHolder::store(const LintrelStabilityTestResults& record) {
  keep(records_.stability, lintrel_stability_test_columns, record);
}

void LintrelTestHolder::store(const LintrelWiringTestResults& record) {
  keep(records_.wiring, lintrel_wiring_test_columns, record);
}

void LintrelTestHolder::store(const LintrelOrientationTestResults& record) {
  keep(records_.orientation, lintrel_orientation_test_columns, record);
}
