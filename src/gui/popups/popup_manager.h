// The popup manager on the GTK thread: every posted popup in one list, the
// choice of the one displayed (priority, repeat interval), its window over
// the main window, and the pressed button reported through the popup's
// callback. At most one popup window exists at a time.
#pragma once

#include <cstdint>
#include <list>
#include <utility>

#include "gui/popups/popup_window.h"
#include "packets/gui_popup.h"

class ClockSource;
typedef struct _GtkWidget GtkWidget;

namespace Gui {

// The handler of GUI data packet 71: applies the post or cancel it carries,
// releases the packet, then updates the display.
void update_popup_list(void* packet);

// Chooses the popup to display and shows, retexts or replaces its window.
// Called after every packet 71, after every answer and once a second.
void update_popups(bool force, bool text_changed);

// True while a popup is displayed: the window manager, the screen base and
// many screens refuse navigation and input then. Never with the option
// disable_popups, which displays nothing.
bool popup_shown();

// Takes the displayed popup's window down before the windows and fonts go
// at the end; the popup stays listed, unanswered.
void close_popup_window();

// Once at start-up: posts the text of the option d_generate_popup, if any,
// as a popup, and clears the option; with d_generate_popup_repeat_s above 0
// the popup shows again that many seconds after each answer.
void post_generated_popup();

class PopupManager {
 public:
  using Key = std::pair<int32_t, int32_t>;

  // Reads the program clock from `clock`.
  explicit PopupManager(ClockSource& clock);
  // Destroys the window, if any.
  ~PopupManager();
  PopupManager(const PopupManager&) = delete;
  PopupManager& operator=(const PopupManager&) = delete;

  void update_popup_list(void* packet);
  void update_popups(bool force, bool text_changed);
  bool popup_shown() const;
  // Destroys the window; the popup it showed stays listed and the next
  // update displays it again.
  void close_window();

  // The press of button `button` (1 to 3; -1 closes) of the window holding
  // `widget`; ignored unless that window is the popup window.
  void on_popup_button_pressed(GtkWidget* widget, int button);

  // The displayed entry, or null.
  const Popup* current_popup() const;
  const std::list<Popup>& popup_list() const { return popup_list_; }
  const PopupWindow& window() const { return window_; }

 private:
  // The steps of a post, with the flags the update then takes.
  void apply_post(const Popup& posted, bool* force, bool* text_changed);
  std::list<Popup>::iterator find(const Key& key);
  std::list<Popup>::iterator choose(int64_t now_us);
  // The answer to the displayed popup, from a button or a cancel.
  void answer(int button);

  ClockSource& clock_;
  std::list<Popup> popup_list_;
  std::list<Popup>::iterator current_popup_;
  PopupWindow window_;
  Key last_shown_key_{0, 0};
};

// The process-wide manager behind the functions above, on the program clock.
PopupManager& popup_manager();

}  // namespace Gui
