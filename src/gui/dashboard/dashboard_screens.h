// The screens of this folder: the run screen, its view settings, the chart
// summary and the level-2 screens behind its tiles.
#pragma once

#include "gui/dashboard/layout/config_dash_view_screen.h"
#include "gui/dashboard/layout/dashboard_duv_summary.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard/system_tiles/level2_down_force_screens.h"
#include "gui/dashboard/system_tiles/level2_kdose_meridox_screen.h"
