// What the areas below the GUI ask of it: popups and switching screens. A
// popup request is built on any thread and handed over as a copy; the GUI
// implements GuiLinks and the program installs it at start-up.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "i18n/text_arg.h"

enum GuiPopupIdKind : int32_t {
  GUI_POPUP_ID_UNPOSTED = 0,   // the GUI gives the id when the request is posted
  GUI_POPUP_ID_BY_CALLER = 2,  // the caller chose the id
};

// Requests with the same id kind and id are one popup: a later one replaces
// the content of a listed one, or withdraws it while it waits.
struct GuiPopup {
  int32_t id_kind = GUI_POPUP_ID_UNPOSTED;
  int32_t id = 0;
  bool show = true;     // false: withdraw a waiting popup with this id
  std::string message;  // shown as plain text
  std::array<std::string, 3> buttons{TextSpec{0, "OK", nullptr}.translated(), "", ""};  // empty: no button
  int32_t width = 0;                                                                    // 0 by 0: 320 by 240
  int32_t height = 0;
  // Called once on the GUI thread with the pressed button (1 to 3, from
  // the left) after the popup has closed; never for a withdrawn popup.
  std::function<void(int32_t button)> callback;

  // The labels, translated when translatable.
  void set_buttons(TextArg first, TextArg second, TextArg third) {
    buttons = {text_of(first), text_of(second), text_of(third)};
  }

 private:
  static std::string text_of(TextArg& text) {
    const char* chars = text.text();
    return chars != nullptr ? chars : "";
  }
};

class GuiLinks {
 public:
  virtual ~GuiLinks() = default;

  // Any thread. An unposted request takes the next id of the GUI's own.
  virtual void post_popup(GuiPopup popup) = 0;

  // On the GUI thread (popup callbacks run there). Switches the main window
  // to screen `window` (0 to 201) with its three parameters, first pushing
  // the current screen onto the history when `history` is set. Refused
  // (false) while a popup is on screen.
  virtual bool show_window(int32_t window, int32_t param1, int32_t param2, bool history, int32_t param3) = 0;

  // Any thread: a switch the system asks for, done later on the GUI thread
  // as show_window(window, param1, param2, true, -1); dropped when refused.
  virtual void jump_to_window(int32_t window, int32_t param1, int32_t param2) = 0;

  // Any thread: a jump to the diagnostics window unless a diagnostics
  // window or the system log window is current.
  virtual void show_system_status_window() = 0;

  // Any thread: the current screen, -1 before the first switch; it may be
  // one switch old.
  virtual int32_t current_window_id() const = 0;
};

namespace gui_links_detail {
inline std::atomic<GuiLinks*> installed{nullptr};
}  // namespace gui_links_detail

// Null until the program installs the GUI's links (and in tests that do not).
inline GuiLinks* gui_links() { return gui_links_detail::installed.load(std::memory_order_acquire); }
inline void set_gui_links(GuiLinks* links) { gui_links_detail::installed.store(links, std::memory_order_release); }
