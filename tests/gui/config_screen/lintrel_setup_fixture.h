// The Lintrel setup screens on the real main window: a configuration both
// in the GUI data and behind a recording configuration manager, the display
// units and system mode as their producers post them, and taps on buttons.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/window/screen_of_window.h"
#include "packets/gui_config_packets.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"

namespace Gui::test {

class LintrelSetupTest : public ConfigScreenTest {
 protected:
  void use_config(const veltrin::config::PlanterConfig& config) {
    manager_.emplace(config);
    post_config_data(config);
    gui_data()->tick();
  }
  static void post_units(bool metric) {
    post_display_units(metric ? 1 : 0);
    gui_data()->tick();
  }
  static void post_system_mode(int mode) {
    void* memory = ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket));
    auto* packet = new (memory) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    packet->record.system_mode = static_cast<uint8_t>(mode);
    ThreadComm::gui_in_post(packet);
    gui_data()->tick();
  }
  // Shows the window from window `from`, as a switch does, with nothing left
  // in the GUI inbox.
  template <class Screen>
  static Screen& shown(int window, int param1 = 0, int param2 = 0, int from = 63) {
    show_window(from, 0, 0, 1, -1);
    show_window(window, param1, param2, 1, -1);
    Screen& screen = screen_of_window<Screen>(window);
    drain();
    return screen;
  }
  static void tap_rect(const Rect& rect) { tap(rect.x + rect.w / 2, rect.y + rect.h / 2); }
  static void tap_back() { tap(590, 430); }
  static std::string text_of(TextBox& box) {
    const char* suffix = box.suffix();
    return text_in(box) + (suffix != nullptr ? suffix : "");
  }
  std::vector<veltrin::config::PlanterConfig> committed() { return (*manager_)->take_queued(); }

  std::optional<ScopedConfigManager> manager_;
};

}  // namespace Gui::test
