/*
 * Tracks the shown window and a bounded history; the range check comes before any change.
 */
#include "gui/window/window_history.h"

bool WindowHistory::show(const ShownWindow& next, bool remember) {
  if (next.window < 0 || next.window > kLastWindow) return false;
  if (remember) {
    history_.push_back(current_);
    if (history_.size() > kMaxHistory) history_.pop_front();
  }
  current_ = next;
  return true;
}
