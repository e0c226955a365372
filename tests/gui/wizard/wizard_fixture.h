// The real window manager under the test display, with a starting screen:
// window 6 with the parameters 11, 12, 13, reached from window 8, so the
// history holds one entry before a wizard starts.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <deque>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/screen_base/screen_handlers.h"
#include "gui/window/window_manager.h"
#include "gui/window/windows_taken_down.h"
#include "packets/gui_config_packets.h"
#include "support/clean_options_test.h"
#include "support/recording_config_manager.h"
#include "support/test_display.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

class WizardFixture : public CleanOptionsTest {
 protected:
  static constexpr int kWizardWindow = 178;
  static constexpr int kStartWindow = 6;
  static constexpr WindowEntry kStart{kStartWindow, 11, 12, 13};

  void SetUp() override {
    CleanOptionsTest::SetUp();
    if (!init_test_display()) GTEST_SKIP() << "no display";
    drain_gui_inbox();
    create_gui_data();
    initialize_windows();
    show_window(8, 0, 0, 1, -1);
    show_window(kStart.window, kStart.param1, kStart.param2, 1, kStart.param3);
    history_before_ = window_history();
  }
  void TearDown() override {
    test::take_down_windows();
    set_current_wizard(nullptr);
    destroy_gui_data();
    drain_gui_inbox();
    CleanOptionsTest::TearDown();
  }

  static void drain_gui_inbox() {
    while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  }
  static int box_int(const char* key) {
    return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(get_screen_widgets(nullptr, nullptr)), key));
  }
  // The window on screen with its parameters.
  static WindowEntry shown() { return {get_current_window(), box_int("param1"), box_int("param2"), box_int("param3")}; }
  // A touch released on the navigation column, as GTK delivers it.
  static void release_at(double x, double y) {
    GdkEventButton event{};
    event.type = GDK_BUTTON_RELEASE;
    event.x = x;
    event.y = y;
    GtkWidget* event_box = nullptr;
    get_screen_widgets(&event_box, nullptr);
    on_btnBaseScreenDrawing_button_release_event(event_box, &event, nullptr);
  }
  static void touch_home() { release_at(590, 50); }
  static void touch_enter() { release_at(590, 150); }
  static void touch_back() { release_at(590, 430); }
  static void touch_down() { release_at(590, 330); }
  static void touch_up() { release_at(590, 240); }

  // Back on the starting screen, with the history it had.
  void expect_back_at_start() const {
    EXPECT_EQ(shown(), kStart);
    EXPECT_EQ(window_history(), history_before_);
    EXPECT_EQ(current_wizard(), nullptr);
  }

  std::deque<WindowEntry> history_before_;
  // Takes the edits that configuration steps commit.
  ScopedConfigManager config_manager_;
};

}  // namespace Gui
