// The level-2 detail screens behind the run screen's tiles, for the screen
// table.
#pragma once

#include "gui/dashboard_base/level_two/level2_down_force_screens.h"
#include "gui/dashboard_base/level_two/level2_economic_loss_screen.h"
#include "gui/dashboard_base/level_two/level2_kdose_meridox_screen.h"
#include "gui/dashboard_base/level_two/level2_placement_screen.h"
#include "gui/dashboard_base/level_two/level2_population_screen.h"
#include "gui/dashboard_base/level_two/level2_ride_quality_screen.h"
#include "gui/dashboard_base/level_two/level2_singulation_screen.h"
#include "gui/dashboard_base/level_two/level2_sri_screen.h"
#include "gui/dashboard_base/level_two/level2_vacuum_screen.h"
