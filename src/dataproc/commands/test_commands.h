// The commands that start and stop calibrations, health checks and tests:
// each writes its trace lines under its debug options and hands the
// request to its object, or to the planter control thread for the meter
// auto-load calibrations (kinds 11 and 23).
#pragma once

#include <cstdint>

class CommandServices;

// Handles PROC_CMD_START_CALIBRATION and _CANCEL_CALIBRATION, the test
// starts and stops and the down-force health check; other types do nothing.
void handle_test_command(int32_t type, const void* packet, CommandServices& services);
