// Placeholder until the window manager is built.
#include "gui/window/window_manager.h"

namespace Gui {

namespace {
const std::deque<WindowEntry> no_history;
}  // namespace

int initialize_windows() { return 1; }
int destroy_windows() { return 1; }
int show_window(int, int, int, int, int) { return 0; }
int show_previous_window(int) { return 0; }
void jump_to_window(int, int, int) {}
void do_jump_to_window(int, int, int) {}
void show_system_status_window() {}
int show_notes_window() { return 0; }
void set_window_params(int, int, int) {}
GtkWidget* get_screen_widgets(GtkWidget**, GtkWidget**) { return nullptr; }
void send_to_current_screen(int, int) {}
BaseScreen* get_dashboard_screen() { return nullptr; }
BaseScreen* get_screen_object(int) { return nullptr; }
const std::deque<WindowEntry>& window_history() { return no_history; }

}  // namespace Gui
