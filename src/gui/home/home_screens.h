// The home screens, for the screen table.
#pragma once

#include "gui/home/display/config_dashboard_buttons_screen.h"
#include "gui/home/display/config_dashboard_left_buttons_screen.h"
#include "gui/home/display/config_dashboard_map_buttons_screen.h"
#include "gui/home/display/config_display_brightness_screen.h"
#include "gui/home/display/config_display_screen.h"
#include "gui/home/display/touchscreen_cal_screen.h"
#include "gui/home/notes/notes_screen.h"
#include "gui/home/row_details/row_details_screen.h"
#include "gui/home/status_screens/glimora_screen.h"
#include "gui/home/status_screens/replay_status_screen.h"
#include "gui/home/status_screens/weather_control_screen.h"
