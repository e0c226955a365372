// The diagnostics screens: until each is built, it shows
// the standard frame with its title, window id and name.
#pragma once

#include "gui/diagnostics/config_diagnostic_level_two_kdose_one_screen.h"
#include "gui/diagnostics/config_diagnostic_level_two_kdose_two_screen.h"
#include "gui/diagnostics/config_diagnostic_level_two_meridox_one_screen.h"
#include "gui/diagnostics/config_diagnostic_level_two_meridox_two_screen.h"
#include "gui/diagnostics/config_diagnostic_screen.h"
#include "gui/diagnostics/device_status_screen.h"
#include "gui/diagnostics/gyro_accelerometer_test_screen.h"
#include "gui/screen_base/placeholder_screen.h"
#include "gui/window/window_manager.h"

namespace Gui {

// Until it is built, window 57's Down cell already leads on along the
// hidden service chain, to the hidden system screen (window 56).
class ConfigHiddenDiagScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
  void down_release(GtkWidget*, GdkEventButton*) override {
    if (window_id() == 57) show_window(56, 0, 0, 1, -1);
  }
};

}  // namespace Gui

#include "gui/diagnostics/system_log_screen.h"
#include "gui/diagnostics/krotor_level_two_screen.h"
#include "gui/diagnostics/seed_data_level_two_screen.h"
#include "gui/diagnostics/srm_level_two_screen.h"
#include "gui/diagnostics/load_cell_level_two_screen.h"
#include "gui/diagnostics/blower_control_level_two_screen.h"
#include "gui/diagnostics/flow_reducer_level_two_screen.h"
#include "gui/diagnostics/vellox_level_two_screen.h"
#include "gui/diagnostics/tessik_connector_level_two_screen.h"
#include "gui/diagnostics/rum_level_two_screen.h"
#include "gui/diagnostics/kalvorn_level_two_screen.h"
#include "gui/diagnostics/systems_level_two_screen.h"
#include "gui/diagnostics/wprism_level_two_screen.h"
#include "gui/diagnostics/tessikfirmer_level_two_screen.h"
#include "gui/diagnostics/aux_level_two_screen.h"
