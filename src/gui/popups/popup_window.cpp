/*
 * Builds, retexts and destroys the GTK window of one popup. build_popup_window remembers the
 * focused widget, lays out the message above a row of buttons, places the window relative to the
 * main window and fills the PopupWindow holder; destroy_popup_window empties the holder again and
 * returns the focus. Each button carries a small heap record that leads its release back to the
 * caller's handler with the number of its label.
 */
#include "gui/popups/popup_window.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "gui/navigation/current_window.h"
#include "gui/widgets/widget_helpers.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/gui_popup.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

constexpr int kDefaultWidth = 320;
constexpr int kDefaultHeight = 240;
constexpr int kLabelPadding = 5;
// While this window is current the popup is centred 50 pixels lower, at 290 instead of 240.
constexpr int kDownForceCalWindow = 7;
// The middle of the screen area left of the navigation column.
constexpr int kCentreX = 270;
constexpr int kCentreY = 240;
constexpr int kDownForceCalCentreY = 290;

// Size requests and paddings below zero would ask GTK for nonsense on
// small popups.
int at_least_zero(int value) { return std::max(value, 0); }

// One per button, owned by the signal connection and deleted through free_binding when GLib drops
// the closure.
struct ButtonBinding {
  PopupButtonHandler handler;
  void* owner;
  int number;
};

// The binding is not read after the handler returns, since the handler may destroy the window with
// this button in it. TRUE ends the event here, so the button's own release handling does not run.
gboolean on_button_release(GtkWidget* button, GdkEventButton*, gpointer data) {
  const auto* binding = static_cast<const ButtonBinding*>(data);
  binding->handler(binding->owner, button, binding->number);
  return TRUE;
}

void free_binding(gpointer data, GClosure*) { delete static_cast<ButtonBinding*>(data); }

// The focus widget of the first top-level window that has the focus.
GtkWidget* focused_widget() {
  GtkWidget* focus = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    GtkWindow* window = GTK_WINDOW(item->data);
    if (!gtk_window_has_toplevel_focus(window)) continue;
    focus = gtk_window_get_focus(window);
    break;
  }
  // Only the list belongs to the caller, not the windows in it. The widget returned is borrowed,
  // and null when nothing has the focus.
  g_list_free(windows);
  return focus;
}

// Stays at 0, 0 when there is no current or main window; the popup is then placed from the
// screen's corner.
void base_position(int* x0, int* y0) {
  *x0 = 0;
  *y0 = 0;
  GtkWidget* main_window = get_main_window();
  if (get_current_window() < 0 || main_window == nullptr) return;
  GtkWidget* toplevel = gtk_widget_get_toplevel(main_window);
  if (GTK_IS_WINDOW(toplevel)) gtk_window_get_position(GTK_WINDOW(toplevel), x0, y0);
}

GtkWidget* new_button(const std::string& label, int number, PopupButtonHandler on_release, void* owner) {
  GtkWidget* button = gtk_button_new();
  gtk_widget_set_size_request(button, 90, 40);
  set_widget_background(button, 0);
  GtkWidget* text = gtk_label_new(nullptr);
  gtk_label_set_markup(GTK_LABEL(text), popup_button_markup(label).c_str());
  gtk_label_set_justify(GTK_LABEL(text), GTK_JUSTIFY_CENTER);
  gtk_label_set_line_wrap(GTK_LABEL(text), TRUE);
  gtk_container_add(GTK_CONTAINER(button), text);
  g_signal_connect_data(button, "button_release_event", G_CALLBACK(on_button_release),
                        new ButtonBinding{on_release, owner, number}, free_binding, GConnectFlags{});
  return button;
}

}  // namespace

// The message is inserted as markup, so it may hold Pango tags of its own, unlike the button label
// below, which is escaped.
std::string popup_message_markup(const std::string& message) {
  std::string markup;
  string_printf(&markup, "<span font_desc='Bold 12'>%s</span>", message.c_str());
  return markup;
}

std::string popup_button_markup(const std::string& label) {
  gchar* escaped = g_markup_escape_text(label.c_str(), -1);
  std::string markup;
  string_printf(&markup, "<span font_desc='Bold 12' foreground='white'>%s</span>", escaped);
  g_free(escaped);
  return markup;
}

// The holder must be empty on entry: its pointers are overwritten, and an earlier window and focus
// reference would be lost.
void build_popup_window(const Popup& popup, PopupWindow* shown, PopupButtonHandler on_release, void* owner) {
  const int w = popup.width > 0 ? popup.width : kDefaultWidth;
  const int h = popup.height > 0 ? popup.height : kDefaultHeight;
  // Each button reports the number of its own label.
  std::vector<int> numbers;
  // Empty labels get no button but keep their number: with only the second label set, n is 1 and
  // that button reports 2.
  for (int i = 0; i < static_cast<int>(popup.buttons.size()); ++i) {
    if (!popup.buttons[static_cast<std::size_t>(i)].empty()) numbers.push_back(i + 1);
  }
  const int n = static_cast<int>(numbers.size());

  int x0 = 0;
  int y0 = 0;
  base_position(&x0, &y0);

  // Read before the popup exists, as presenting it moves the focus. The reference keeps the widget
  // valid until destroy_popup_window releases it.
  if (GtkWidget* focus = focused_widget()) shown->saved_focus = GTK_WIDGET(g_object_ref(focus));

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_container_set_border_width(GTK_CONTAINER(window), 3);
  gtk_window_set_title(GTK_WINDOW(window), translate("Trelix Orvane"));
  gtk_window_set_default_size(GTK_WINDOW(window), w, h);
  set_widget_background(window, 0);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);

  GtkWidget* box = gtk_event_box_new();
  gtk_widget_set_size_request(box, at_least_zero(w - 4), at_least_zero(h - 4));
  gtk_container_set_border_width(GTK_CONTAINER(box), 2);
  set_widget_background(box, 1);
  gtk_container_add(GTK_CONTAINER(window), box);

  GtkWidget* table = gtk_table_new(n > 0 ? 2 : 1, 1, FALSE);
  gtk_container_add(GTK_CONTAINER(box), table);

  const auto fill = static_cast<GtkAttachOptions>(GTK_EXPAND | GTK_FILL);
  const auto none = GtkAttachOptions{};
  GtkWidget* label = gtk_label_new(nullptr);
  gtk_label_set_markup(GTK_LABEL(label), popup_message_markup(popup.message).c_str());
  gtk_table_attach(GTK_TABLE(table), label, 0, 1, 0, 1, fill, none, kLabelPadding, kLabelPadding);
  // The label and its padding stay inside the white area (the box less its border).
  const int inner_w = w - 8;
  const int inner_h = h - 8;
  // At 320 by 240 the label asks for 302 by 170 with buttons, or 302 by 222 without. The 70 covers
  // the 40 high button with 5 above and below, and the label's own padding.
  gtk_widget_set_size_request(label, at_least_zero(inner_w - 2 * kLabelPadding),
                              at_least_zero(n > 0 ? h - 70 : inner_h - 2 * kLabelPadding));
  gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_LEFT);
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.5f);

  GtkWidget* buttons = nullptr;
  if (n >= 2) {
    buttons = gtk_table_new(1, static_cast<guint>(n), FALSE);
    gtk_table_attach(GTK_TABLE(table), buttons, 0, 1, 1, 2, fill, fill, 0, 0);
  }
  for (int column = 0; column < n; ++column) {
    const int number = numbers[static_cast<std::size_t>(column)];
    GtkWidget* button = new_button(popup.buttons[static_cast<std::size_t>(number - 1)], number, on_release, owner);
    const auto c = static_cast<guint>(column);
    // A single button sits in the main table; at width 320 a padding of 94 on both sides leaves it
    // 132.
    if (n == 1) {
      gtk_table_attach(GTK_TABLE(table), button, 0, 1, 1, 2, fill, none,
                       static_cast<guint>(at_least_zero((w - 132) / 2)), 5);
    } else {
      // At width 320 two buttons get a padding of 18, leaving 124 of each half, and three get 8,
      // leaving 90 of each third. Narrow popups would go negative, hence the clamp.
      const int padding = n == 2 ? (w / 2 - 124) / 2 : (w / 3 - 90) / 2;
      gtk_table_attach(GTK_TABLE(buttons), button, c, c + 1, 0, 1, fill, none,
                       static_cast<guint>(at_least_zero(padding)), 5);
    }
  }

  const int centre_y = get_current_window() == kDownForceCalWindow ? kDownForceCalCentreY : kCentreY;
  // The constants are the popup's centre, so half its size is taken off: 320 by 240 without
  // offsets lands at 110, 120 from the main window's corner.
  gtk_window_move(GTK_WINDOW(window), x0 + kCentreX + popup.x_offset - w / 2, y0 + centre_y + popup.y_offset - h / 2);
  if (opt::x86 != 0 && shown->saved_focus != nullptr) {
    GtkWidget* parent = gtk_widget_get_toplevel(shown->saved_focus);
    if (GTK_IS_WINDOW(parent)) gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(parent));
  }
  gtk_widget_show_all(window);
  gtk_window_present(GTK_WINDOW(window));
  shown->window = window;
  shown->label = label;
}

// Does nothing on an empty holder, so it can be called at any time. The popup is destroyed before
// the focus is grabbed back, and the reference is dropped only after the grab.
void destroy_popup_window(PopupWindow* shown) {
  if (shown->window == nullptr) return;
  gtk_widget_destroy(shown->window);
  if (shown->saved_focus != nullptr) {
    gtk_widget_grab_focus(shown->saved_focus);
    g_object_unref(shown->saved_focus);
    shown->saved_focus = nullptr;
  }
  shown->window = nullptr;
  shown->label = nullptr;
}

void set_popup_window_text(const PopupWindow& shown, const std::string& message) {
  if (shown.label != nullptr) gtk_label_set_markup(GTK_LABEL(shown.label), popup_message_markup(message).c_str());
}

}  // namespace Gui
