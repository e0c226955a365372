// The system voltage/current test's GUI record: its start contents and
// the Kalvorn positions' lowest voltages.
#pragma once

#include "packets/gui_test_records.h"

// Statuses and passes 1; counts, sums, voltage pairs, times, reporting
// counts, the position count, the tank index and the state 0; the
// durations, speeds, stage, tank count, device flags and the run's row
// count stay.
void init_system_record(GuiSystemVoltageCurrentTestRecord& record);

// A Kalvorn position's lowest valid voltages of one CSV period (1/100 V).
struct SystemKalvornCsvStats {
  uint16_t active_count;
  uint16_t active_min;
  uint16_t idle_count;
  uint16_t idle_min;
};

// A response voltage of 0 or 60.00 V carries no value.
constexpr bool system_kalvorn_volts_valid(uint16_t volts_x100) { return volts_x100 != 0 && volts_x100 != 6000; }

// Folds a response's idle and active voltages (1/100 V) into the position's
// lowest values and, with csv, into the period's; true when the position's
// record changed.
bool fold_kalvorn_voltages(GuiSystemKalvornRecord& position, SystemKalvornCsvStats* csv, uint16_t idle_x100,
                           uint16_t active_x100, int srm, bool log);
