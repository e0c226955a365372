/*
 * Keeps the posted popups in one list and drives a single window from it. A packet changes the
 * list or answers the displayed entry; update_popups then compares the entry chosen from the list
 * with current_popup_ and keeps, retexts or rebuilds the window. An answer, from a button or a
 * cancel packet, removes the entry or stamps its answer time, runs the callback and updates again,
 * which brings up the next popup. current_popup_ is an iterator into the list, with end() meaning
 * that nothing is displayed.
 */
#include "gui/popups/popup_manager.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <functional>

#include "config_manager/sound_settings.h"
#include "debuglog/debug_log.h"
#include "gui/navigation/current_window.h"
#include "gui/navigation/popup_presence.h"
#include "gui/navigation/window_ids.h"
#include "options/options.h"
#include "packets/gui_config_packets.h"
#include "platform/clock.h"
#include "platform/clock_source.h"

namespace Gui {

namespace {

// Disabled popups are logged too: they are still listed and chosen, only no window is built.
bool logging() { return opt::d_popups != 0 || opt::disable_popups != 0; }
bool disabled() { return opt::disable_popups != 0; }

PopupManager::Key key_of(const Popup& popup) { return {popup.group, popup.number}; }

// The differences that need a new window. The message is left out because the label can be
// retexted in place.
bool layout_differs(const Popup& a, const Popup& b) {
  return a.buttons != b.buttons || a.x_offset != b.x_offset || a.y_offset != b.y_offset || a.width != b.width ||
         a.height != b.height;
}

void on_button(void* owner, GtkWidget* button, int number) {
  static_cast<PopupManager*>(owner)->on_popup_button_pressed(button, number);
}

}  // namespace

PopupManager::PopupManager(ClockSource& clock) : clock_(clock), current_popup_(popup_list_.end()) {}

PopupManager::~PopupManager() { destroy_popup_window(&window_); }

void PopupManager::close_window() {
  destroy_popup_window(&window_);
  current_popup_ = popup_list_.end();
  last_shown_key_ = {0, 0};
}

// With popups disabled an entry can be current without a window, so it must not count as shown.
bool PopupManager::popup_shown() const { return current_popup_ != popup_list_.end() && !disabled(); }

const Popup* PopupManager::current_popup() const {
  return current_popup_ != popup_list_.end() ? &*current_popup_ : nullptr;
}

std::list<Popup>::iterator PopupManager::find(const Key& key) {
  for (auto entry = popup_list_.begin(); entry != popup_list_.end(); ++entry) {
    if (key_of(*entry) == key) return entry;
  }
  return popup_list_.end();
}

void PopupManager::update_popup_list(void* packet) {
  const auto* request = static_cast<const GuiPopupPacket*>(packet);
  bool force = false;
  bool text_changed = false;
  if (request->action == GUI_POPUP_POST) {
    apply_post(request->popup, &force, &text_changed);
  } else if (request->action == GUI_POPUP_CANCEL) {
    const auto entry = find(key_of(request->popup));
    if (entry != popup_list_.end() && entry == current_popup_) {
      if (logging()) {
        debug_printf(DLOG_TS "Popup: Closing popup {%d, %d} with button %d\n", get_current_time_us(), entry->group,
                     entry->number, request->button);
      }
      answer(request->button);
    }
  }
  // The posted popup has been copied into the list and the button number used by now, so nothing
  // reads the packet after this.
  release_gui_packet(packet);
  update_popups(force, text_changed);
}

void PopupManager::apply_post(const Popup& posted, bool* force, bool* text_changed) {
  const auto entry = find(key_of(posted));
  if (entry == popup_list_.end()) {
    if (!posted.active) return;
    popup_list_.push_back(posted);
    if (logging()) {
      debug_printf(DLOG_TS "Popup: Added popup {%d, %d}: %s\n", get_current_time_us(), posted.group, posted.number,
                   posted.message.c_str());
    }
    return;
  }
  // An inactive repost of the displayed popup updates it instead of erasing it, since erasing
  // would leave current_popup_ dangling; it stays up until answered.
  if (posted.repeat_interval_us > 0 || posted.active || entry == current_popup_) {
    *force = layout_differs(*entry, posted);
    *text_changed = entry->message != posted.message;
    *entry = posted;
    if (opt::d_popups != 0) {
      debug_printf(DLOG_TS "Popup: Updated popup {%d, %d}: %s\n", get_current_time_us(), posted.group, posted.number,
                   posted.message.c_str());
    }
    return;
  }
  if (logging()) {
    debug_printf(DLOG_TS "Popup: Cancelled popup {%d, %d}: %s\n", get_current_time_us(), entry->group, entry->number,
                 entry->message.c_str());
  }
  popup_list_.erase(entry);
}

// The first eligible entry with priority wins, else the first eligible one in list order: of A, B
// (priority) and C (priority), B is chosen.
std::list<Popup>::iterator PopupManager::choose(int64_t now_us) {
  auto chosen = popup_list_.end();
  for (auto entry = popup_list_.begin(); entry != popup_list_.end(); ++entry) {
    // The displayed entry stays eligible even when inactive. A repeating one with an interval of
    // 10,000,000 us answered at 5 s is out until 15 s.
    const bool eligible =
        entry == current_popup_ ||
        (entry->active &&
         (entry->repeat_interval_us <= 0 || now_us - entry->display_info->answer_time_us >= entry->repeat_interval_us));
    if (!eligible) continue;
    if (chosen == popup_list_.end()) {
      chosen = entry;
      if (entry->priority) break;
    } else if (entry->priority) {
      chosen = entry;
      break;
    }
  }
  return chosen;
}

void PopupManager::update_popups(bool force, bool text_changed) {
  auto choice = choose(clock_.monotonic_us());
  if (choice != popup_list_.end() && key_of(*choice) != last_shown_key_) {
    last_shown_key_ = key_of(*choice);
    if (logging()) {
      debug_printf(DLOG_TS "Popup: Showing popup {%d, %d}: %s\n", get_current_time_us(), choice->group, choice->number,
                   choice->message.c_str());
    }
  }
  if (get_current_window() == kSplashWindow) choice = popup_list_.end();

  // The old window goes before the new one is built, because build_popup_window expects an empty
  // holder.
  if ((force || choice != current_popup_) && window_.window != nullptr && !disabled()) destroy_popup_window(&window_);
  if (!force && choice == current_popup_) {
    if (current_popup_ != popup_list_.end() && text_changed && !disabled()) {
      set_popup_window_text(window_, current_popup_->message);
    }
    return;
  }
  // Set even with popups disabled, so that a cancel packet still finds its entry and answers it.
  current_popup_ = choice;
  if (current_popup_ != popup_list_.end() && !disabled())
    build_popup_window(*current_popup_, &window_, on_button, this);
}

void PopupManager::on_popup_button_pressed(GtkWidget* widget, int button) {
  // A release from a window other than the present one must not answer the popup now displayed.
  if (window_.window == nullptr || gtk_widget_get_toplevel(widget) != window_.window) return;
  if (current_popup_ == popup_list_.end()) return;
  answer(button);
}

// Needs a displayed popup; both callers check that first.
void PopupManager::answer(int button) {
  ThreadComm::sound_play_keypress();
  if (logging()) debug_printf(DLOG_TS "Popup: User pressed button %d\n", get_current_time_us(), button);
  // Copied because the erase below destroys the entry that holds it.
  const std::function<void(int)> callback = current_popup_->callback;
  destroy_popup_window(&window_);
  current_popup_->display_info->answered = true;
  current_popup_->display_info->answer_time_us = clock_.monotonic_us();
  if (current_popup_->repeat_interval_us <= 0) popup_list_.erase(current_popup_);
  current_popup_ = popup_list_.end();
  // A popup displayed again after its answer, by a repost or its repeat
  // interval, is logged as showing again.
  last_shown_key_ = {0, 0};
  // Runs once the list and current_popup_ are settled. A close with -1 ends the popup without
  // reaching the callback.
  if (callback && button > 0) callback(button);
  update_popups(false, false);
}

PopupManager& popup_manager() {
  static PopupManager manager(system_clock_source());
  // From its creation on, the folders below hear from this manager.
  [[maybe_unused]] static const bool answering = (set_popup_on_screen_query(&popup_shown), true);
  return manager;
}

void update_popup_list(void* packet) { popup_manager().update_popup_list(packet); }
void update_popups(bool force, bool text_changed) { popup_manager().update_popups(force, text_changed); }
bool popup_shown() { return popup_manager().popup_shown(); }
void close_popup_window() { popup_manager().close_window(); }

void post_generated_popup() {
  if (opt::d_generate_popup == nullptr || opt::d_generate_popup[0] == '\0') return;
  Popup popup;
  popup.set_text(opt::d_generate_popup);
  // Widened before multiplying: 3000 s gives 3,000,000,000 us, too much for a 32-bit int. A
  // negative option counts as 0, which means no repeat.
  popup.repeat_interval_us = int64_t{std::max(opt::d_generate_popup_repeat_s, 0)} * 1'000'000;
  popup.post();
  opt::d_generate_popup = nullptr;
}

}  // namespace Gui
