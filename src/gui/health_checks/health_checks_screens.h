// The health-check screens, each declared in its own header.
#pragma once

#include "gui/health_checks/hubs/krotor_health_check_screen.h"
#include "gui/health_checks/hubs/krotor_insecticide_calibration_screen.h"
#include "gui/health_checks/hubs/krotor_insecticide_health_check_screen.h"
#include "gui/health_checks/hubs/system_health_checks_screen.h"
#include "gui/health_checks/voltage_tests/krotor_insecticide_voltage_current_test_screen.h"
#include "gui/health_checks/voltage_tests/krotor_voltage_current_test_screen.h"
#include "gui/health_checks/voltage_tests/system_voltage_current_test_screen.h"
#include "gui/health_checks/voltage_tests/vellox_health_checks_screen.h"
#include "gui/health_checks/voltage_tests/vellox_voltage_current_test_screen.h"
