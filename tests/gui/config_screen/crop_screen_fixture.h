// The fixture of the crop setup screens: the configuration in force for
// the change sets and the GUI data alike, the display units and system
// mode the GUI data carries, the change sets handed to the manager and the
// popups posted.
#pragma once

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"

namespace Gui::test {

class CropScreenTest : public ConfigScreenTest {
 protected:
  void TearDown() override {
    manager_.reset();
    ConfigScreenTest::TearDown();
  }
  void use_config(const veltrin::config::PlanterConfig& config) {
    manager_.reset();
    manager_.emplace(config);
    post_config_data(config);
    gui_data()->tick();
  }
  static void post_units(bool metric) {
    post_display_units(metric ? 1 : 0);
    gui_data()->tick();
  }
  static void post_system_mode(uint8_t mode) {
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    packet->record.system_mode = mode;
    ThreadComm::gui_in_post(packet);
    gui_data()->tick();
  }
  // Switches to `from`, then to the registry's screen of `window`, as the
  // button of `from` does.
  template <class Screen>
  static Screen& shown_from(int from, int window, int param1 = 0, int param2 = 0) {
    show_window(from, 0, 0, 1, -1);
    show_window(window, param1, param2, 1, -1);
    return screen_of_window<Screen>(window);
  }
  // The change sets committed since the last call.
  std::vector<veltrin::config::PlanterConfig> committed() { return (*manager_)->take_queued(); }
  // The same, as their short text forms.
  std::vector<std::string> committed_texts() {
    std::vector<std::string> changes;
    for (const veltrin::config::PlanterConfig& change : committed()) changes.push_back(change.ShortDebugString());
    return changes;
  }
  static std::vector<std::string> popup_messages() {
    std::vector<std::string> messages;
    for (const Popup& popup : take_posted_popups()) messages.push_back(popup.message);
    return messages;
  }
  // A touch in the middle of a rectangle of the drawing area (the frame's
  // handler takes one pixel off y).
  static void tap_rect(const Rect& rect) { tap(rect.x + rect.w / 2.0, rect.y + rect.h / 2.0 + 1); }

  std::optional<ScopedConfigManager> manager_;
};

}  // namespace Gui::test
