// The level-2 screens behind the dashboard tiles that live in this folder.
#pragma once

#include "gui/dashboard/config_dash_view_screen.h"
#include "gui/dashboard/dashboard_duv_summary.h"
#include "gui/dashboard/dashboard_screen.h"
#include "gui/dashboard/level2_down_force_screens.h"
#include "gui/dashboard/level2_kdose_meridox_screen.h"
