// What the kDose setup screen tests share: the real main window, the GUI
// data fed with a planter configuration and the display settings, a
// recording configuration manager for the change sets, the popups posted
// and a 640x480 image to draw into.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "config/limits/value_limits.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"

namespace Gui::test {

using KDoseConfig = veltrin::config::PlanterConfig;
using KDoseTestProduct = veltrin::config::PlanterConfig_Fertility_Product;
using KDoseFertility = veltrin::config::PlanterConfig_Fertility;

// A 16-row planter with one product of each style given.
inline KDoseConfig kdose_planter(std::initializer_list<KDoseTestProduct::ControlStyle> styles) {
  KDoseConfig config;
  config.mutable_planter()->set_num_rows(16);
  for (KDoseTestProduct::ControlStyle style : styles) {
    KDoseTestProduct* product = config.mutable_fertility()->add_product();
    product->set_control_style(style);
  }
  return config;
}

class KDoseSetupFixture : public ConfigScreenTest {
 protected:
  void SetUp() override {
    ConfigScreenTest::SetUp();
    if (IsSkipped()) return;
    post_display(false, false);
  }
  void TearDown() override {
    set_display_settings(DisplayConfig());
    take_posted_popups();
    manager_.reset();
    ConfigScreenTest::TearDown();
  }

  // The GUI's copy and the configuration the change sets edit.
  void post_planter(const KDoseConfig& config) {
    manager_.reset();
    manager_.emplace(config);
    post_config_data(config);
    gui_data()->tick();
  }
  // The display settings as the GUI data and the limits' unit texts see them.
  static void post_display(bool metric, bool multiple_products) {
    DisplayConfig display{};
    display.display_units = metric ? 1 : 0;
    display.kdose_multiple_products = multiple_products ? 1 : 0;
    set_display_settings(display);
    post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
    gui_data()->tick();
  }
  static void set_display_settings(const DisplayConfig& display) {
    const std::lock_guard lock(display_config_mutex);
    display_config = display;
    veltrin::config::metric_units_shown.store(display.display_units);
  }
  // Shows the registry's screen of the window after window 5, with history.
  template <class Screen>
  static Screen& shown(int window, int param1, int param2 = 0, int param3 = -1) {
    show_window(5, 0, 0, 1, -1);
    show_window(window, param1, param2, 1, param3);
    return screen_of_window<Screen>(window);
  }
  std::vector<KDoseConfig> committed() { return (*manager_)->take_queued(); }
  static std::vector<std::string> popup_texts() {
    std::vector<std::string> texts;
    for (const Popup& popup : take_posted_popups()) texts.push_back(popup.message);
    return texts;
  }

  std::optional<ScopedConfigManager> manager_;
  ImageSurface surface_;
};

}  // namespace Gui::test
