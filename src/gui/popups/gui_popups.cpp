#include "gui/popups/gui_popups.h"

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <utility>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kDefaultPopupWidth = 320;
constexpr int32_t kDefaultPopupHeight = 240;
// Jumped to also while jumps are switched off.
constexpr int32_t kSystemStatusWindow = 88;
constexpr int32_t kLastDiagnosticsWindow = 107;
constexpr int32_t kSystemLogWindow = 157;

}  // namespace

void GuiPopups::post_popup(GuiPopup popup) {
  if (popup.id_kind == GUI_POPUP_ID_UNPOSTED) popup.id = next_id_.fetch_add(1);
  const std::lock_guard<std::mutex> lock(posted_mutex_);
  wake_if_idle();
  posted_.push_back(std::move(popup));
}

void GuiPopups::jump_to_window(int32_t window, int32_t param1, int32_t param2) {
  const std::lock_guard<std::mutex> lock(posted_mutex_);
  wake_if_idle();
  posted_jumps_.push_back({window, param1, param2, -1});
}

void GuiPopups::show_system_status_window() {
  const int32_t current = current_window_id();
  if (opt::d_window != 0) {
    debug_printf(DLOG_TS "show_system_status_window current=%d DIAG_FIRST=%d DIAG_LAST=%d LOG=%d\n",
                 get_current_time_us(), current, kSystemStatusWindow, kLastDiagnosticsWindow, kSystemLogWindow);
  }
  if ((current >= kSystemStatusWindow && current <= kLastDiagnosticsWindow) || current == kSystemLogWindow) return;
  if (opt::d_window != 0) {
    debug_printf(DLOG_TS "show_system_status_window jump_to_window(DIAG=%d)\n", get_current_time_us(),
                 kSystemStatusWindow);
  }
  jump_to_window(kSystemStatusWindow, 0, 0);
}

void GuiPopups::wake_if_idle() {
  if (posted_.empty() && posted_jumps_.empty()) gdk_threads_add_idle(&GuiPopups::on_posted, this);
}

bool GuiPopups::show_window(int32_t window, int32_t param1, int32_t param2, bool history, int32_t param3) {
  if (popups_.on_screen() != nullptr) return false;
  if (!windows_.show({window, param1, param2, param3}, history)) return false;
  current_window_id_.store(window, std::memory_order_relaxed);
  return true;
}

void GuiPopups::take_posted() {
  std::vector<GuiPopup> posted;
  std::vector<ShownWindow> jumps;
  {
    const std::lock_guard<std::mutex> lock(posted_mutex_);
    posted.swap(posted_);
    jumps.swap(posted_jumps_);
  }
  for (GuiPopup& request : posted) {
    if (popups_.receive(std::move(request)) == PopupList::Outcome::kReplacedOnScreen) {
      close_window();
      open_window(*popups_.on_screen());
    }
  }
  if (popups_.on_screen() == nullptr) {
    if (const GuiPopup* next = popups_.show_next()) open_window(*next);
  }
  for (const ShownWindow& jump : jumps) {
    if (opt::disable_jump_to_window != 0 && jump.window != kSystemStatusWindow) continue;
    show_window(jump.window, jump.param1, jump.param2, true, jump.param3);
  }
}

void GuiPopups::open_window(const GuiPopup& popup) {
  window_ = gtk_dialog_new();
  gtk_window_set_modal(GTK_WINDOW(window_), TRUE);
  gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
  gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
  const bool sized = popup.width > 0 && popup.height > 0;
  gtk_widget_set_size_request(window_, sized ? popup.width : kDefaultPopupWidth,
                              sized ? popup.height : kDefaultPopupHeight);
  GtkWidget* label = gtk_label_new(popup.message.c_str());
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(window_))), label, TRUE, TRUE, 0);
  for (int32_t button = 1; button <= 3; ++button) {
    const std::string& text = popup.buttons[static_cast<size_t>(button - 1)];
    if (!text.empty()) gtk_dialog_add_button(GTK_DIALOG(window_), text.c_str(), button);
  }
  g_signal_connect(window_, "response", G_CALLBACK(&GuiPopups::on_response), this);
  gtk_widget_show_all(window_);
}

void GuiPopups::close_window() {
  if (window_ == nullptr) return;
  gtk_widget_destroy(window_);
  window_ = nullptr;
}

void GuiPopups::answered(int32_t button) {
  close_window();
  const std::function<void()> callback = popups_.answer(button);
  if (callback) callback();
  if (const GuiPopup* next = popups_.show_next()) open_window(*next);
}

int GuiPopups::on_posted(void* self) {
  static_cast<GuiPopups*>(self)->take_posted();
  return FALSE;
}

void GuiPopups::on_response(GtkWidget*, int response, void* self) {
  // Closing the window by other means is no answer.
  if (response < 1 || response > 3) return;
  static_cast<GuiPopups*>(self)->answered(response);
}

GuiPopups& gui_popups() {
  static GuiPopups instance;
  return instance;
}
