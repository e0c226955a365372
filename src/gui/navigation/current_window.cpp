/*
 * Holds the current window id, a count of switches and the main window pointer. Id and count are
 * atomics for readers on other threads; the main window is a plain pointer without such
 * protection.
 */
#include "gui/navigation/current_window.h"

#include <atomic>

namespace Gui {

namespace {
std::atomic<int> current_window{-1};
std::atomic<unsigned> window_switches{0};
GtkWidget* main_window = nullptr;
}  // namespace

int get_current_window() { return current_window.load(std::memory_order_relaxed); }
int current_window_id() { return current_window.load(std::memory_order_relaxed); }
void set_current_window(int id) {
  // Two separate relaxed steps: another thread may see the new id with the old count or the
  // reverse. Setting the same id again still counts.
  current_window.store(id, std::memory_order_relaxed);
  window_switches.fetch_add(1, std::memory_order_relaxed);
}
unsigned window_switch_count() { return window_switches.load(std::memory_order_relaxed); }

GtkWidget* get_main_window() { return main_window; }
void set_main_window(GtkWidget* window) { main_window = window; }

}  // namespace Gui
