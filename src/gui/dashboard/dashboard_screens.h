// The screens of this folder: the run screen, its view settings, the chart
// summary and the level-2 screens behind its tiles.
#pragma once

#include "gui/dashboard/config_dash_view_screen.h"
#include "gui/dashboard/dashboard_duv_summary.h"
#include "gui/dashboard/dashboard_screen.h"
#include "gui/dashboard/level2_down_force_screens.h"
#include "gui/dashboard/level2_kdose_meridox_screen.h"
