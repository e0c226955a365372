// The seed and meter test-stand screens, for the screen table.
#pragma once

#include "gui/test_stand/calvex_ultra_print_screen.h"
#include "gui/test_stand/config_calvex_ultra_test_log_screen.h"
#include "gui/test_stand/config_calvex_ultra_adv_screen.h"
#include "gui/test_stand/config_calvex_ultra_edit_screen.h"
#include "gui/test_stand/config_calvex_ultra_screen.h"
#include "gui/test_stand/counter_detail_screen.h"
#include "gui/test_stand/seed_diagnostics_screen.h"
