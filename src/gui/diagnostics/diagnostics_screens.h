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
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_krotor_screen.h"
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_seed_data_screen.h"
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_srm_screen.h"
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_load_cell_screen.h"
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_blower_control_screen.h"
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_flow_reducer_screen.h"
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_vellox_screen.h"
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_tessik_connector_screen.h"
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_rum_screen.h"
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_kalvorn_screen.h"
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_systems_screen.h"
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_wprism_screen.h"
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_tessikfirmer_screen.h"
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_aux_screen.h"
#include "gui/diagnostics/logs_tools/config_hidden_diag_screen.h"
