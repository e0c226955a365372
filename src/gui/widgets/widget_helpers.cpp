/*
 * Colours widgets, runs the hold timers of buttons and sets label markup, keeping what it must
 * remember as GObject data on the widgets. A status style becomes a palette index, which changes
 * the modifier style unless the colour is already there. Timer ids and the scroll callback sit on
 * the toplevel that find_toplevel_widget reaches, so a window keeps one arrow timer and one scroll
 * timer, and a stop from another widget of that window finds the same one.
 */
#include "gui/widgets/widget_helpers.h"

#include <gtk/gtk.h>

#include <array>
#include <cstring>
#include <string>

#include "config_manager/sound_settings.h"
#include "gui/navigation/popup_presence.h"
#include "gui/navigation/window_ids.h"
#include "gui/navigation/window_switch.h"
#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr char kArrowTimeoutKey[] = "arrow_button_press_timeout_id";
constexpr char kScrollTimeoutKey[] = "scroll_button_press_timeout_id";
constexpr char kScrollCallbackKey[] = "scroll_callback";
constexpr char kMarkupKey[] = "orvane-markup";
constexpr guint kArrowHoldMs = 1000;
constexpr guint kScrollRepeatMs = 500;

using ScrollCallback = void (*)(GtkWidget*);

// The palette as 16-bit GDK colours; black is (1, 1, 1), so that it never
// matches the zero colour of a fresh modifier style.
const std::array<GdkColor, kPaletteSize>& gdk_palette() {
  static const std::array<GdkColor, kPaletteSize> colors = [] {
    std::array<GdkColor, kPaletteSize> converted{};
    for (int i = 0; i < kPaletteSize; ++i) {
      const RgbColor color = palette_color(i);
      GdkColor& out = converted[static_cast<std::size_t>(i)];
      out.red = static_cast<guint16>(color.red * 65535);
      out.green = static_cast<guint16>(color.green * 65535);
      out.blue = static_cast<guint16>(color.blue * 65535);
    }
    converted[0].red += 1;
    converted[0].green += 1;
    converted[0].blue += 1;
    return converted;
  }();
  return colors;
}

// Leaves out the pixel field, which gdk_palette does not fill with a colour.
bool same_gdk_color(const GdkColor& a, const GdkColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The palette index of a status style, -1 for none.
int status_palette_index(int style, int blink) {
  switch (style) {
    case 0:
    case 1:
      return 5;
    // blink selects the phase: style 5 gives 10 while blink is set and 5 while it is 0.
    case 3:
      return blink != 0 ? 8 : 5;
    case 4:
      return 8;
    case 5:
      return blink != 0 ? 10 : 5;
    case 6:
    case 7:
      return 10;
    case 8:
    case 11:
      return 0;
    case 9:
      return 14;
    // Style 2 ends here too; the callers then leave the background as it was.
    default:
      return -1;
  }
}

// 0 means no timer: missing data reads as null, and GLib source ids start above 0.
guint kept_timeout_id(GtkWidget* toplevel, const char* key) {
  return GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(toplevel), key));
}

// Removes the timeout kept under key (one that has ended already is only
// forgotten) and keeps id in its place.
void replace_timeout(GtkWidget* toplevel, const char* key, guint id) {
  const guint old = kept_timeout_id(toplevel, key);
  if (old != 0) {
    // Looked up first because g_source_remove complains about an id that no longer exists. The
    // source may be the one being dispatched, as when scroll_repeat_timeout re-arms itself.
    if (GSource* source = g_main_context_find_source_by_id(nullptr, old)) g_source_destroy(source);
  }
  g_object_set_data(G_OBJECT(toplevel), key, GUINT_TO_POINTER(id));
}

// Appends "<span attributes>text</span>" with the text escaped.
void append_span(std::string& markup, const char* attributes, const char* text) {
  // Only the text is escaped, so attributes must already be valid Pango markup.
  gchar* escaped = g_markup_escape_text(text != nullptr ? text : "", -1);
  markup += "<span ";
  markup += attributes != nullptr ? attributes : "";
  markup += ">";
  markup += escaped;
  markup += "</span>";
  g_free(escaped);
}

}  // namespace

void set_widget_background(GtkWidget* widget, int index) {
  if (index < 0 || index >= kPaletteSize) return;
  const GdkColor& color = gdk_palette()[static_cast<std::size_t>(index)];
  GtkRcStyle* style = gtk_widget_get_modifier_style(widget);
  // Avoids a restyle on every refresh. Comparing the normal state is enough as long as the five
  // states are set only together, here. A palette black of plain zeros would match a fresh style
  // and never be applied.
  if (same_gdk_color(style->bg[GTK_STATE_NORMAL], color)) return;
  for (GtkStateType state :
       {GTK_STATE_NORMAL, GTK_STATE_ACTIVE, GTK_STATE_PRELIGHT, GTK_STATE_SELECTED, GTK_STATE_INSENSITIVE}) {
    // GTK ignores a bg entry without this flag; the OR keeps flags set for other colours.
    style->color_flags[state] = static_cast<GtkRcFlags>(style->color_flags[state] | GTK_RC_BG);
    style->bg[state] = color;
  }
  gtk_widget_modify_style(widget, style);
}

void set_widget_status_background(GtkWidget* widget, int style, int blink) {
  const int index = status_palette_index(style, blink);
  if (index >= 0) set_widget_background(widget, index);
}

void set_widget_pair_status_background(GtkWidget* first, GtkWidget* second, int style, int blink) {
  const int index = status_palette_index(style, blink);
  if (index < 0) return;
  // With style 3 and blink 1 the first widget gets 8 and the second 5; with style 4 both get 8.
  set_widget_background(first, index);
  // The second widget of a blinking pair stays green.
  set_widget_background(second, style == 3 || style == 5 ? 5 : index);
}

GtkWidget* find_toplevel_widget(GtkWidget* widget) {
  // A menu sits in a popup window of its own, so the climb goes on from the widget it is attached
  // to. Where neither link exists, the parent recorded under GladeParentKey is tried before the
  // climb ends.
  for (;;) {
    GtkWidget* next =
        GTK_IS_MENU(widget) ? gtk_menu_get_attach_widget(GTK_MENU(widget)) : gtk_widget_get_parent(widget);
    if (next == nullptr) next = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(widget), "GladeParentKey"));
    if (next == nullptr) return widget;
    widget = next;
  }
}

void start_arrow_repeat(GtkWidget* widget) { start_arrow_repeat_with(widget, arrow_repeat_timeout); }

void start_arrow_repeat_with(GtkWidget* widget, gboolean (*callback)(gpointer widget)) {
  // With a popup up, an earlier timer is left as it is. The new one holds a bare pointer, so
  // widget must live until the timer is stopped.
  if (popup_on_screen()) return;
  GtkWidget* toplevel = find_toplevel_widget(widget);
  replace_timeout(toplevel, kArrowTimeoutKey, g_timeout_add(kArrowHoldMs, callback, widget));
}

void stop_arrow_repeat(GtkWidget* widget) { replace_timeout(find_toplevel_widget(widget), kArrowTimeoutKey, 0); }

gboolean arrow_repeat_timeout(gpointer) {
  if (!popup_on_screen()) {
    ThreadComm::sound_play_keypress();
    window_switch().show_window(kDisplayBrightnessWindow, -1, -1, 1, -1);
  }
  // TRUE keeps the timer running, so the action repeats every 1000 ms until stop_arrow_repeat,
  // skipping the turns on which a popup is shown.
  return TRUE;
}

void start_scroll_repeat(GtkWidget* widget, void (*callback)(GtkWidget* widget)) {
  if (popup_on_screen()) return;
  GtkWidget* toplevel = find_toplevel_widget(widget);
  replace_timeout(toplevel, kScrollTimeoutKey, g_timeout_add(kScrollRepeatMs, scroll_repeat_timeout, widget));
  g_object_set_data(G_OBJECT(toplevel), kScrollCallbackKey, reinterpret_cast<gpointer>(callback));
}

void stop_scroll_repeat(GtkWidget* widget) { replace_timeout(find_toplevel_widget(widget), kScrollTimeoutKey, 0); }

gboolean scroll_repeat_timeout(gpointer data) {
  auto* widget = static_cast<GtkWidget*>(data);
  GtkWidget* toplevel = find_toplevel_widget(widget);
  const auto callback = reinterpret_cast<ScrollCallback>(g_object_get_data(G_OBJECT(toplevel), kScrollCallbackKey));
  // Re-armed before the callback, so that a stop_scroll_repeat inside the callback cancels the new
  // timer; the other way round, scrolling would go on. This destroys the source now running, so
  // the TRUE below does not repeat it as well.
  replace_timeout(toplevel, kScrollTimeoutKey, g_timeout_add(kScrollRepeatMs, scroll_repeat_timeout, widget));
  if (callback != nullptr) callback(widget);
  return TRUE;
}

void set_label_markup(GtkWidget* label, const char* markup) {
  if (markup == nullptr) markup = "";
  const auto* kept = static_cast<const char*>(g_object_get_data(G_OBJECT(label), kMarkupKey));
  // Compares with the last markup set here, not with what the label shows: after a change made by
  // other means, the same markup would be skipped.
  if (kept != nullptr && std::strcmp(kept, markup) == 0) return;
  g_object_set_data_full(G_OBJECT(label), kMarkupKey, g_strdup(markup), g_free);
  gtk_label_set_markup(GTK_LABEL(label), markup);
}

void set_label_span(GtkWidget* label, const char* attributes, const char* text) {
  static std::string markup;
  markup.clear();
  append_span(markup, attributes, text);
  set_label_markup(label, markup.c_str());
}

void set_label_spans(GtkWidget* label, const char* attributes1, const char* text1, const char* attributes2,
                     const char* text2) {
  // Both spans go into one string because set_label_markup replaces the whole label text.
  static std::string markup;
  markup.clear();
  append_span(markup, attributes1, text1);
  append_span(markup, attributes2, text2);
  set_label_markup(label, markup.c_str());
}

int visual_depth_code() { return gdk_visual_get_depth(gdk_visual_get_system()) == 16 ? 4 : 1; }

}  // namespace Gui
