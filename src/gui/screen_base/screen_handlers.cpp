/*
 * Routes the main window's GTK signals to the current screen. Showing the box, or changing its
 * "user-data" property, loads the window number and screen object from the box into one static
 * state, then runs the screen's show and its first update. The expose, touch and key handlers read
 * that state and do nothing with a screen while it is null. On a framed screen frame_area decides
 * whether a touch goes to a frame button or to the screen's own content.
 */
#include "gui/screen_base/screen_handlers.h"

#include <cstdio>
#include <cstring>

#include "config_manager/sound_settings.h"
#include "debuglog/debug_log.h"
#include "gui/gui_data/gui_data.h"
#include "gui/navigation/window_ids.h"
#include "gui/navigation/window_switch.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/popups/popup_manager.h"
#include "gui/screen_base/base_screen.h"
#include "gui/screen_base/virtual_incab_strip.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

namespace {

constexpr int64_t kExposeReportUs = 1'000'000;

struct HandlerState {
  BaseScreen* screen = nullptr;
  int window = 0;
  // The window whose screen has drawn since it was last shown, -1 before.
  int drawn_window = -1;
  // Pixels summed since the last report; areas exposed twice count twice.
  int64_t exposed_area = 0;
  int64_t last_report_us = 0;
};

HandlerState& state() {
  static HandlerState handlers;
  return handlers;
}

// Takes the switch's window and screen object from the box.
void take_screen_of(GtkWidget* box) {
  state().window = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(box), "window"));
  // A cast from void* does not adjust the address, so the box must hold the pointer as a
  // BaseScreen*, not as a derived type. Missing data gives null, meaning no screen.
  state().screen = static_cast<BaseScreen*>(g_object_get_data(G_OBJECT(box), "screen_object"));
}

// Window 0 paints without GTK's double buffering, between a manual begin
// and end of paint of the exposed region.
void set_double_buffering(BaseScreen& screen) {
  GtkWidget* drawing_area = nullptr;
  window_switch().get_screen_widgets(nullptr, &drawing_area);
  const bool double_buffered = state().window != kDashboardWindow;
  if (drawing_area != nullptr) gtk_widget_set_double_buffered(drawing_area, double_buffered ? TRUE : FALSE);
  // The screen keeps the same flag because the expose handler reads it there to decide on manual
  // buffering.
  screen.set_double_buffered(double_buffered);
}

// Needs a non-null current screen. The drawn mark is cleared first, so showing the same window
// again also logs a new first drawing. Buffering is settled before show, and update follows with
// first set to 1.
void show_current(GtkWidget* box) {
  state().drawn_window = -1;
  BaseScreen& screen = *state().screen;
  set_double_buffering(screen);
  screen.show(gui_data(), box);
  screen.update(gui_data(), 1);
}

bool in_column(double x, double y) { return x >= 540 && x <= 640 && y >= 0 && y <= 480; }

void note_expose(const GdkRectangle& area) {
  HandlerState& handlers = state();
  // Widened before multiplying so the product is computed in 64 bits; a 98 by 94 cell counts 9212.
  const int64_t pixels = static_cast<int64_t>(area.width) * area.height;
  handlers.exposed_area += pixels;
  debug_printf(DLOG_TS "Expose x:%d y:%d w:%d h:%d a:%d\n", get_current_time_us(), area.x, area.y, area.width,
               area.height, static_cast<int>(pixels));
  const int64_t now = get_monotonic_time_us();
  // Tested only when an expose arrives, so after a quiet spell the reported sum can span more than
  // a second.
  if (now - handlers.last_report_us > kExposeReportUs) {
    debug_printf(DLOG_TS "Area exposed in last second = %i\n", get_current_time_us(),
                 static_cast<int>(handlers.exposed_area));
    handlers.exposed_area = 0;
    handlers.last_report_us = now;
  }
}

// The caller owns the context and must destroy it. Turning antialiasing off affects shapes; text
// follows its font options.
cairo_t* unsmoothed_context(GtkWidget* widget) {
  cairo_t* cr = gdk_cairo_create(gtk_widget_get_window(widget));
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  return cr;
}

// With d_window, each touch and key the main window gets, marked "refused"
// when no screen takes it (a popup shows, or there is no screen object).
void log_input(const char* what, const char* detail, bool reached) {
  if (opt::d_window == 0) return;
  debug_printf(DLOG_TS "Input: %s %s%s\n", get_current_time_us(), what, detail, reached ? "" : " refused");
}

void log_touch(const char* what, const GdkEventButton& event, bool reached) {
  if (opt::d_window == 0) return;
  // Two ints of at most 11 characters, a comma and the terminator need 24 bytes. The casts drop
  // fractions, so 540.7 is logged as 540.
  char point[32];
  std::snprintf(point, sizeof point, "%d,%d", static_cast<int>(event.x), static_cast<int>(event.y));
  log_input(what, point, reached);
}

void log_key(const char* what, const GdkEventKey& event, bool reached) {
  if (opt::d_window == 0) return;
  const char* name = gdk_keyval_name(event.keyval);
  log_input(what, name != nullptr ? name : "?", reached);
}

}  // namespace

// Edges are inclusive and the gaps between cells belong to no button: (600, 200) is Up, while
// (600, 96) is kColumn, which the handlers swallow. Outside the title and column, as at (300, 50),
// the result is kNone and the touch goes to the screen.
FrameArea frame_area(double x, double y) {
  if (x >= 1 && x <= 539 && y >= 1 && y <= 49) return FrameArea::kTitle;
  if (!in_column(x, y)) return FrameArea::kNone;
  if (y >= 1 && y <= 95) return FrameArea::kHome;
  if (y >= 97 && y <= 191) return FrameArea::kEnter;
  if (y >= 193 && y <= 287) return FrameArea::kUp;
  if (y >= 289 && y <= 383) return FrameArea::kDown;
  if (y >= 385 && y <= 479) return FrameArea::kBack;
  return FrameArea::kColumn;
}

BaseScreen* current_screen() { return state().screen; }
// Until the next show or "user-data" change, exposes paint no screen and input is refused. The
// window number is kept.
void forget_current_screen() { state().screen = nullptr; }

void on_BaseScreen_show(GtkWidget* widget, gpointer) {
  take_screen_of(widget);
  if (opt::d_window) {
    debug_printf(DLOG_TS "Window: on_BaseScreen_show Received show for window %d\n", get_current_time_us(),
                 state().window);
  }
  GtkWidget* event_box = nullptr;
  window_switch().get_screen_widgets(&event_box, nullptr);
  if (event_box != nullptr) {
    g_signal_connect(event_box, "motion-notify-event", G_CALLBACK(on_btnBaseScreenDrawing_button_motion_notify_event),
                     nullptr);
  }
  if (state().screen != nullptr) show_current(widget);
}

void on_BaseScreen_notify(GtkWidget* widget, GParamSpec* property, gpointer) {
  const int previous = state().window;
  if (opt::d_window) {
    debug_printf(DLOG_TS "Window: Received change notification for property %s on window %d\n",
                 get_current_time_us(), g_param_spec_get_name(property), previous);
  }
  // "user-data" is the signal that a switch is ready, so "window" and "screen_object" must be set
  // on the box before it changes. Other properties leave the current screen alone.
  if (std::strcmp(g_param_spec_get_name(property), "user-data") != 0) return;
  take_screen_of(widget);
  if (state().screen != nullptr) show_current(widget);
}

gboolean on_BaseScreen_delete_event(GtkWidget*, GdkEvent*, gpointer) {
  window_switch().show_previous_window(1);
  // TRUE stops GTK's default handling, which would destroy the window; closing it acts as a step
  // back instead.
  return TRUE;
}

gboolean on_BaseScreen_key_press_event(GtkWidget* widget, GdkEventKey* event, gpointer) {
  const bool refused = popup_shown() || state().screen == nullptr;
  log_key("key press", *event, !refused);
  // FALSE lets GTK go on with its own handling of the key.
  if (refused) return FALSE;
  return state().screen->key_press(widget, event) != 0 ? TRUE : FALSE;
}

gboolean on_BaseScreen_key_release_event(GtkWidget* widget, GdkEventKey* event, gpointer) {
  const bool refused = popup_shown() || state().screen == nullptr;
  log_key("key release", *event, !refused);
  if (refused) return FALSE;
  return state().screen->key_release(widget, event) != 0 ? TRUE : FALSE;
}

gboolean on_drawBaseScreen_expose_event(GtkWidget* widget, GdkEventExpose* event, gpointer) {
  if (opt::d_gui_expose) note_expose(event->area);
  BaseScreen* screen = state().screen;
  if (screen == nullptr) return FALSE;
  GdkWindow* window = gtk_widget_get_window(widget);
  const bool manual_buffering = !screen->double_buffered();
  // Must come before the contexts are created, so that both draw into the region's off-screen
  // buffer; end_paint then copies the result to the window in one go.
  if (manual_buffering) gdk_window_begin_paint_region(window, event->region);
  cairo_t* cr = unsmoothed_context(widget);
  screen->draw(cr);
  cairo_destroy(cr);
  if (opt::virtual_incab) {
    // A fresh context keeps any transform or clip left by the screen away from the strip, which is
    // painted last and so lies on top.
    cairo_t* strip = unsmoothed_context(widget);
    virtual_incab_strip().draw_virtual_incab_strip(strip);
    cairo_destroy(strip);
  }
  if (manual_buffering) gdk_window_end_paint(window);
  // An operator taps what a screen shows: its first drawing since its show.
  if (opt::d_window && state().drawn_window != state().window) {
    state().drawn_window = state().window;
    debug_printf(DLOG_TS "Window: drawn %d\n", get_current_time_us(), state().window);
  }
  return FALSE;
}

gboolean on_btnBaseScreenDrawing_button_press_event(GtkWidget* widget, GdkEventButton* event, gpointer) {
  BaseScreen* screen = state().screen;
  log_touch("press", *event, screen != nullptr);
  if (screen == nullptr) return FALSE;
  // The click sounds before the area is looked up, so title and column gaps click too.
  if (screen->no_key_click() == 0) ThreadComm::sound_play_keypress();
  if (!screen->framed()) {
    screen->press(widget, event);
    return FALSE;
  }
  // Only the arrows act on the press, which lets them repeat while held; Home, Enter and Back wait
  // for the release.
  switch (frame_area(event->x, event->y)) {
    case FrameArea::kNone:
      event->y -= 1.0;
      screen->press(widget, event);
      break;
    case FrameArea::kUp:
      screen->up_press(widget, event);
      break;
    case FrameArea::kDown:
      screen->down_press(widget, event);
      break;
    default:
      break;
  }
  return FALSE;
}

gboolean on_btnBaseScreenDrawing_button_release_event(GtkWidget* widget, GdkEventButton* event, gpointer) {
  // The strip gets the release before the popup test, so it still answers while a popup shows.
  // When it takes the touch, the screen sees nothing.
  if (opt::virtual_incab && event->x >= 0) {
    GtkWidget* drawing_area = nullptr;
    window_switch().get_screen_widgets(nullptr, &drawing_area);
    if (virtual_incab_strip().release(event->x, event->y, drawing_area)) {
      log_touch("release", *event, true);
      return FALSE;
    }
  }
  BaseScreen* screen = state().screen;
  const bool refused = popup_shown() || screen == nullptr;
  log_touch("release", *event, !refused);
  if (refused) return FALSE;
  if (!screen->framed()) {
    screen->release(widget, event);
    return FALSE;
  }
  switch (frame_area(event->x, event->y)) {
    case FrameArea::kNone:
      // The event itself is changed, so the screen reads the shifted value: y 51 arrives as 50, as
      // in the press.
      event->y -= 1.0;
      screen->release(widget, event);
      break;
    case FrameArea::kHome:
      screen->home();
      break;
    case FrameArea::kEnter:
      screen->enter();
      break;
    case FrameArea::kUp:
      screen->up_release(widget, event);
      break;
    case FrameArea::kDown:
      screen->down_release(widget, event);
      break;
    case FrameArea::kBack:
      // A running wizard takes Back in place of the screen, whose own back is then not called.
      if (WizardHook* wizard = current_wizard()) {
        wizard->back_step();
      } else {
        screen->back();
      }
      break;
    default:
      break;
  }
  return FALSE;
}

gboolean on_btnBaseScreenDrawing_button_motion_notify_event(GtkWidget* widget, GdkEventMotion* event, gpointer) {
  BaseScreen* screen = state().screen;
  if (popup_shown() || screen == nullptr) return FALSE;
  if (!screen->framed()) {
    screen->motion(widget, event);
  } else if (frame_area(event->x, event->y) == FrameArea::kNone) {
    // Same shift as for press and release, so a drag stays in one coordinate system. Motion over
    // the title or column is dropped.
    event->y -= 1.0;
    screen->motion(widget, event);
  }
  return FALSE;
}

}  // namespace Gui
