// The start contents of the system voltage/current test's GUI record.
#pragma once

#include "packets/gui_test_records.h"

// Statuses and passes 1; counts, sums, voltage pairs, times, reporting
// counts, the position count, the tank index and the state 0; the
// durations, speeds, stage, tank count, device flags and the run's row
// count stay.
void init_system_record(GuiSystemVoltageCurrentTestRecord& record);
