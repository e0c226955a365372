/*
 * Switches one GTK window between screen objects that all share a single box, event box and
 * drawing area. show_window filters or redirects a request, leaves the parameters as data on the
 * box and records the history; do_switch then cleans up after the old screen, changes the current
 * window and emits a notify on the box. Going back skips the filters for wizards and takes its
 * target from the history. Jumps are posted first and pass their own checks before they reach
 * show_window. All of this shares one state object, which is empty until initialize_windows runs
 * and again after destroy_windows.
 */
#include "gui/window/window_manager.h"

#include <gtk/gtk.h>

#include <array>
#include <memory>

#include "debuglog/debug_log.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/gui_data/gui_display_data.h"
#include "gui/live_seed/live_seed_view.h"
#include "gui/navigation/row_failure_seen.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/popups/popup_manager.h"
#include "gui/screen_base/base_screen.h"
#include "gui/screen_base/screen_handlers.h"
#include "gui/screen_base/virtual_incab_strip.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/gui_thread_section.h"
#include "gui/window/screen_registry.h"
#include "gui/window/screen_type_name.h"
#include "gui/window/switch_cleanup.h"
#include "gui/window/window_manager_links.h"
#include "gui/window/window_screens.h"
#include "options/options.h"
#include "packets/gui_jump_packet.h"
#include "platform/clock.h"

namespace Gui {

namespace {

// Close to six ticks a second.
constexpr guint kGuiTickMs = 167;
constexpr uint8_t kTestStandSystemMode = 4;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kScreenHeightWithIncabStrip = 576;
constexpr int kDrawingWidth = 538;
constexpr int kDrawingHeight = 428;

// The parameters belong to the current window. The widget pointers are borrowed: the widgets live
// and die with the main window.
struct WindowManagerState {
  int param1 = 0;
  int param2 = 0;
  int param3 = 0;
  // Non-zero while show_window is running, so that a call made from inside a switch can be told
  // from a fresh one.
  int switching = 0;
  std::deque<WindowEntry> history;
  GtkWidget* base_screen = nullptr;
  GtkWidget* event_box = nullptr;
  GtkWidget* drawing_area = nullptr;
  guint timer = 0;
  gulong destroy_handler = 0;
};

WindowManagerState& wm() {
  static WindowManagerState state;
  return state;
}

bool traced() { return opt::d_window != 0 || opt::d_detailed_log != 0; }

const char* bool_letter(int flag) { return flag != 0 ? "T" : "F"; }

// GLib keeps a timeout only while its callback returns TRUE, so a zero from the tick ends the
// timer.
gboolean on_gui_timer(gpointer model) { return gui_timer_tick(model) != 0 ? TRUE : FALSE; }

void on_base_screen_destroyed(GtkWidget*, gpointer) {
  // gtk_main_quit needs a running main loop, and the box can also be destroyed when none runs.
  if (gtk_main_level() > 0) gtk_main_quit();
}

// The integer is packed into the pointer itself, so nothing is allocated, and a key that was never
// set reads back as 0.
void set_box_int(const char* key, int value) {
  g_object_set_data(G_OBJECT(wm().base_screen), key, GINT_TO_POINTER(value));
}

// The GObject data a screen reads when it is shown.
void set_switch_data(int id, int param1, int param2, int param3) {
  set_box_int("param1", param1);
  set_box_int("param2", param2);
  set_box_int("param3", param3);
  set_box_int("window", id);
  // Stored without a destroy function: the box does not own the screen object. Null, for a window
  // without one, removes the key.
  g_object_set_data(G_OBJECT(wm().base_screen), "screen_object", window_screens().at(id));
}

// Nests the main window, a vertical box, the base screen box, the event box and the drawing area.
// Each container takes over its child's floating reference, so destroying the main window releases
// the whole tree.
void build_widget_tree() {
  WindowManagerState& state = wm();
  GtkWidget* main_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(main_window), kScreenWidth,
                              opt::virtual_incab != 0 ? kScreenHeightWithIncabStrip : kScreenHeight);
  GtkWidget* vbox = gtk_vbox_new(TRUE, 0);
  state.base_screen = gtk_hbox_new(FALSE, 0);
  g_object_set(state.base_screen, "width-request", kScreenWidth, "height-request", kScreenHeight, "name",
               "BaseScreen", nullptr);
  g_signal_connect(state.base_screen, "notify", G_CALLBACK(on_BaseScreen_notify), nullptr);
  g_signal_connect(state.base_screen, "show", G_CALLBACK(on_BaseScreen_show), nullptr);
  g_signal_connect(state.base_screen, "delete-event", G_CALLBACK(on_BaseScreen_delete_event), nullptr);
  state.event_box = gtk_event_box_new();
  // Key events go to the widget with the focus, so the event box must be focusable for its key
  // handlers to run.
  g_object_set(state.event_box, "name", "btnBaseScreenDrawing", "width-request", kDrawingWidth, "height-request",
               kDrawingHeight, "visible", TRUE, "can-focus", TRUE, "receives-default", FALSE, nullptr);
  g_signal_connect(state.event_box, "button-press-event", G_CALLBACK(on_btnBaseScreenDrawing_button_press_event),
                   nullptr);
  g_signal_connect(state.event_box, "button-release-event",
                   G_CALLBACK(on_btnBaseScreenDrawing_button_release_event), nullptr);
  // The keys reach the screen here alone: the box holds the focus or the
  // widget that does, and what it leaves would reach its parents again.
  g_signal_connect(state.event_box, "key-press-event", G_CALLBACK(on_BaseScreen_key_press_event), nullptr);
  g_signal_connect(state.event_box, "key-release-event", G_CALLBACK(on_BaseScreen_key_release_event), nullptr);
  state.drawing_area = gtk_drawing_area_new();
  g_object_set(state.drawing_area, "name", "drawBaseScreen", "visible", TRUE, nullptr);
  g_signal_connect(state.drawing_area, "expose-event", G_CALLBACK(on_drawBaseScreen_expose_event), nullptr);
  gtk_container_add(GTK_CONTAINER(state.event_box), state.drawing_area);
  gtk_container_add(GTK_CONTAINER(state.base_screen), state.event_box);
  gtk_container_add(GTK_CONTAINER(vbox), state.base_screen);
  gtk_container_add(GTK_CONTAINER(main_window), vbox);
  set_main_window(main_window);
}

// New entries go to the back, where show_previous_window takes them; show_window trims at the
// front.
void push_history(int id, int param1, int param2, int param3) {
  std::deque<WindowEntry>& history = wm().history;
  history.push_back({id, param1, param2, param3});
  if (traced()) {
    debug_printf(DLOG_TS "window history pushed %d=%s p1=%d p2=%d p3=%d fill=%u\n", get_current_time_us(), id,
                 screen_name(id), param1, param2, param3, static_cast<unsigned>(history.size()));
  }
}

// Carries out a switch already decided on. The caller must have put the new window's data on the
// box first, because the notify below is what tells the screen side to read it.
void do_switch(int id, int param1, int param2, int param3) {
  WindowManagerState& state = wm();
  if (opt::d_window) {
    debug_printf(DLOG_TS "Window: do_switch(%d=%s, %d, %d, %d)\n", get_current_time_us(), id, screen_name(id),
                 param1, param2, param3);
  }
  // The old screen's hook and the clean-up must run before set_current_window, since both find the
  // window being left through get_current_window.
  if (BaseScreen* left = get_screen_object(get_current_window())) left->on_switched_away();
  clean_up_after_window(get_current_window(), state.base_screen);
  state.param1 = param1;
  state.param2 = param2;
  state.param3 = param3;
  set_current_window(id);
  // The GUI data learns of the new window and processes its messages before the notify, so the
  // screen is shown after that update.
  if (GuiData data = gui_data()) {
    data->set_window(id, -1);
    data->process_messages(false, false);
  }
  if (opt::d_window) {
    debug_printf(DLOG_TS "Window: Notifying of window change via user-data\n", get_current_time_us());
  }
  gtk_window_set_title(GTK_WINDOW(get_main_window()), screen_title(id));
  // The property itself has not changed; emitting its notify by hand runs the "notify" handler
  // connected in build_widget_tree.
  g_object_notify(G_OBJECT(state.base_screen), "user-data");
  // Nothing of the screen left may stay: the new one paints all of it.
  gtk_widget_queue_draw(state.drawing_area);
}

}  // namespace

// The order matters: the widget tree must exist before the first switch, because show_window
// refuses while base_screen is null, and the dashboard and splash objects must exist before one of
// them is shown.
int initialize_windows() {
  set_window_switch(&window_manager_switch());
  WindowManagerState& state = wm();
  state.history.clear();
  // The timer holds a bare pointer to the GUI data, which must therefore outlive it. It cannot
  // fire before the main loop runs.
  state.timer = g_timeout_add(kGuiTickMs, on_gui_timer, gui_data().get());
  post_generated_popup();
  announce_cut_text_log();
  build_widget_tree();
  window_screens().create_tiles();
  // The table is indexed by window id, so row 5 must carry id 5; g_error ends the program on a
  // mismatch.
  if (const int row = first_misnumbered_screen_row(); row >= 0) g_error("Window ID mismatch");
  window_screens().build_first();
  // Set before the first show_window, which then treats this window as the one being left as well
  // as the one being shown.
  set_current_window(opt::disable_splash != 0 ? kDashboardWindow : kSplashWindow);
  gtk_widget_show_all(get_main_window());
  state.destroy_handler = g_signal_connect(state.base_screen, "destroy", G_CALLBACK(on_base_screen_destroyed), nullptr);
  show_window(get_current_window(), 0, 0, 1, -1);
  window_screens().build_rest();
  return 1;
}

int destroy_windows() {
  WindowManagerState& state = wm();
  state.history.clear();
  window_screens().destroy_tiles();
  // The current screen is forgotten before clear deletes the screen objects, so no reference to a
  // deleted one is kept.
  forget_current_screen();
  window_screens().clear();
  reset_live_seed_player();
  stop_virtual_incab_timer();
  // The program ends after this; taking the window down leaves a clean
  // state for a later build of the windows.
  if (state.timer != 0) g_source_remove(state.timer);
  close_popup_window();
  if (GtkWidget* main_window = get_main_window()) {
    // Without this, destroying the box would run on_base_screen_destroyed and quit a main loop
    // that is still running.
    g_signal_handler_disconnect(state.base_screen, state.destroy_handler);
    gtk_widget_destroy(main_window);
  }
  set_main_window(nullptr);
  set_current_window(-1);
  // Drops the pointers to the destroyed widgets; with base_screen null, later calls to show_window
  // and show_previous_window return 0.
  state = WindowManagerState{};
  return 1;
}

// Checks run in a fixed order: a running wizard first, then the test stand's redirect, then
// refusal for a popup or a bad id. Only after these is any state changed.
int show_window(int id, int param1, int param2, int push, int param3) {
  WindowManagerState& state = wm();
  if (traced()) {
    BaseScreen* screen = is_window_id(id) ? window_screens().at(id) : nullptr;
    debug_printf(DLOG_TS "Window: show_window(%d=%s,%d,%d,%s,%d)%s\n", get_current_time_us(), id, screen_name(id),
                 param1, param2, bool_letter(push), param3, screen_type_name(screen).c_str());
  }
  // A request that is not the wizard's current step counts as the operator leaving that step: the
  // dashboard aborts the wizard and another window moves it on. The wizard sets its current step
  // before calling here, so its own request matches and falls through. The result is 1 although
  // the requested id was not shown.
  if (WizardHook* wizard = current_wizard(); wizard != nullptr && !wizard->matches_current_step(id, param1, param2)) {
    if (id == kDashboardWindow) {
      wizard->abort_to_home(0, param1, param2);
    } else {
      wizard->next_step(0);
    }
    return 1;
  }
  // The test stand's system has the Calvex Ultra configuration as its
  // Setup tab.
  if (GuiData data = gui_data(); data && data->live().system_info.system_mode == kTestStandSystemMode &&
                                 id == kSetupTabWindow) {
    // Replaced after the wizard's check, so a wizard step that names the Setup tab still matches.
    id = kCalvexUltraConfigWindow;
  }
  // A popup blocks a fresh switch but not one made from inside a switch already under way.
  if (popup_shown() && state.switching == 0) return 0;
  if (!is_window_id(id) || state.base_screen == nullptr) return 0;
  // Saved and restored rather than cleared: a nested call finds 1 and puts back 1, and only the
  // outermost call returns the flag to 0.
  const int was_switching = state.switching;
  state.switching = 1;
  if (opt::d_window) debug_printf(DLOG_TS "Window: Performing show for %d\n", get_current_time_us(), id);
  const int current = get_current_window();
  set_switch_data(id, param1, param2, param3);
  // Must be read before do_switch overwrites the state; a wizard uses these values to know what
  // started it. Going back does not update them.
  set_box_int("prev_param1", state.param1);
  set_box_int("prev_param2", state.param2);
  set_box_int("prev_param3", state.param3);
  set_box_int("prev_window", current);
  // At 1000 entries the oldest goes, leaving 999, so the push below brings the history to 1000
  // again.
  if (state.history.size() >= kMaxWindowHistory) {
    state.history.pop_front();
    if (traced()) {
      debug_printf(DLOG_TS "window history truncated 1 entry fill=%d\n", get_current_time_us(),
                   static_cast<int>(state.history.size()));
    }
  }
  // A nested switch records nothing: when window A opens B and B at once shows C, only A is
  // pushed, and Back from C leads to A. The splash and the touch calibration are never pushed
  // here.
  if (was_switching == 0 && push != 0 && current != kSplashWindow && current != kTouchScreenCalWindow) {
    push_history(current, state.param1, state.param2, state.param3);
  }
  do_switch(id, param1, param2, param3);
  state.switching = was_switching;
  return 1;
}

// Discards n-1 entries and shows the next: with A, B, C in the history and n = 2, C is dropped and
// B shown, leaving A. The window being left is not recorded, and a running wizard is not asked.
int show_previous_window(int n) {
  WindowManagerState& state = wm();
  if (traced()) debug_printf(DLOG_TS "Window: show_previous_window(%d)\n", get_current_time_us(), n);
  if (n <= 0 || popup_shown() || state.base_screen == nullptr) return 0;
  for (int taken = 1; !state.history.empty(); ++taken) {
    // Copied, because pop_back destroys the element.
    const WindowEntry entry = state.history.back();
    state.history.pop_back();
    if (traced()) {
      debug_printf(DLOG_TS "Window: show_previous_window() popped %d=%s p1=%d p2=%d p3=%d fill=%u\n",
                   get_current_time_us(), entry.window, screen_name(entry.window), entry.param1, entry.param2,
                   entry.param3, static_cast<unsigned>(state.history.size()));
    }
    if (taken == n) {
      set_switch_data(entry.window, entry.param1, entry.param2, entry.param3);
      do_switch(entry.window, entry.param1, entry.param2, entry.param3);
      return 1;
    }
  }
  return 0;
}

void jump_to_window(int id, int param1, int param2) { post_jump_to_window(id, param1, param2); }

void do_jump_to_window(int id, int param1, int param2) {
  const int current = get_current_window();
  // An id outside the table counts as not allowing jumps, which also keeps the row lookup in
  // range.
  const int jump_flag = is_window_id(current) ? screen_registry_row(current).jump : 0;
  if (opt::d_window) {
    debug_printf(DLOG_TS "do_jump_to_window current=%d [cur]int_for=%d dis_jump=%d\n", get_current_time_us(), current,
                 jump_flag, opt::disable_jump_to_window);
  }
  if (current < 0 || jump_flag != 1) return;
  // With jumps disabled by option, the diagnostics window can still be reached.
  if (opt::disable_jump_to_window != 0 && id != kDiagnosticsWindow) return;
  // Already there: a second jump would only put the window in its own history.
  if (id == current && param1 == wm().param1 && param2 == wm().param2) return;
  if (opt::d_window) {
    debug_printf(DLOG_TS "do_jump_to_window show_window(id=%d p1=%d p2=%d p3=%d)\n", get_current_time_us(), id, param1,
                 param2, -1);
  }
  // The row is noted only after show_window reports 1, so a refused jump does not mark the failure
  // as seen.
  if (show_window(id, param1, param2, 1, -1) == 1 && id == kRowDetailsWindow) row_failure_seen().shown_row = param1;
}

void show_system_status_window() {
  const int current = current_window_id();
  if (opt::d_window) {
    debug_printf(DLOG_TS "show_system_status_window current=%d DIAG_FIRST=%d DIAG_LAST=%d LOG=%d\n",
                 get_current_time_us(), current, kDiagnosticsWindow, kLastDiagnosticsWindow, kSystemLogWindow);
  }
  // The range test relies on the diagnostics windows having consecutive ids.
  if ((current >= kDiagnosticsWindow && current <= kLastDiagnosticsWindow) || current == kSystemLogWindow) return;
  if (opt::d_window) {
    debug_printf(DLOG_TS "show_system_status_window jump_to_window(DIAG=%d)\n", get_current_time_us(),
                 kDiagnosticsWindow);
  }
  jump_to_window(kDiagnosticsWindow, 0, 0);
}

int show_notes_window() {
  // Held until the function returns, so the checks and the switch happen in one section and the
  // current window cannot change between them.
  const GuiThreadSection section;
  const int current = get_current_window();
  // The test for a negative id must come first, since screen_registry_row expects an id in range.
  if (current < 0 || popup_shown() || screen_registry_row(current).jump != 1 || opt::disable_jump_to_window != 0) {
    return 0;
  }
  return show_window(kNotesWindow, 0, 0, 1, -1);
}

// Changes only the manager's state, not the data on the box. The new values go into the history
// and are what do_jump_to_window compares to detect a jump to the same place.
void set_window_params(int param1, int param2, int param3) {
  wm().param1 = param1;
  wm().param2 = param2;
  wm().param3 = param3;
}

// Either out-pointer may be null when the caller does not need that widget. The widgets stay owned
// by the main window.
GtkWidget* get_screen_widgets(GtkWidget** event_box, GtkWidget** drawing_area) {
  if (get_current_window() < 0) return nullptr;
  if (event_box != nullptr) *event_box = wm().event_box;
  if (drawing_area != nullptr) *drawing_area = wm().drawing_area;
  return wm().base_screen;
}

void send_to_current_screen(int a, int b) {
  const int current = get_current_window();
  if (!is_window_id(current)) return;
  if (BaseScreen* screen = window_screens().at(current)) screen->on_popup_answer(a, b);
}

BaseScreen* get_dashboard_screen() { return window_screens().at(kDashboardWindow); }
BaseScreen* get_screen_object(int id) { return is_window_id(id) ? window_screens().at(id) : nullptr; }
// This is the live container: a later switch changes it, so copy it to keep a snapshot.
const std::deque<WindowEntry>& window_history() { return wm().history; }

}  // namespace Gui
