/*
 * Resets a record by filling a fresh one with the run's set-up and copying it back. A field not
 * listed here returns to its default at each reset, so new set-up fields must be added to the
 * list.
 */
#include "dataproc/health_checks/system_voltage_current_record.h"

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
