/*
 * Resets and averages the record of a run and packs it into the three GUI layouts. Two templates
 * fill the fields that layouts have in common, the second building on the first, and the functions
 * at the end add what is particular to each layout. Packing only reads the record, so it can be
 * repeated at any point of a run.
 */
#include "dataproc/health_checks/kalvorn/kalvorn_run_record.h"

void KalvornRunRecord::clear(bool keep_times) {
  test_state = 0;
  percent_complete = 0;
  // Everything but present returns to its default in one assignment, so a field added to
  // KalvornModuleResult is reset without a change here.
  for (KalvornModuleResult& module : modules) module = KalvornModuleResult{.present = module.present};
  expected_count = 0;
  responding_count = 0;
  pass = 0;
  start_wall_s = 0;
  if (!keep_times) start_us = remaining_us = 0;
  extremes = KalvornVoltageExtremes{};
}

int32_t KalvornRunRecord::mean_percent() const {
  int64_t sum = 0;
  int32_t answered = 0;
  for (const KalvornModuleResult& module : modules) {
    if (module.responses == 0) continue;
    sum += module.percent;
    ++answered;
  }
  // Integer division cuts the fraction: 100, 100 and 99 give 299 / 3 = 99, so the mean does not
  // reach 100 early. The zero test prevents a division by 0 before the first answer.
  return answered == 0 ? 0 : static_cast<int32_t>(sum / answered);
}

namespace {

// The state, the percents and each module's answers: every layout has them.
template <typename Record>
Record kalvorn_answers_record(const KalvornRunRecord& run) {
  // Value-initialised, so a field that no later step fills is sent as 0.
  Record record{};
  record.test_state = run.test_state;
  record.percent_complete = run.percent_complete;
  for (int i = 0; i < kGuiKalvornModules; ++i) {
    const KalvornModuleResult& module = run.modules[static_cast<std::size_t>(i)];
    record.percent[i] = module.percent;
    record.srm_results_received[i] = module.responses;
    record.status[i] = module.status;
  }
  return record;
}

// The fields the force and voltage/current layouts share.
template <typename Record>
Record kalvorn_counted_record(const KalvornRunRecord& run) {
  auto record = kalvorn_answers_record<Record>(run);
  for (int i = 0; i < kGuiKalvornModules; ++i) record.present[i] = run.modules[static_cast<std::size_t>(i)].present;
  record.expected_count = run.expected_count;
  record.present_count = run.present_count;
  record.responding_count = run.responding_count;
  record.pass = run.pass;
  record.start_wall_s = run.start_wall_s;
  return record;
}

}  // namespace

GuiKalvornAirPurgeTestRecord air_purge_record(const KalvornRunRecord& run) {
  auto record = kalvorn_answers_record<GuiKalvornAirPurgeTestRecord>(run);
  record.start_us = run.start_us;
  return record;
}

GuiKalvornForceTestRecord force_record(const KalvornRunRecord& run) {
  auto record = kalvorn_counted_record<GuiKalvornForceTestRecord>(run);
  for (int i = 0; i < kGuiKalvornModules; ++i) record.responded[i] = run.modules[static_cast<std::size_t>(i)].responded;
  record.start_us = run.start_us;
  record.remaining_us = run.remaining_us;
  return record;
}

// Fills neither start_us nor remaining_us, unlike the force record. The voltages are passed on in
// hundredths of a volt, unscaled.
GuiKalvornVoltageCurrentTestRecord voltage_current_record(const KalvornRunRecord& run) {
  auto record = kalvorn_counted_record<GuiKalvornVoltageCurrentTestRecord>(run);
  record.largest_drop = run.extremes.largest_drop;
  record.largest_idle = run.extremes.largest_idle;
  record.largest_active = run.extremes.largest_active;
  record.smallest_idle = run.extremes.smallest_idle;
  record.smallest_active = run.extremes.smallest_active;
  record.smallest_drop = run.extremes.smallest_drop;
  for (int i = 0; i < kGuiKalvornModules; ++i) {
    const KalvornModuleResult& module = run.modules[static_cast<std::size_t>(i)];
    record.module_pass[i] = module.pass;
    record.idle[i] = module.idle;
    record.active[i] = module.active;
  }
  return record;
}
