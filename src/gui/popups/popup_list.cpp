/*
 * Keeps popups in a queue whose front may be on screen: receive adds, replaces or withdraws,
 * show_next marks the front as shown, and answer removes it.
 */
#include "gui/popups/popup_list.h"

#include <algorithm>
#include <utility>

PopupList::Outcome PopupList::receive(GuiPopup request) {
  const auto listed = std::find_if(list_.begin(), list_.end(), [&request](const GuiPopup& popup) {
    return popup.id_kind == request.id_kind && popup.id == request.id;
  });
  if (listed == list_.end()) {
    if (!request.show) return Outcome::kDropped;
    list_.push_back(std::move(request));
    return Outcome::kAdded;
  }
  const bool is_on_screen = showing_ && listed == list_.begin();
  // The popup on screen is never erased here, even by a withdrawal, because answer still has to
  // pop it.
  if (request.show || is_on_screen) {
    *listed = std::move(request);
    return is_on_screen ? Outcome::kReplacedOnScreen : Outcome::kReplaced;
  }
  list_.erase(listed);
  return Outcome::kWithdrawn;
}

const GuiPopup* PopupList::show_next() {
  if (list_.empty()) return nullptr;
  showing_ = true;
  return &list_.front();
}

std::function<void()> PopupList::answer(int32_t button) {
  if (!showing_) return {};
  // Moved out first, since pop_front destroys the popup that holds it.
  std::function<void(int32_t)> callback = std::move(list_.front().callback);
  list_.pop_front();
  showing_ = false;
  if (!callback) return {};
  return [callback = std::move(callback), button] { callback(button); };
}
