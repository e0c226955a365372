// The calibration objects of the data processing thread: variable-rate
// gear ratio, swath clutch and liquid motor.
#pragma once

#include "dataproc/monitors/calibrations/liquid_motor_cal.h"
#include "dataproc/monitors/calibrations/swath_clutch_cal.h"
#include "dataproc/monitors/calibrations/vr_gear_ratio_cal.h"
