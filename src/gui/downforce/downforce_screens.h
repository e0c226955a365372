// The downforce screens, each in its own header.
#pragma once

#include "gui/downforce/config_down_force_setup_screen.h"
#include "gui/downforce/down_force_cal_screen.h"
#include "gui/downforce/down_force_control_screen.h"
#include "gui/downforce/kalvorn_air_purge_test_screen.h"
#include "gui/downforce/kalvorn_applied_force_test_screen.h"
#include "gui/downforce/kalvorn_test_screen.h"
#include "gui/downforce/kalvorn_voltage_current_test_screen.h"
#include "gui/downforce/nimbrel_diagnostics_screen.h"
#include "gui/downforce/weight_mgmt_auto_setup_screen.h"
#include "gui/downforce/weight_mgmt_control_screen.h"
