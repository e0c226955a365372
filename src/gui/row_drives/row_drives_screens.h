// The row drive screens, each in its own header.
#pragma once

#include "gui/row_drives/config_motor_screen.h"
#include "gui/row_drives/drive_motor_calibration_screen.h"
#include "gui/row_drives/drive_section_edit_screen.h"
#include "gui/row_drives/insecticide_advanced_screen.h"
#include "gui/row_drives/insecticide_control_screen.h"
#include "gui/row_drives/insecticide_row_adjust_screen.h"
#include "gui/row_drives/krotor_insecticide_setup_screen.h"
#include "gui/row_drives/krotor_setup_screen.h"
#include "gui/row_drives/serial_motor_edit_screen.h"
#include "gui/row_drives/vellox_setup_screen.h"
