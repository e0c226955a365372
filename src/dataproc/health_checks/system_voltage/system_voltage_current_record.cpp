/*
 * Prepares the GUI record for a run and then gathers the lowest Kalvorn voltages into it.
 * init_system_record has to come before the first fold, because a zero count is what marks a
 * lowest value as not yet set. Each response then goes through fold_kalvorn_voltages, which
 * updates the run's record and, when given, the period's CSV statistics by the same rule.
 */
#include "dataproc/health_checks/system_voltage/system_voltage_current_record.h"

#include "debuglog/debug_log.h"
#include "platform/clock.h"

// Builds a fresh record from the type's defaults and copies back what describes the run. A new
// setting added to the record must be copied here too, or it is lost at the start.
void init_system_record(GuiSystemVoltageCurrentTestRecord& record) {
  GuiSystemVoltageCurrentTestRecord fresh{};
  fresh.pre_speed_us = record.pre_speed_us;
  fresh.settle_us = record.settle_us;
  fresh.data_us = record.data_us;
  fresh.post_data_us = record.post_data_us;
  fresh.total_us = record.total_us;
  fresh.rows_count = record.rows_count;
  fresh.vellox_speed_mph = record.vellox_speed_mph;
  fresh.krotor_speed_rps = record.krotor_speed_rps;
  fresh.stage = record.stage;
  fresh.tank_count = record.tank_count;
  fresh.krotor_tested = record.krotor_tested;
  fresh.second_tank = record.second_tank;
  fresh.kalvorn_tested = record.kalvorn_tested;
  fresh.vellox_tested = record.vellox_tested;
  record = fresh;
}

namespace {

// Lowers a lowest value whose count is 0 or which the value is below;
// true when it did.
bool lower_counted(uint16_t& lowest, uint16_t& count, uint16_t value, const char* what, int srm, bool log) {
  // A count of 0 accepts the first value, since the stored lowest is still 0 and nothing could be
  // below it. An equal value changes nothing.
  if (count != 0 && value >= lowest) return false;
  if (log) {
    debug_printf(DLOG_TS
                 "SystemVoltageCurrentTest process_srm_voltage_current_response srm=%d %s updated from %.2f "
                 "to %.2f\n",
                 get_current_time_us(), srm, what, lowest / 100.0, value / 100.0);
  }
  lowest = value;
  return true;
}

}  // namespace

// The two counts differ in meaning: the record's updates rise when the lowest value falls, the CSV
// counts with every valid value. After active values 1250, 1300 and 1240 the lowest is 1240 in
// both, with active_updates 2 and active_count 3.
bool fold_kalvorn_voltages(GuiSystemKalvornRecord& position, SystemKalvornCsvStats* csv, uint16_t idle_x100,
                           uint16_t active_x100, int srm, bool log) {
  bool changed = false;
  if (system_kalvorn_volts_valid(active_x100)) {
    if (lower_counted(position.active_min, position.active_updates, active_x100, "results active", srm, log)) {
      ++position.active_updates;
      changed = true;
    }
    if (csv != nullptr) {
      // The count must be raised after this call, which takes 0 as the sign of the period's first
      // value. The result is dropped because a change in the CSV statistics alone is no reason to
      // report the GUI record as changed.
      lower_counted(csv->active_min, csv->active_count, active_x100, "csv active", srm, log);
      ++csv->active_count;
    }
  }
  if (system_kalvorn_volts_valid(idle_x100)) {
    if (lower_counted(position.idle_min, position.idle_updates, idle_x100, "results idle", srm, log)) {
      ++position.idle_updates;
      changed = true;
    }
    if (csv != nullptr) {
      lower_counted(csv->idle_min, csv->idle_count, idle_x100, "csv idle", srm, log);
      ++csv->idle_count;
    }
  }
  return changed;
}
