// The downforce screens, each in its own header.
#pragma once

#include "gui/downforce/down_force/config_down_force_setup_screen.h"
#include "gui/downforce/down_force/down_force_cal_screen.h"
#include "gui/downforce/down_force/down_force_control_screen.h"
#include "gui/downforce/kalvorn/kalvorn_air_purge_test_screen.h"
#include "gui/downforce/kalvorn/kalvorn_applied_force_test_screen.h"
#include "gui/downforce/kalvorn/kalvorn_test_screen.h"
#include "gui/downforce/kalvorn/kalvorn_voltage_current_test_screen.h"
#include "gui/downforce/nimbrel/nimbrel_diagnostics_screen.h"
#include "gui/downforce/nimbrel/weight_mgmt_auto_setup_screen.h"
#include "gui/downforce/nimbrel/weight_mgmt_control_screen.h"
