// The screens of this folder: the run screen, its view settings and the
// chart summary.
#pragma once

#include "gui/dashboard/layout/config_dash_view_screen.h"
#include "gui/dashboard/layout/dashboard_duv_summary.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"
