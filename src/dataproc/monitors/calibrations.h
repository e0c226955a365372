// The calibration objects of the data processing thread: variable-rate
// gear ratio, swath clutch and liquid motor.
#pragma once

#include "dataproc/monitors/liquid_motor_cal.h"
#include "dataproc/monitors/swath_clutch_cal.h"
#include "dataproc/monitors/vr_gear_ratio_cal.h"
