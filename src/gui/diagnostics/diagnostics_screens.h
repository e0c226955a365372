// The diagnostics screens: until each is built, it shows
// the standard frame with its title, window id and name.
#pragma once

#include "gui/diagnostics/config_diagnostic_level_two_kdose_one_screen.h"
#include "gui/diagnostics/config_diagnostic_level_two_kdose_two_screen.h"
#include "gui/diagnostics/config_diagnostic_level_two_meridox_one_screen.h"
#include "gui/diagnostics/config_diagnostic_level_two_meridox_two_screen.h"
#include "gui/diagnostics/config_diagnostic_screen.h"
#include "gui/diagnostics/device_status_screen.h"
#include "gui/diagnostics/gyro_accelerometer_test_screen.h"

#include "gui/diagnostics/system_log_screen.h"
#include "gui/diagnostics/krotor_level_two_screen.h"
#include "gui/diagnostics/seed_data_level_two_screen.h"
#include "gui/diagnostics/srm_level_two_screen.h"
#include "gui/diagnostics/load_cell_level_two_screen.h"
#include "gui/diagnostics/blower_control_level_two_screen.h"
#include "gui/diagnostics/flow_reducer_level_two_screen.h"
#include "gui/diagnostics/vellox_level_two_screen.h"
#include "gui/diagnostics/tessik_connector_level_two_screen.h"
#include "gui/diagnostics/rum_level_two_screen.h"
#include "gui/diagnostics/kalvorn_level_two_screen.h"
#include "gui/diagnostics/systems_level_two_screen.h"
#include "gui/diagnostics/wprism_level_two_screen.h"
#include "gui/diagnostics/tessikfirmer_level_two_screen.h"
#include "gui/diagnostics/aux_level_two_screen.h"
#include "gui/diagnostics/hidden_diag_screen.h"
