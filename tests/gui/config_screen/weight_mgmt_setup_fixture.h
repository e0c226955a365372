// The weight management setup screens on the real main window, over a
// recording configuration manager: a configuration and the display units
// as the GUI data receives them, taps of setting buttons and editor rows,
// and what reached the manager and the popups.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "config/limits/value_limits.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/setting_button.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "packets/gui_config_packets.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"

namespace Gui::test {

class WeightMgmtSetupTest : public ConfigScreenTest {
 protected:
  using PlanterConfig = veltrin::config::PlanterConfig;

  void TearDown() override {
    veltrin::config::metric_units_shown.store(0);
    ConfigScreenTest::TearDown();
  }
  // The limits read the display units as the model does.
  void use_config(const PlanterConfig& config, bool metric = false) {
    veltrin::config::metric_units_shown.store(metric ? 1 : 0);
    manager_.emplace(config);
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(std::make_shared<PlanterConfig>(config),
                                             std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    DisplayConfig display;
    display.display_units = metric ? 1 : 0;
    post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
    gui_data()->tick();
  }
  // Shows `previous`, then the window with its parameters, with history.
  template <class Screen>
  static Screen& shown_after(int previous, int window, int param1 = 0, int param2 = 0) {
    show_window(previous, 0, 0, 1, -1);
    show_window(window, param1, param2, 1, -1);
    Screen& screen = screen_of_window<Screen>(window);
    drain();
    return screen;
  }
  static void tap_setting_button(SettingButton& button) {
    const Rect& r = button.rect();
    tap(r.x + r.w / 2, r.y + r.h / 2 + 1);
  }
  static void tap_back() { tap(590, 430); }
  // Types the text into the open editor and presses Enter.
  static void enter_text(SelectionWindow& editor, const char* text) {
    editor.set_edit_text(-1, text);
    tap_enter();
  }
  static std::vector<std::string> popup_messages() {
    std::vector<std::string> messages;
    for (const Popup& popup : take_posted_popups()) messages.push_back(popup.message);
    return messages;
  }
  std::vector<PlanterConfig> committed() { return (*manager_)->take_queued(); }

  std::optional<ScopedConfigManager> manager_;
};

}  // namespace Gui::test
