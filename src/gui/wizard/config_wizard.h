// A wizard leads the operator through a fixed sequence of existing screens,
// one setting after another, each on the screen that normally edits it. It
// is a screen object that shows nothing of its own: made current, it
// becomes the running wizard, builds its steps and shows the first. The
// step screens' own navigation then drives it (the window manager hands it
// every switch request, the Back cell steps it back); going past the last
// step or back before the first returns to the screen that started it.
// GTK thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/navigation/wizard_hook.h"
#include "gui/screen_base/base_screen.h"

namespace Gui {

struct WizardStep {
  int32_t tag = -1;  // for jumps by tag and single-step runs; -1 for none
  int32_t window = 0;
  int32_t param1 = 0;
  int32_t param2 = 0;  // on a configuration screen: the item to edit
  int32_t skip = 0;    // 1: passed over when moving with skipping
  bool operator==(const WizardStep&) const = default;
};

class ConfigWizard : public BaseScreen, public WizardHook {
 public:
  explicit ConfigWizard(int32_t window_id);
  ~ConfigWizard() override;

  // Starts the wizard: keeps the window that started it, becomes the
  // running wizard, builds the steps and shows the first. A "param2" of 0
  // or more runs only the step with that tag. A start that would show no
  // step cancels back to the starting screen.
  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void press(GtkWidget* widget, GdkEventButton* event) override;
  void release(GtkWidget* widget, GdkEventButton* event) override;

  // Fills the step list at every start; nothing in the base.
  virtual void build_steps(GuiData data);
  // Called when the wizard is left before its first step.
  virtual void cancelled();
  // Past the last step: back to the starting screen.
  virtual void finished();
  // Home: ends the wizard and returns to the starting screen.
  void abort_to_home(int window, int param1, int param2) override;
  // Lets a wizard rewrite the title of every step screen; none here.
  std::string decorate_title(const std::string& text, int window) override;

  void add_step(int window, int param1, int param2, int skip);
  void add_step(int tag, int window, int param1, int param2, int skip);
  void clear_steps();

  // Shows step index, moving by direction past the steps marked skip
  // unless no_skip is set; below the first step cancels, past the last
  // finishes.
  void go_to_step(int index, int direction, int no_skip);
  void next_step(int no_skip) override;
  void back_step() override;
  // The first step with that tag; nothing when no step has it.
  void go_to_tag(int tag);
  bool matches_current_step(int window, int param1, int param2) override;

  const std::vector<WizardStep>& steps() const { return steps_; }
  int current_step() const { return current_step_; }
  int first_step() const { return first_step_; }
  int shown_count() const { return shown_count_; }
  int prev_window() const { return prev_window_; }
  int prev_param1() const { return prev_param1_; }
  int prev_param2() const { return prev_param2_; }

 private:
  bool is_step(int index) const { return index >= 0 && index < static_cast<int>(steps_.size()); }
  bool shows_a_step() const;
  void stop_running();
  void cancel_start();

  std::vector<WizardStep> steps_;
  int32_t prev_window_ = 0;
  int32_t prev_param1_ = 0;
  int32_t prev_param2_ = 0;
  int32_t current_step_ = 0;
  int32_t first_step_ = 0;
  int32_t shown_count_ = 1;
};

}  // namespace Gui
