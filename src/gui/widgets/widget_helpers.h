// GTK widget helpers of the screens: status backgrounds from the palette,
// the press-and-hold timers of the arrow and scroll buttons, Pango markup
// that is set only when it changes, and a few lookups. GTK thread only.
#pragma once

typedef struct _GtkWidget GtkWidget;
typedef int gboolean;
typedef void* gpointer;

namespace Gui {

// Background of the widget in all five GTK states, palette index 0..30.
void set_widget_background(GtkWidget* widget, int index);
void set_widget_status_background(GtkWidget* widget, int style, int blink);
// The second widget keeps green while the first blinks.
void set_widget_pair_status_background(GtkWidget* first, GtkWidget* second, int style, int blink);

GtkWidget* find_toplevel_widget(GtkWidget* widget);

// The arrow hold timer: held for 1000 ms, an arrow opens the display
// brightness settings. Nothing is armed while a popup is shown.
void start_arrow_repeat(GtkWidget* widget);
void start_arrow_repeat_with(GtkWidget* widget, gboolean (*callback)(gpointer widget));
void stop_arrow_repeat(GtkWidget* widget);
// The scroll repeat: callback(widget) every 500 ms while armed.
void start_scroll_repeat(GtkWidget* widget, void (*callback)(GtkWidget* widget));
void stop_scroll_repeat(GtkWidget* widget);
// The timeouts the two timers run, given the widget: the arrow hold plays
// the key-press sound and shows window 53 unless a popup is shown; the
// scroll repeat re-arms itself for 500 ms and calls the callback. Both
// return TRUE.
gboolean arrow_repeat_timeout(gpointer widget);
gboolean scroll_repeat_timeout(gpointer widget);

void set_label_markup(GtkWidget* label, const char* markup);
// "<span %s>%s</span>": the attributes as given, the texts escaped.
void set_label_span(GtkWidget* label, const char* attributes, const char* text);
void set_label_spans(GtkWidget* label, const char* attributes1, const char* text1, const char* attributes2,
                     const char* text2);

// 4 when the system visual is 16 bits deep, else 1.
int visual_depth_code();

}  // namespace Gui
