// The GUI's side of the links the lower areas use, until the window
// manager takes them over: the switch of screens with its history and the
// current window id.
#pragma once

#include <atomic>
#include <cstdint>

#include "gui/window/window_history.h"
#include "packets/gui_links.h"

class GuiPopups final : public GuiLinks {
 public:
  // On the GTK thread. Refused while a popup is shown.
  bool show_window(int32_t window, int32_t param1, int32_t param2, bool history, int32_t param3) override;

  // Any thread: posts the jump to the system status window.
  void show_system_status_window() override;
  int32_t current_window_id() const override { return current_window_id_.load(std::memory_order_relaxed); }
  // Nothing: no screen objects exist here.
  void send_to_current_screen(int tag, int button) override;

  const WindowHistory& windows() const { return windows_; }

 private:
  std::atomic<int32_t> current_window_id_{-1};
  WindowHistory windows_;
};

// The GUI's links of the program.
GuiPopups& gui_popups();
