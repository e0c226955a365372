// The GUI thread's list of popups: the one on screen first, then those
// waiting, in posting order. Requests with the same id kind and id are one
// popup. Plain data, no widgets: the popup window follows what it says.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

#include "packets/gui_links.h"

class PopupList {
 public:
  enum class Outcome {
    kAdded,
    kDropped,          // withdrawn before it was listed
    kReplaced,         // a waiting popup took the request's content
    kReplacedOnScreen, // the popup on screen took it
    kWithdrawn,        // a waiting popup left the list
  };

  // A posted request. One that matches no listed popup is listed when its
  // show flag is set. One that matches replaces the listed popup's content
  // when its show flag is set or the listed popup is on screen, and
  // otherwise withdraws the listed popup.
  Outcome receive(GuiPopup request);

  // Puts the oldest waiting popup on screen when none is; the popup on
  // screen, or null when the list is empty.
  const GuiPopup* show_next();

  // The popup on screen, or null.
  const GuiPopup* on_screen() const { return showing_ ? &list_.front() : nullptr; }

  // The popup on screen was answered with `button`: it leaves the list and
  // nothing is on screen. Returns its callback bound to the button, to be
  // called now that it is gone; an empty function when nothing was on
  // screen or the popup has no callback.
  std::function<void()> answer(int32_t button);

  std::size_t size() const { return list_.size(); }

 private:
  std::deque<GuiPopup> list_;
  bool showing_ = false;  // the front of the list is on screen
};
