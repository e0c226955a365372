// Which screen the main window shows, with the three parameters the screen
// reads when shown, and the screens shown before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

struct ShownWindow {
  int32_t window = 0;
  int32_t param1 = 0;
  int32_t param2 = 0;
  int32_t param3 = 0;

  bool operator==(const ShownWindow&) const = default;
};

class WindowHistory {
 public:
  static constexpr int32_t kLastWindow = 201;
  static constexpr std::size_t kMaxHistory = 1000;

  // Makes `next` current; with `remember`, the current one is pushed onto
  // the history first (the oldest entry dropped beyond kMaxHistory).
  // False, and nothing changes, for a window id outside 0 to kLastWindow.
  bool show(const ShownWindow& next, bool remember);

  const ShownWindow& current() const { return current_; }
  // Oldest first.
  const std::deque<ShownWindow>& history() const { return history_; }

 private:
  ShownWindow current_;
  std::deque<ShownWindow> history_;
};
