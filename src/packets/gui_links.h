// What the areas below the GUI ask of it on the GUI thread and of any
// thread: switching screens, the current screen and a restart. The GUI implements
// GuiLinks and the program installs it at start-up. Popups travel as
// packets (gui_popup.h), jumps too (gui_jump_packet.h).
#pragma once

#include <atomic>
#include <cstdint>

class GuiLinks {
 public:
  virtual ~GuiLinks() = default;

  // On the GUI thread (popup callbacks run there). Switches the main window
  // to screen `window` (0 to 201) with its three parameters, first pushing
  // the current screen onto the history when `history` is set. Refused
  // (false) while a popup is on screen.
  virtual bool show_window(int32_t window, int32_t param1, int32_t param2, bool history, int32_t param3) = 0;

  // Any thread: a jump to the diagnostics window unless a diagnostics
  // window or the system log window is current.
  virtual void show_system_status_window() = 0;

  // Any thread: the current screen, -1 before the first switch; it may be
  // one switch old.
  virtual int32_t current_window_id() const = 0;

  // On the GUI thread: hands a popup's answer (its tag and the pressed
  // button) to the screen current at the time of the press.
  virtual void send_to_current_screen(int tag, int button) = 0;

  // On the GUI thread: leaves the main loop so that the application
  // restarts, as the advanced settings' Restart does.
  virtual void restart_application() = 0;
};

namespace gui_links_detail {
inline std::atomic<GuiLinks*> installed{nullptr};
}  // namespace gui_links_detail

// Null until the program installs the GUI's links (and in tests that do not).
inline GuiLinks* gui_links() { return gui_links_detail::installed.load(std::memory_order_acquire); }
inline void set_gui_links(GuiLinks* links) { gui_links_detail::installed.store(links, std::memory_order_release); }
