// The row drive screens, each in its own header.
#pragma once

#include "gui/row_drives/config_motor_screen.h"
#include "gui/row_drives/config_drive_motor_calibration_screen.h"
#include "gui/row_drives/config_drive_motor_edit_screen.h"
#include "gui/row_drives/config_krotor_insecticide_advanced_screen.h"
#include "gui/row_drives/config_krotor_insecticide_control_screen.h"
#include "gui/row_drives/config_krotor_insecticide_row_adjust_screen.h"
#include "gui/row_drives/config_krotor_insecticide_setup_screen.h"
#include "gui/row_drives/config_krotor_setup_screen.h"
#include "gui/row_drives/config_serial_motor_edit_screen.h"
#include "gui/row_drives/config_vellox_setup_screen.h"
