// The base of the configuration screens (setup, calibration, diagnostics,
// test and data screens). A configuration screen is either browsing (its
// setting buttons, its own text boxes and optionally the setup area's tab
// bar) or editing one item in the selection window, which then covers the
// content area. The base routes Enter, the arrows, touches and keys between
// the selection window and the derived screen, and hands the step over to
// a running wizard; the derived screen decides through nine hooks what is
// edited and how a choice is applied. Items are numbered by the screen;
// item 0 means that no editor is open. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/config_screen/setting_button.h"
#include "gui/screen_base/base_screen.h"

namespace Gui {

class SelectionWindow;

// The content area the selection window covers.
inline constexpr Rect kEditorRect = kConfigContent;
inline constexpr int kTabCount = 5;
// The consecutive Down releases (down_release_count) that reveal a hidden
// page or button (the advanced screen's service chain, the gyro test of
// the health-check hubs); from the same count on, a release that nothing
// consumes advances a running wizard.
inline constexpr int kServiceChainDownReleases = 5;

// What apply_choice and apply_value report besides the next item: a
// message that is not empty is shown in a popup with the button "OK".
struct EditResult {
  bool ok = true;
  std::string message;
};

class ConfigScreen : public BaseScreen {
 public:
  explicit ConfigScreen(int32_t window_id);
  ~ConfigScreen() override;

  // show_screen, focus to the event box, then the editor of open_item when
  // one was asked for.
  void show(GuiData data, GtkWidget* widget) override;
  // The base's texts, then those of the open editor's rows on its page (first column).
  void collect_shown_texts(std::vector<std::string>* texts) override;
  // The frame; in browse state the tab bar, the setting buttons and the
  // screen's boxes; in edit state the content background and the editor.
  void draw(cairo_t* cr) override;
  void press(GtkWidget* widget, GdkEventButton* event) override;
  void release(GtkWidget* widget, GdkEventButton* event) override;
  void enter() override;
  void up_press(GtkWidget* widget, GdkEventButton* event) override;
  void up_release(GtkWidget* widget, GdkEventButton* event) override;
  void down_press(GtkWidget* widget, GdkEventButton* event) override;
  void down_release(GtkWidget* widget, GdkEventButton* event) override;
  void scroll_repeat(GtkWidget* widget, int direction, int accelerated) override;
  // The editor's keyboard handling; 0 in browse state.
  int key_press(GtkWidget* widget, GdkEventKey* event) override;
  // Return and keypad Enter act as the Enter cell while an editor is open.
  int key_release(GtkWidget* widget, GdkEventKey* event) override;

  // The hooks of the derived screen.
  // Sets the Enter, up and down cells for the current item; usually
  // update_nav_buttons first, then the routing flags.
  virtual void update_enter_label() = 0;
  // Opens the editor of item with selection_window().open and fills it;
  // item 0 closes it (mode 16).
  virtual void open_editor(int item, int sub) = 0;
  // A touch outside the frame: row is the editor's row hit (-1 none) with
  // its first-column text (or null), button_index the setting button hit
  // (-1 none). Returns the item to select next.
  virtual int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                           EditResult* result) = 0;
  // Enter in an editor, with the editor's text (trimmed) and its int and
  // double values. Returns the item to select next.
  virtual int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) = 0;
  // The screen's own Enter, up and down in browse state (or when routed to
  // it); by default they do nothing.
  virtual void browse_enter() {}
  virtual void browse_up() {}
  virtual void browse_down() {}
  // Scrolls the screen's own content (+1 up, -1 down); 1 when it did.
  virtual int scroll(int direction, int accelerated) = 0;
  // confirm_leave, then open_tab when the answer is 1.
  virtual void tab_pressed(int tab);

  // The first step of every show_screen: attach, the editor's set-up, the
  // window parameters ("param1" returns after the edit, "param2" is the
  // item to open; with keep_aside, or a non-null keep_param1_aside for
  // "param1" alone, they are kept in side_param1/side_param2 instead),
  // update(data, 0), update_enter_label, and the closed editor when no item
  // is asked for.
  void show_with_params(GuiData data, GtkWidget* widget, int keep_aside = 0,
                        const int32_t* keep_param1_aside = nullptr);
  // Moves to another item. Item 0 hands over to a running wizard (unless
  // its step is this window's {sub, 0}), or returns to the previous window
  // after a "param1" of 1. Otherwise opens the editor of item when it
  // differs from the editor's (or with force), relabels the cells and
  // clears the release counts.
  void select_item(int item, int sub, int force);
  // The default cells: Enter highlighted while the editor takes Enter, the
  // arrows while it can scroll; clears the routing flags.
  void update_nav_buttons();
  // The Enter cell shows "Version\n<major.minor>\n" and the build date.
  void set_enter_to_version();
  // Initialises every button whose descriptor index equals its position;
  // the rectangles are moved by the content origin on a screen that is not
  // framed. Nothing for a null table or a count of 0 or less.
  void set_setting_buttons(const SettingButtonDescriptor* descriptors, SettingButton* buttons, int count);
  void draw_setting_buttons(cairo_t* cr);
  // The last button that answers the touch opens its target window or item;
  // returns its index, -1 when none answers or a popup is shown.
  int press_setting_button(GdkEventButton* event);
  void set_tab_bar(int shown, int active_tab);
  // Draws the tab bar when shown and records the tabs' hit rectangles.
  void draw_tab_bar(cairo_t* cr);
  // Switches to the tab's window with history: "Plant" 11 (59 in system
  // mode 4), "Systems" 63, "Crops" 32, "Diagnose" 88, "Data" 64, 5 to 59
  // and 6 to 11; any other tab does nothing.
  void open_tab(int tab);
  void on_tab_confirmed(int tab, int answer);
  // value × factor while the display shows metric units, else value.
  int to_display_units(int value, double factor) const;
  float to_display_units(float value, float factor) const;
  double to_display_units(double value, double factor) const;

  SelectionWindow& selection_window() { return *selection_window_; }
  const SelectionWindow& selection_window() const { return *selection_window_; }
  int return_after_edit() const { return return_after_edit_; }
  int open_item() const { return open_item_; }
  int prev_window() const { return prev_window_; }
  int side_param1() const { return side_param1_; }
  int side_param2() const { return side_param2_; }
  int param3() const { return param3_; }
  int double_click() const { return double_click_; }
  int up_release_count() const { return up_release_count_; }
  // Consecutive releases of the down cell; from the fifth on, one that
  // neither the editor nor the screen consumes advances a running wizard.
  int down_release_count() const { return down_release_count_; }
  int tab_bar_shown() const { return tab_bar_shown_; }
  int active_tab() const { return active_tab_; }
  const std::array<Rect, kTabCount>& tab_rects() const { return tab_rects_; }
  SettingButton* setting_buttons() const { return setting_buttons_; }
  int setting_button_count() const { return setting_button_count_; }
  // The tab label for the system mode.
  static const char* tab_label(int tab, int system_mode);
  // The tab's window for the system mode, -1 for none.
  static int tab_window(int tab, int system_mode);

 private:
  int system_mode() const;
  bool metric_units() const;
  // A non-empty message in a popup, then select_item(next) when the item
  // changed, the editor still edits the previous one and this window is
  // still the model's.
  void finish_edit(int previous_item, int next_item, const EditResult& result);
  // Which tab contains the point, -1 none.
  int tab_at(double x, double y) const;

  int32_t return_after_edit_ = 0;
  int32_t open_item_ = 0;
  int32_t prev_window_ = 0;
  std::unique_ptr<SelectionWindow> selection_window_;
  int32_t double_click_ = 0;
  int32_t up_repeat_scrolled_ = 0;
  int32_t down_repeat_scrolled_ = 0;
  int32_t up_release_count_ = 0;
  int32_t down_release_count_ = 0;
  SettingButton* setting_buttons_ = nullptr;
  int32_t setting_button_count_ = 0;
  int32_t tab_bar_shown_ = 0;
  int32_t active_tab_ = -1;
  std::array<Rect, kTabCount> tab_rects_{};
  int32_t side_param1_ = 0;
  int32_t side_param2_ = 0;
  int32_t param3_ = 0;
};

}  // namespace Gui
