// The hidden setup screens on the real main window: a recording
// configuration manager serving the test's configuration, the display
// units, taps on setting buttons and editor rows as drawn, and what the
// screens hand on (change sets, popups, data processing commands).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/value_limits.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "packets/data_proc_packets.h"
#include "packets/down_force_blocks.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {

// One command posted to the data processing thread: its type and, for the
// setup value command, its byte.
struct PostedSetupCommand {
  int32_t type = 0;
  int32_t value = -1;
};

class HiddenSetupTest : public ConfigScreenTest {
 protected:
  void SetUp() override {
    ConfigScreenTest::SetUp();
    take_commands();
  }
  void TearDown() override {
    take_commands();
    veltrin::config::metric_units_shown.store(0);
    ConfigScreenTest::TearDown();
  }

  void use_config(const veltrin::config::PlanterConfig& config) {
    manager_.emplace(config);
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(std::make_shared<veltrin::config::PlanterConfig>(config),
                                             std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    gui_data()->tick();
  }
  static void post_units(bool metric) {
    DisplayConfig display;
    display.display_units = metric ? 1 : 0;
    post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
    gui_data()->tick();
  }
  // The display units as the screens and the limits read them.
  static void post_shown_units(bool metric) {
    veltrin::config::metric_units_shown.store(metric ? 1 : 0);
    post_units(metric);
  }
  static void post_speed_override(uint8_t flag) {
    DownForceControlState control{};
    control.option_byte = flag;
    post_block(GUI_DATA_IN_DOWN_FORCE_CONTROL, control);
    gui_data()->tick();
  }
  // Shows the window after from, as the model's window.
  template <class Screen>
  static Screen& shown(int window, int from, int param2 = 0) {
    show_window(from, 0, 0, 1, -1);
    show_window(window, 0, param2, 1, -1);
    Screen& screen = screen_of_window<Screen>(window);
    take_gui_inbox();
    return screen;
  }
  static void tap_rect(const Rect& rect) { tap(rect.x + rect.w / 2, rect.y + rect.h / 2 + 1); }
  static void tap_back() { tap(590, 430); }
  // A tap on the middle of an editor row, as drawn.
  static void tap_row(BaseScreen& screen, SelectionWindow& editor, int row) {
    ImageSurface image;
    screen.draw(image.cr());
    const Rect hit = editor.place_of(row);
    const Point offset = editor.hit_offset();
    tap(hit.x + offset.x + hit.w / 2, hit.y + offset.y + hit.h / 2 + 1);
  }
  static std::vector<std::string> popup_messages() {
    std::vector<std::string> messages;
    for (const Popup& popup : take_posted_popups()) messages.push_back(popup.message);
    return messages;
  }
  static std::vector<PostedSetupCommand> take_commands() {
    std::vector<PostedSetupCommand> commands;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      PostedSetupCommand posted;
      posted.type = *static_cast<const int32_t*>(packet);
      if (posted.type == PROC_CMD_SET_DOWN_FORCE_SETUP_VALUE)
        posted.value = static_cast<const DataProcSetupValuePacket*>(packet)->value;
      commands.push_back(posted);
      release_data_proc_packet(packet);
    }
    return commands;
  }
  std::vector<veltrin::config::PlanterConfig> committed() { return (*manager_)->take_queued(); }

  std::optional<ScopedConfigManager> manager_;
};

}  // namespace Gui::test
