// The diagnostics screens: until each is built, it shows
// the standard frame with its title, window id and name.
#pragma once

#include "gui/diagnostics/diag_tab/config_diagnostic_screen.h"
#include "gui/diagnostics/diag_tab/device_status_screen.h"
#include "gui/diagnostics/kdose_pages/config_diagnostic_level_two_kdose_one_screen.h"
#include "gui/diagnostics/kdose_pages/config_diagnostic_level_two_kdose_two_screen.h"
#include "gui/diagnostics/kdose_pages/config_diagnostic_level_two_meridox_one_screen.h"
#include "gui/diagnostics/kdose_pages/config_diagnostic_level_two_meridox_two_screen.h"
#include "gui/diagnostics/logs_tools/gyro_accelerometer_test_screen.h"

#include "gui/diagnostics/logs_tools/system_log_screen.h"
#include "gui/diagnostics/drive_pages/krotor_level_two_screen.h"
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_seed_data_screen.h"
#include "gui/diagnostics/row_module_pages/srm_level_two_screen.h"
#include "gui/diagnostics/row_module_pages/load_cell_level_two_screen.h"
#include "gui/diagnostics/drive_pages/blower_control_level_two_screen.h"
#include "gui/diagnostics/drive_pages/flow_reducer_level_two_screen.h"
#include "gui/diagnostics/row_module_pages/vellox_level_two_screen.h"
#include "gui/diagnostics/row_module_pages/tessik_connector_level_two_screen.h"
#include "gui/diagnostics/row_module_pages/rum_level_two_screen.h"
#include "gui/diagnostics/drive_pages/kalvorn_level_two_screen.h"
#include "gui/diagnostics/drive_pages/systems_level_two_screen.h"
#include "gui/diagnostics/row_module_pages/wprism_level_two_screen.h"
#include "gui/diagnostics/row_module_pages/tessikfirmer_level_two_screen.h"
#include "gui/diagnostics/row_module_pages/aux_level_two_screen.h"
#include "gui/diagnostics/logs_tools/hidden_diag_screen.h"
