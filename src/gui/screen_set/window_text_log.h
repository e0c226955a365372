// The shown window's texts in the debug log: with the option
// d_window_texts, a line "Window <id> texts: <texts>" with the drawn texts
// of the current screen's boxes (its title, its own boxes, its sections'),
// written when they differ from the last line's or another window shows,
// checked once a second. Line breaks and backslashes are escaped as in the
// tiles' lines. GTK thread only.
#pragma once

#include <string>

namespace Gui {

class BaseScreen;

class WindowTextLog {
 public:
  // Logs the screen's texts unless they are those last logged for the same window.
  void log_if_changed(int window, BaseScreen& screen);

 private:
  int window_ = -1;
  std::string texts_;
};

// The program's log of the current window, when the option is set.
void log_window_texts();

}  // namespace Gui
