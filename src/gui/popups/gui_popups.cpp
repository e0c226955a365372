/*
 * Switches windows on request and publishes the current window's id for other threads to read. A
 * switch goes through only if no popup is shown and the window history accepts it, while the
 * system status jump is merely posted.
 */
#include "gui/popups/gui_popups.h"

#include "debuglog/debug_log.h"
#include "gui/popups/popup_manager.h"
#include "options/options.h"
#include "packets/gui_jump_packet.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kSystemStatusWindow = 88;
constexpr int32_t kLastDiagnosticsWindow = 107;
constexpr int32_t kSystemLogWindow = 157;

}  // namespace

void GuiPopups::show_system_status_window() {
  const int32_t current = current_window_id();
  if (opt::d_window != 0) {
    debug_printf(DLOG_TS "show_system_status_window current=%d DIAG_FIRST=%d DIAG_LAST=%d LOG=%d\n",
                 get_current_time_us(), current, kSystemStatusWindow, kLastDiagnosticsWindow, kSystemLogWindow);
  }
  // Someone already in windows 88 to 107 or in the log, 157, is not pulled away to the status
  // window.
  if ((current >= kSystemStatusWindow && current <= kLastDiagnosticsWindow) || current == kSystemLogWindow) return;
  if (opt::d_window != 0) {
    debug_printf(DLOG_TS "show_system_status_window jump_to_window(DIAG=%d)\n", get_current_time_us(),
                 kSystemStatusWindow);
  }
  post_jump_to_window(kSystemStatusWindow, 0, 0);
}

bool GuiPopups::show_window(int32_t window, int32_t param1, int32_t param2, bool history, int32_t param3) {
  if (Gui::popup_shown()) return false;
  if (!windows_.show({window, param1, param2, param3}, history)) return false;
  // Stored only after the history accepted the switch, so a refused request leaves the old id.
  current_window_id_.store(window, std::memory_order_relaxed);
  return true;
}

void GuiPopups::send_to_current_screen(int, int) {}

GuiPopups& gui_popups() {
  static GuiPopups instance;
  return instance;
}
