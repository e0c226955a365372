// The GPS, geometry, swath and boundary screens.
#pragma once

#include "gui/gps_swath/gps/config_gps_configuration_screen.h"
#include "gui/gps_swath/gps/config_gps_offset_check_screen.h"
#include "gui/gps_swath/gps/config_gps_offset_edit_screen.h"
#include "gui/gps_swath/gps/config_gps_raw_log_screen.h"
#include "gui/gps_swath/gps/config_gps_setup_screen.h"
#include "gui/gps_swath/gps/config_tractor_model_screen.h"
#include "gui/gps_swath/swath/config_swath_calibration_screen.h"
#include "gui/gps_swath/swath/config_swath_control_screen.h"
#include "gui/gps_swath/swath/config_swath_control_style_screen.h"
#include "gui/gps_swath/swath/config_swath_coverage_screen.h"
#include "gui/gps_swath/swath/record_boundary_screen.h"
#include "gui/gps_swath/swath/simulated_headlands_screen.h"
