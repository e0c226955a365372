// The GUI's side of the links the lower areas use: popups shown one at a
// time in a window of their own, and the switch of screens. Requests from
// any thread are queued and taken in on the GTK thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "gui/popups/popup_list.h"
#include "gui/window/window_history.h"
#include "packets/gui_links.h"

typedef struct _GtkWidget GtkWidget;

class GuiPopups final : public GuiLinks {
 public:
  void post_popup(GuiPopup popup) override;

  // On the GTK thread.
  bool show_window(int32_t window, int32_t param1, int32_t param2, bool history, int32_t param3) override;

  // Any thread. With the option disable_jump_to_window only the system
  // status window is jumped to.
  void jump_to_window(int32_t window, int32_t param1, int32_t param2) override;

  void show_system_status_window() override;
  int32_t current_window_id() const override { return current_window_id_.load(std::memory_order_relaxed); }

  const WindowHistory& windows() const { return windows_; }

 private:
  // On the GTK thread: lists the requests posted so far, shows the next
  // popup when none is on screen, then makes the jumps posted so far.
  void take_posted();
  // Queues the GTK thread's pass when nothing was waiting for it; call
  // under posted_mutex_.
  void wake_if_idle();
  void open_window(const GuiPopup& popup);
  void close_window();
  void answered(int32_t button);

  static int on_posted(void* self);
  static void on_response(GtkWidget* dialog, int response, void* self);

  std::atomic<int32_t> next_id_{1};
  std::atomic<int32_t> current_window_id_{-1};
  std::mutex posted_mutex_;
  std::vector<GuiPopup> posted_;
  std::vector<ShownWindow> posted_jumps_;
  PopupList popups_;
  WindowHistory windows_;
  GtkWidget* window_ = nullptr;
};

// The GUI's links of the program.
GuiPopups& gui_popups();
