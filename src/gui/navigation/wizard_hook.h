// What the window manager and the screen base ask of the running wizard:
// while one runs, requests to show another screen advance it, Home aborts
// it and the Back cell steps it back.
#pragma once

#include <string>

namespace Gui {

class WizardHook {
 public:
  virtual ~WizardHook() = default;
  // The request shows exactly the step on screen.
  virtual bool matches_current_step(int window, int param1, int param2) = 0;
  // Shows the next step (skipping the steps marked to be skipped), or ends.
  virtual void next_step(int no_skip) = 0;
  // Shows the previous step, or ends.
  virtual void back_step() = 0;
  virtual void abort_to_home(int window, int param1, int param2) = 0;
  // May rewrite the title of a step screen.
  virtual std::string decorate_title(const std::string& text, int window) { (void)window; return text; }
};

// The running wizard, null when none runs.
WizardHook* current_wizard();
void set_current_wizard(WizardHook* wizard);

}  // namespace Gui
