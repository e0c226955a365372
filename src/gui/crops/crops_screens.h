// The crop and seed hybrid screens of the setup area.
#pragma once

#include "gui/crops/config_alert_economics_screen.h"
#include "gui/crops/config_crops_tab_screen.h"
