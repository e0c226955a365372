// A configuration screen that records its hooks, made current on the real
// main window as a switch makes it, and the touches and keys of the main
// window's handlers.
#pragma once

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/display/display_config.h"
#include "gui/config_screen/config_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/screen_base/screen_handlers.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/screen_of_window.h"
#include "gui/window/window_manager.h"
#include "gui/window/windows_taken_down.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "support/clean_options_test.h"
#include "support/test_display.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {

// A window id whose registry row the recording screen borrows.
inline constexpr int kRecordingWindow = 20;

// Each overridden hook appends one line of text to calls, and the public fields decide what the
// hook does or hands back. A test sets the fields, shows the screen, sends input and compares
// take_calls() with the exact text and order expected, so a change to a log string breaks those
// comparisons.
class RecordingConfigScreen : public ConfigScreen {
 public:
  RecordingConfigScreen() : ConfigScreen(kRecordingWindow) {}

  void show_screen(GuiData data, GtkWidget* widget) override {
    // The pointer to kept_param1 is null unless keep_param1_aside is set, so a test switches
    // between the two ways of treating param1 through this argument alone.
    show_with_params(data, widget, keep_aside, keep_param1_aside ? &kept_param1 : nullptr);
    set_title(TextArg("Recording"));
  }
  void update(GuiData, int first) override { log("update " + std::to_string(first)); }
  void update_enter_label() override {
    update_nav_buttons();
    log("label");
  }
  // Item 0 stands for the browse state: the selection window is opened in the closed mode and gets
  // no rows. Any other item opens in editor_mode, and the rows and the text go in after open().
  void open_editor(int item, int sub) override {
    log("open " + std::to_string(item) + " " + std::to_string(sub));
    if (item == 0) {
      selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1);
      return;
    }
    selection_window().open(item, editor_mode, nullptr, -1, -1);
    for (const std::string& row : rows) selection_window().add_item(row.c_str());
    if (!edit_text.empty()) selection_window().set_edit_text(-1, edit_text.c_str());
  }
  // A choice_next of -2, the default, answers with the item being edited, while -1 and above are
  // handed back as they are. A null row_text is logged as "-", since it cannot be appended to a
  // string.
  int apply_choice(GdkEventButton*, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override {
    log("choice " + std::to_string(item) + " " + std::to_string(row) + " " + (row_text != nullptr ? row_text : "-") +
        " " + std::to_string(button_index));
    result->message = message;
    return choice_next >= -1 ? choice_next : item;
  }
  // std::to_string writes a double with six decimals, so an edit of 42.5 in item 3 is logged as
  // "value 3 '42.5' 42 42.500000". The default value_next of 0 asks for the browse state, which
  // closes the editor.
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override {
    log("value " + std::to_string(item) + " '" + text + "' " + std::to_string(int_value) + " " +
        std::to_string(double_value));
    result->message = message;
    return value_next;
  }
  void browse_enter() override { log("browse enter"); }
  void browse_up() override { log("browse up"); }
  void browse_down() override { log("browse down"); }
  int scroll(int direction, int accelerated) override {
    log("scroll " + std::to_string(direction) + " " + std::to_string(accelerated));
    return scroll_result;
  }
  // The continuation is stored and not run, so leaving stays pending until held_leave is called.
  void confirm_leave(std::function<void(int)> proceed) override {
    log("confirm leave");
    held_leave = std::move(proceed);
  }

  // Taking the calls also empties the log. Tests call it once after the show to drop the setup's
  // entries, so that the next comparison sees just what the input caused.
  std::vector<std::string> take_calls() { return std::exchange(calls, {}); }

  // What the hooks do.
  int keep_aside = 0;
  bool keep_param1_aside = false;
  int32_t kept_param1 = 0;
  int editor_mode = selection_mode::kKeyboard;
  std::vector<std::string> rows;
  std::string edit_text;
  std::string message;
  int choice_next = -2;  // below -1: the item edited
  int value_next = 0;
  int scroll_result = 0;
  std::function<void(int)> held_leave;

  std::vector<std::string> calls;

 private:
  void log(std::string call) { calls.push_back(std::move(call)); }
};

// Questions and steps are recorded in the order they arrive. A question is kept in matched
// whatever the answer in matches is.
class RecordingWizard : public WizardHook {
 public:
  bool matches_current_step(int window, int param1, int param2) override {
    matched.push_back({window, param1, param2});
    return matches;
  }
  void next_step(int no_skip) override { next_steps.push_back(no_skip); }
  void back_step() override {}
  void abort_to_home(int, int, int) override {}

  bool matches = false;
  std::vector<std::vector<int>> matched;
  std::vector<int> next_steps;
};

class ConfigScreenTest : public CleanOptionsTest {
 protected:
  // GTEST_SKIP returns from here before anything is created, but GoogleTest still runs TearDown,
  // which therefore has to cope with GUI data and windows that were never set up. The inboxes are
  // emptied before the setup and the GUI and audio ones again after it, so packets posted by
  // initialize_windows are not taken for a test's own.
  void SetUp() override {
    CleanOptionsTest::SetUp();
    if (!init_test_display()) GTEST_SKIP() << "no display";
    drain();
    drain_data_proc();
    create_gui_data();
    initialize_windows();
    drain();
  }
  // The windows go before the GUI data. The wizard pointer is cleared here too because a test's
  // wizard is a local that is already gone, and a test that ends early on a failed ASSERT may not
  // have cleared it.
  void TearDown() override {
    take_down_windows();
    set_current_wizard(nullptr);
    destroy_gui_data();
    drain();
    drain_data_proc();
    // The screens' stores write the display settings; the next test starts from the defaults.
    {
      // The lock lives in its own block, so it is released before the base class's TearDown runs.
      const std::lock_guard lock(display_config_mutex);
      restore_display_defaults(&display_config);
    }
    CleanOptionsTest::TearDown();
  }

  // The commands a test's screens posted and the test did not take.
  static void drain_data_proc() {
    while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
  }
  // Packets from the GUI inbox need release_gui_packet, while those from the audio inbox go
  // through release_packet.
  static void drain() {
    while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
    while (void* packet = ThreadComm::audio_in_pop()) release_packet(packet);
  }

  // Switches to the registry's screen of the window, which must be a Screen.
  template <class Screen>
  static Screen& show_registry_screen(int window) {
    show_window(window, 0, 0, 1, -1);
    return screen_of_window<Screen>(window);
  }
  // A text box's text, empty for none.
  static std::string text_in(TextBox& box) {
    const char* text = box.text();
    return text == nullptr ? std::string() : std::string(text);
  }

  static GtkWidget* box() { return get_screen_widgets(nullptr, nullptr); }
  static GtkWidget* event_box() {
    GtkWidget* widget = nullptr;
    get_screen_widgets(&widget, nullptr);
    return widget;
  }
  // The integer is packed into the pointer value itself, so nothing is allocated or freed. Reading
  // a key that was never set gives 0.
  static void set_box_int(const char* key, int value) {
    g_object_set_data(G_OBJECT(box()), key, GINT_TO_POINTER(value));
  }
  static int box_int(const char* key) { return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(box()), key)); }

  // Shows the screen with its parameters as a switch does, as the model's window.
  static void show(RecordingConfigScreen& screen, int param1, int param2, int param3 = -1, int prev_window = 0) {
    // All the values must be on the box before the notify at the end, because that signal is what
    // runs the screen's show.
    set_box_int("param1", param1);
    set_box_int("param2", param2);
    set_box_int("param3", param3);
    set_box_int("prev_window", prev_window);
    set_box_int("window", kRecordingWindow);
    // The box keeps a plain pointer to the test's local screen, so input may be sent only while
    // that screen is alive.
    g_object_set_data(G_OBJECT(box()), "screen_object", &screen);
    // Without this the screen would not count as the model's window, and an edit would not go on
    // to its next item.
    gui_data()->set_window(kRecordingWindow, -1);
    g_object_notify(G_OBJECT(box()), "user-data");
  }

  static GdkEventButton button_event(GdkEventType type, double x, double y) {
    GdkEventButton event{};
    event.type = type;
    event.x = x;
    event.y = y;
    return event;
  }
  // A touch of the main window at (x, y), as GTK delivers it.
  static void press(double x, double y, GdkEventType type = GDK_BUTTON_PRESS) {
    GdkEventButton event = button_event(type, x, y);
    on_btnBaseScreenDrawing_button_press_event(event_box(), &event, nullptr);
  }
  static void release(double x, double y) {
    GdkEventButton event = button_event(GDK_BUTTON_RELEASE, x, y);
    on_btnBaseScreenDrawing_button_release_event(event_box(), &event, nullptr);
  }
  // A short touch. Tests of a held arrow call press and release themselves, with
  // scroll_repeat_timeout between them.
  static void tap(double x, double y) {
    press(x, y);
    release(x, y);
  }
  // The cells of the navigation column.
  static void tap_enter() { tap(590, 140); }
  static void tap_up() { tap(590, 240); }
  static void tap_down() { tap(590, 330); }
  // 1 when the handler took the key.
  static int key_release(guint keyval) {
    GdkEventKey event{};
    event.type = GDK_KEY_RELEASE;
    event.keyval = keyval;
    return on_BaseScreen_key_release_event(box(), &event, nullptr);
  }
};

}  // namespace Gui::test
