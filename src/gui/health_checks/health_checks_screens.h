// The health-check screens, each declared in its own header.
#pragma once

#include "gui/health_checks/krotor_health_check_screen.h"
#include "gui/health_checks/krotor_insecticide_health_check_screen.h"
#include "gui/health_checks/krotor_insecticide_vc_test_screen.h"
#include "gui/health_checks/krotor_vc_test_screen.h"
#include "gui/health_checks/system_health_checks_screen.h"
#include "gui/health_checks/vellox_health_checks_screen.h"
#include "gui/health_checks/system_vc_test_screen.h"
#include "gui/health_checks/vellox_vc_test_screen.h"
#include "gui/health_checks/krotor_insecticide_calibration_screen.h"
