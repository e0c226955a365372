// The GUI stress run (option d_gui_stress): every 500 ms it writes "toggle"
// to standard output and opens the systems hub and the run screen in turn.
#pragma once

#include <cstdio>

namespace Gui {

inline constexpr int kGuiStressPeriodMs = 500;

// The windows the stress run opens in turn, the systems hub first.
class GuiStressToggle {
 public:
  // Writes "toggle\n" to out and returns the window to open now.
  int step(std::FILE* out);

 private:
  bool hub_next_ = true;
};

// Starts the repeating timer; it runs as long as the main window.
void start_gui_stress_timer();

}  // namespace Gui
