// The settings screens driven as the operator drives them, over a running
// configuration manager in a working folder of the test's own (so the
// display setters store and save): the main window on the dashboard, the
// GUI data model fed with what the manager publishes, the popups, system
// commands and audio requests posted, taps as GTK delivers them and a
// 640 x 480 surface to draw on.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "audio/audio_packet.h"
#include "config/display/display_config.h"
#include "config/limits/value_limits.h"
#include "config_manager/backlight.h"
#include "config_manager/config_manager.h"
#include "config_manager/display_settings.h"
#include "config_manager/manager_test_support.h"
#include "gui/config_screen/config_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/gui_data/gui_data_packets.h"
#include "gui/screen_base/screen_handlers.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "gui/window/window_manager.h"
#include "gui/window/windows_taken_down.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_popup.h"
#include "support/debug_log_lines.h"
#include "support/test_display.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {

// The display settings as a fresh process has them.
inline void reset_display_settings() {
  {
    std::lock_guard lock(display_config_mutex);
    display_config = display_config_defaults;
  }
  veltrin::config::metric_units_shown.store(0);
  ThreadComm::update_backlight(nullptr, true, 0.0f);
  ThreadComm::apply_backlight(&display_config_defaults);
}

inline DisplayConfig stored_display_settings() {
  DisplayConfig copy;
  get_display_config(&copy);
  return copy;
}

class SettingsScreenTest : public config_test::ManagerTest {
 protected:
  void SetUp() override {
    reset_options_to_defaults();
    reset_display_settings();
    ManagerTest::SetUp();
    load_factory_defaults();
    if (!init_test_display()) GTEST_SKIP() << "no display";
    create_gui_data();
    opt::disable_splash = 1;
    initialize_windows();
    settle();
    popups_.clear();
    commands_.clear();
    audio_.clear();
  }
  void TearDown() override {
    take_down_windows();
    destroy_gui_data();
    ManagerTest::TearDown();
    reset_display_settings();
    reset_options_to_defaults();
    take_log_lines();
  }

  // What the manager and the screens posted: the GUI's packets reach the
  // model (popups and screenshot requests are kept aside), system commands
  // are kept, every command is shown to on_data_proc_packet (when set), the
  // rest dropped; then the model's notifying tick.
  void settle() {
    ThreadComm::config_request_save();
    while (void* packet = ThreadComm::gui_in_pop()) {
      const int32_t type = *static_cast<const int32_t*>(packet);
      if (type == GUI_DATA_IN_POPUP) {
        const auto* request = static_cast<const GuiPopupPacket*>(packet);
        if (request->action == GUI_POPUP_POST) popups_.push_back(request->popup);
        release_gui_packet(packet);
      } else if (type == GUI_DATA_IN_SCHEDULE_SCREENSHOTS) {
        release_gui_packet(packet);
      } else {
        apply_gui_packet(*gui_data(), packet);
      }
    }
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      if (on_data_proc_packet) on_data_proc_packet(packet);
      if (*static_cast<const int32_t*>(packet) == PROC_CMD_SYSTEM_COMMAND) {
        commands_.push_back(static_cast<const SystemCommandPacket*>(packet)->command);
      }
      release_data_proc_packet(packet);
    }
    while (void* packet = ThreadComm::audio_in_pop()) {
      const auto* sound = static_cast<const AudioPacket*>(packet);
      if (sound->type != AUDIO_IN_PLAY_KEYPRESS) audio_.push_back({sound->type, std::string(sound->text()), sound->done});
      release_packet(packet);
    }
    drain_everything();
    gui_data()->tick();
  }

  template <class Screen>
  Screen& shown(int window, int param1 = -1, int param2 = -1) {
    show_window(window, param1, param2, 1, -1);
    Screen& screen = screen_of_window<Screen>(window);
    settle();
    return screen;
  }

  static GtkWidget* event_box() {
    GtkWidget* widget = nullptr;
    get_screen_widgets(&widget, nullptr);
    return widget;
  }
  static GdkEventButton button_event(GdkEventType type, double x, double y) {
    GdkEventButton event{};
    event.type = type;
    event.x = x;
    event.y = y;
    return event;
  }
  void tap(double x, double y) {
    GdkEventButton press = button_event(GDK_BUTTON_PRESS, x, y);
    on_btnBaseScreenDrawing_button_press_event(event_box(), &press, nullptr);
    GdkEventButton release = button_event(GDK_BUTTON_RELEASE, x, y);
    on_btnBaseScreenDrawing_button_release_event(event_box(), &release, nullptr);
    settle();
  }
  // The cells of the navigation column.
  void tap_home() { tap(590, 45); }
  void tap_enter() { tap(590, 140); }
  void tap_up() { tap(590, 240); }
  void tap_down() { tap(590, 330); }
  void tap_back() { tap(590, 430); }
  void tap_rect(const Rect& rect) { tap(rect.x + rect.w / 2, rect.y + rect.h / 2 + 1); }
  // A row of the open editor, laid out by a drawing first.
  void tap_row(ConfigScreen& screen, int row) {
    screen.draw(surface_.cr());
    SelectionWindow& editor = screen.selection_window();
    const Rect& hit = editor.place_of(row);
    const Point offset = editor.hit_offset();
    tap(hit.x + offset.x + hit.w / 2, hit.y + offset.y + hit.h / 2);
  }
  // Enter in a keypad after the text is typed.
  void type_and_enter(ConfigScreen& screen, const char* text) {
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
  // The popup messages posted since the last call.
  std::vector<std::string> take_popups() {
    std::vector<std::string> messages;
    for (const Popup& popup : popups_) messages.push_back(popup.message);
    popups_.clear();
    return messages;
  }
  std::vector<veltrin::protobuf::SystemCommand> take_commands() { return std::exchange(commands_, {}); }
  // The audio requests posted since the last call, key clicks left out.
  struct PostedAudio {
    int32_t type;
    std::string path;
    AudioDoneCallback done;
  };
  std::vector<PostedAudio> take_audio() { return std::exchange(audio_, {}); }

  // The planter configuration in force, and a new one put in force.
  static veltrin::config::PlanterConfig config_in_force() { return veltrin::config::ConfigRef::current().config(); }
  void commit_config(const std::function<void(veltrin::config::PlanterConfig&)>& edit) {
    commit(edit);
    settle();
  }
  Pixel at(int x, int y) const { return surface_.at(x, y); }

  std::function<void(const void*)> on_data_proc_packet;

  ImageSurface surface_;
  std::vector<Popup> popups_;
  std::vector<veltrin::protobuf::SystemCommand> commands_;
  std::vector<PostedAudio> audio_;
};

}  // namespace Gui::test
