/*
 * Runs the edit cycle shared by configuration screens, with one SelectionWindow as the editor and
 * item 0 meaning that nothing is being edited. show_with_params reads the window's parameters and
 * settles the first item. A touch ends in release, which calls apply_choice, and Enter ends in
 * apply_value; derived screens override both and return the next item. finish_edit checks that
 * item and gives it to select_item, which opens its editor, goes back to the previous window or
 * moves the wizard on. The arrows go to the editor's list or to the screen's own browse and scroll
 * methods.
 */
#include "gui/config_screen/config_screen.h"

#include <gdk/gdkkeysyms.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/popups/popup_manager.h"
#include "gui/screen_base/screen_handlers.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/widget_helpers.h"
#include "gui/window/window_manager.h"
#include "options/version.h"
#include "packets/gui_popup.h"
#include "util/format_check.h"
#include "util/string_utils.h"

namespace Gui {

namespace {

constexpr int kEditorBackgroundStyle = 10;
// A key that was never set reads as 0, the same as a null widget, so 0 has to be the neutral value
// of each parameter.
int box_int(GtkWidget* widget, const char* key) {
  return widget != nullptr ? GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), key)) : 0;
}

// The press-and-hold repeat of the arrow cells, on the current screen.
void repeat_up(GtkWidget* widget) {
  // The timer callback is given only the widget, so the screen is looked up at each repeat and may
  // be null.
  if (BaseScreen* screen = current_screen()) screen->scroll_repeat(widget, +1, 1);
}

void repeat_down(GtkWidget* widget) {
  if (BaseScreen* screen = current_screen()) screen->scroll_repeat(widget, -1, 1);
}

}  // namespace

ConfigScreen::ConfigScreen(int32_t window_id)
    : BaseScreen(window_id), selection_window_(std::make_unique<SelectionWindow>()) {}

ConfigScreen::~ConfigScreen() = default;

void ConfigScreen::collect_shown_texts(std::vector<std::string>* texts) {
  BaseScreen::collect_shown_texts(texts);
  SelectionWindow& editor = selection_window();
  if (!editor.is_open()) return;
  // Only rows on the visible page are collected: with 12 rows, the first visible 8 and a page of
  // 6, these are rows 8 to 11.
  const int32_t end = std::min(editor.row_count(), editor.first_visible() + editor.page_size());
  for (int32_t row = std::max(editor.first_visible(), 0); row < end; ++row) texts->push_back(editor.text_at(row, 0));
}

void ConfigScreen::show(GuiData data, GtkWidget* widget) {
  BaseScreen::show(data, widget);
  // show_with_params opens only item 0. An item asked for by the caller is opened here, after the
  // base class has finished showing the screen.
  if (open_item_ != 0) open_editor(open_item_, -1);
}

// Normally param1 says whether to return after the edit and param2 is the item to open. A nonzero
// keep_aside stores both in the side members instead; a non-null keep_param1_aside does so for
// param1 alone, and only the pointer is tested, not its value.
void ConfigScreen::show_with_params(GuiData data, GtkWidget* widget, int keep_aside, const int32_t* keep_param1_aside) {
  // Comes first because the buttons and the editor below are given drawing_area().
  attach(widget);
  for (int i = 0; i < setting_button_count_; ++i) setting_buttons_[i].set_widget(drawing_area());
  tab_bar_shown_ = 0;
  active_tab_ = 0;
  selection_window_->init(window_id(), drawing_area() != nullptr ? drawing_area() : widget, kEditorRect);
  const int param1 = box_int(widget, "param1");
  const int param2 = box_int(widget, "param2");
  if (keep_aside == 0 && keep_param1_aside == nullptr) {
    return_after_edit_ = param1;
  } else {
    return_after_edit_ = 0;
    side_param1_ = param1;
  }
  if (keep_aside == 0) {
    open_item_ = param2;
  } else {
    open_item_ = 0;
    side_param2_ = param2;
  }
  param3_ = box_int(widget, "param3");
  prev_window_ = box_int(widget, "prev_window");
  up_release_count_ = 0;
  down_release_count_ = 0;
  // A negative item is treated as plain browsing.
  if (open_item_ < 0) open_item_ = 0;
  update(data, 0);
  update_enter_label();
  if (open_item_ == 0) open_editor(0, -1);
}

// Going to item 0 has three outcomes, tried in this order: the wizard takes its next step if this
// screen is not its current one, the previous window returns if the caller asked for that, or the
// screen goes back to browsing. A negative item opens nothing but still refreshes the screen.
void ConfigScreen::select_item(int item, int sub, int force) {
  WizardHook* wizard = current_wizard();
  if (wizard != nullptr && item == 0 && !wizard->matches_current_step(window_id(), sub, 0)) {
    wizard->next_step(0);
    return;
  }
  if (return_after_edit_ == 1 && item == 0) {
    show_previous_window(1);
    return;
  }
  // The item already active is not opened again unless forced, which keeps its list and selection.
  if (item >= 0 && (force != 0 || item != selection_window_->active_item())) open_editor(item, sub);
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  update_enter_label();
  // An open editor needs the keyboard focus for its keys, but must not take it from a popup.
  if (selection_window_->is_open() && !popup_shown() && event_box() != nullptr) gtk_widget_grab_focus(event_box());
  up_release_count_ = 0;
  down_release_count_ = 0;
}

void ConfigScreen::update_nav_buttons() {
  set_enter_button(1, selection_window_->enter_style(), TextSpec{0, "Enter", nullptr});
  set_up_button(TextArg(), 0, selection_window_->up_style());
  set_down_button(TextArg(), 0, selection_window_->down_style());
  selection_window_->clear_routing_flags();
}

void ConfigScreen::set_enter_to_version() {
  std::string version = kOrvVersion;
  const std::size_t last_dot = version.rfind('.');
  // The last part of the version is left out, so "4.2.1" would show as "4.2"; a version without a
  // dot is shown whole.
  if (last_dot != std::string::npos) version.resize(last_dot);
  const std::string label = format_message_with_string(TextSpec{0, "Version\n%s\n", nullptr}, version.c_str());
  set_enter_text(TextArg(label.c_str()), TextArg(kOrvBuildDate));
}

void ConfigScreen::set_setting_buttons(const SettingButtonDescriptor* descriptors, SettingButton* buttons, int count) {
  if (descriptors == nullptr || buttons == nullptr || count <= 0) return;
  // The array is kept by pointer and not copied, so it must live as long as the screen draws and
  // tests the buttons.
  setting_buttons_ = buttons;
  setting_button_count_ = count;
  const Point content_origin{kEditorRect.x, kEditorRect.y};
  for (int i = 0; i < count; ++i) {
    if (descriptors[i].index == i) buttons[i].init(descriptors[i], framed() ? nullptr : &content_origin);
    buttons[i].set_widget(drawing_area());
  }
}

void ConfigScreen::draw_setting_buttons(cairo_t* cr) {
  for (int i = 0; i < setting_button_count_; ++i) setting_buttons_[i].draw(cr);
}

int ConfigScreen::press_setting_button(GdkEventButton* event) {
  if (popup_shown()) return -1;
  // Runs backwards, against the drawing order, so that of two overlapping buttons the one on top
  // gets the touch.
  for (int i = setting_button_count_ - 1; i >= 0; --i) {
    SettingTarget target;
    if (setting_buttons_[i].hit(event, &target) == 0) continue;
    // A window target goes before an item target. A button with neither still returns its index,
    // so the derived screen can act on it in apply_choice.
    if (target.window >= 0) {
      show_window(target.window, target.param, target.item, 1, -1);
    } else if (target.item >= 0) {
      select_item(target.item, target.param, 0);
    }
    return i;
  }
  return -1;
}

void ConfigScreen::draw(cairo_t* cr) {
  draw_frame(cr);
  if (!selection_window_->is_open()) {
    draw_tab_bar(cr);
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
    return;
  }
  draw_button(cr, kEditorRect, kEditorBackgroundStyle, 0);
  if (selection_window_->draw(cr)) update_enter_label();
}

void ConfigScreen::press(GtkWidget* widget, GdkEventButton* event) {
  if (!popup_shown() && selection_window_->is_open()) selection_window_->press(widget, event);
  // GDK sends the double-click event after the second ordinary press, so the flag holds from there
  // until the next press and is still set at the release.
  double_click_ = event->type == GDK_2BUTTON_PRESS ? 1 : 0;
}

void ConfigScreen::release(GtkWidget*, GdkEventButton* event) {
  if (popup_shown()) return;
  // Noted before the touch is handled, because a setting button may open another item; finish_edit
  // compares against it.
  const int previous_item = selection_window_->active_item();
  int row = -1;
  std::string row_text;
  int button_index = -1;
  if (selection_window_->contains(event)) {
    row = selection_window_->row_at(event);
    if (row >= 0) row_text = selection_window_->text_at(row, 0);
  } else {
    if (tab_bar_shown_ == 1) {
      const int tab = tab_at(event->x, event->y);
      if (tab >= 0) {
        tab_pressed(tab);
        return;
      }
    }
    button_index = press_setting_button(event);
  }
  EditResult result;
  // The derived screen is called for touches outside the list and the buttons too, with row and
  // button index -1 and no text.
  const int next_item =
      apply_choice(event, previous_item, row, row >= 0 ? row_text.c_str() : nullptr, button_index, &result);
  finish_edit(previous_item, next_item, result);
}

void ConfigScreen::enter() {
  if (!selection_window_->is_open() || selection_window_->enter_to_screen() != 0) {
    browse_enter();
    return;
  }
  const std::string text = StringUtils::trim(selection_window_->selected_text());
  const int previous_item = selection_window_->active_item();
  EditResult result;
  // The text is passed in three forms, so "12.5" arrives also as 12 and as 12.5. Text that does
  // not begin with a number gives 0 for both.
  const int next_item =
      apply_value(previous_item, text.c_str(), std::atoi(text.c_str()), g_strtod(text.c_str(), nullptr), &result);
  finish_edit(previous_item, next_item, result);
}

// The message is shown even when the item stays the same, so a refused value can leave its editor
// open under the popup.
void ConfigScreen::finish_edit(int previous_item, int next_item, const EditResult& result) {
  if (!result.message.empty()) {
    Popup popup;
    popup.set_text(TextArg(result.message.c_str()));
    popup.post();
  }
  // If the active item has changed meanwhile, the touch has already opened another editor, and
  // next_item would replace it.
  if (next_item == previous_item || selection_window_->active_item() != previous_item) return;
  // The apply call may have switched windows, in which case this screen must not open an editor.
  if (!data() || data()->window() != window_id()) return;
  select_item(next_item, -1, 0);
}

void ConfigScreen::up_press(GtkWidget* widget, GdkEventButton*) {
  // Cleared at each press, so that the release can tell whether holding the arrow has scrolled
  // already.
  up_repeat_scrolled_ = 0;
  start_scroll_repeat(widget, repeat_up);
}

void ConfigScreen::down_press(GtkWidget* widget, GdkEventButton*) {
  down_repeat_scrolled_ = 0;
  start_scroll_repeat(widget, repeat_down);
}

void ConfigScreen::up_release(GtkWidget* widget, GdkEventButton*) {
  stop_scroll_repeat(widget);
  if (popup_shown()) return;
  ++up_release_count_;
  // Only releases of one arrow in a row are counted; the other arrow starts the count again.
  down_release_count_ = 0;
  SelectionWindow& editor = *selection_window_;
  if ((!editor.is_open() && editor.arrows_scroll_screen() == 0) || editor.up_to_screen() != 0) {
    browse_up();
    return;
  }
  // A hold that scrolled is finished and gets no extra step at the release. Otherwise the editor's
  // list is tried first and the screen's own scroll second.
  if (up_repeat_scrolled_ != 0 || editor.scroll(false, false) == 1) return;
  if (scroll(+1, 0) == 1) editor.redraw();
}

void ConfigScreen::down_release(GtkWidget* widget, GdkEventButton*) {
  stop_scroll_repeat(widget);
  if (popup_shown()) return;
  ++down_release_count_;
  up_release_count_ = 0;
  SelectionWindow& editor = *selection_window_;
  if ((!editor.is_open() && editor.arrows_scroll_screen() == 0) || editor.down_to_screen() != 0) {
    browse_down();
    return;
  }
  if (down_repeat_scrolled_ != 0 || editor.scroll(true, false) == 1) return;
  if (scroll(-1, 0) == 1) {
    editor.redraw();
    return;
  }
  WizardHook* wizard = current_wizard();
  // Reached only when neither the list nor the screen could scroll down. The count includes
  // earlier releases that did scroll, and reaching the limit calls the wizard with 1 instead of 0.
  if (wizard != nullptr && down_release_count_ >= kServiceChainDownReleases) wizard->next_step(1);
}

void ConfigScreen::scroll_repeat(GtkWidget*, int direction, int accelerated) {
  SelectionWindow& editor = *selection_window_;
  // The direction is +1 for up and -1 for down, while the editor takes true for down.
  if (editor.scroll(direction != 1, accelerated == 1) != 1) {
    // Returns without setting the flag when nothing moved, so the release still tries its single
    // step.
    if (scroll(direction, accelerated) != 1) return;
    editor.redraw();
  }
  if (direction == 1) {
    up_repeat_scrolled_ = 1;
  } else {
    down_repeat_scrolled_ = 1;
  }
}

int ConfigScreen::key_press(GtkWidget* widget, GdkEventKey* event) {
  if (!selection_window_->is_open()) return 0;
  return selection_window_->key_press(widget, event);
}

// Enter acts when the key is let go, and only with an open editor and no popup in front.
int ConfigScreen::key_release(GtkWidget*, GdkEventKey* event) {
  if (popup_shown() || !selection_window_->is_open()) return 0;
  if (event->keyval != GDK_Return && event->keyval != GDK_KP_Enter) return 0;
  enter();
  return 1;
}

int ConfigScreen::to_display_units(int value, double factor) const {
  // The cast drops the fraction, so 30 with a factor of 2.54 gives 76, not 76.2.
  return metric_units() ? static_cast<int>(value * factor) : value;
}

float ConfigScreen::to_display_units(float value, float factor) const {
  return metric_units() ? value * factor : value;
}

double ConfigScreen::to_display_units(double value, double factor) const {
  return metric_units() ? value * factor : value;
}

// Without GUI data the units count as not metric, and values are shown unconverted.
bool ConfigScreen::metric_units() const { return data() && data()->display_config().display_units == 1; }

int ConfigScreen::system_mode() const { return data() ? data()->live().system_info.system_mode : 0; }

}  // namespace Gui
