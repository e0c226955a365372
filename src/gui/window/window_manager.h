// The window manager: one GTK main window whose screens switch on a touch or
// at the system's request. It shows the screen objects it is given at
// start-up (one per window id) and owns the current window and its three
// parameters, the history for Back (at most 1000 entries) and the rules that
// refuse or redirect a switch. GTK thread only, except where a function says.
#pragma once

#include <cstdint>
#include <deque>

#include "gui/navigation/current_window.h"
#include "gui/navigation/window_ids.h"

typedef struct _GtkWidget GtkWidget;

namespace Gui {

class BaseScreen;

inline constexpr std::size_t kMaxWindowHistory = 1000;

// One entry of the history: a window left, with its parameters.
struct WindowEntry {
  int32_t window = 0;
  int32_t param1 = 0;
  int32_t param2 = 0;
  int32_t param3 = 0;
  bool operator==(const WindowEntry&) const = default;
};

// Installs itself as the lower folders' window switch, builds the main
// window and its widget tree, starts the 167 ms GUI timer, builds every
// screen and shows the splash (the dashboard with the option
// disable_splash). Once, before the GTK main loop. Returns 1.
int initialize_windows();
// Deletes every screen and the live-seed player once and takes the main
// window down. Returns 1.
int destroy_windows();

// Switches to window id with its parameters; a non-zero push records the
// window left. 1 when handled (switched, or taken by a running wizard), 0
// when refused: a popup is shown, or id is outside 0..201.
int show_window(int id, int param1, int param2, int push, int param3);
// Back n entries of the history; 1 when switched. With fewer entries the
// history empties and nothing switches.
int show_previous_window(int n);

// Any thread: a switch the system asks for, carried out at the next tick
// when the current window allows jumps.
void jump_to_window(int id, int param1, int param2);
// The tick's side of jump_to_window.
void do_jump_to_window(int id, int param1, int param2);
// Any thread: a jump to the diagnostics unless a diagnostics window or the
// system log is current.
void show_system_status_window();
// Any thread: shows the notes (window 2) when the current window allows
// jumps and no popup is shown; 1 when it did. Runs on the GTK thread in a
// GUI-thread section, the caller waiting.
int show_notes_window();

// Replaces the current parameters (what the history records when the
// window is left).
void set_window_params(int param1, int param2, int param3);
// The "BaseScreen" box, with the shared event box and drawing area; null
// (and no out-values) while no window is current.
GtkWidget* get_screen_widgets(GtkWidget** event_box, GtkWidget** drawing_area);
// on_popup_answer(a, b) of the current window's screen.
void send_to_current_screen(int a, int b);
BaseScreen* get_dashboard_screen();
// The screen object of window id; null outside 0..201 and for window 4.
BaseScreen* get_screen_object(int id);

// The history, oldest first.
const std::deque<WindowEntry>& window_history();

}  // namespace Gui
