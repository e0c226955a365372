/*
 * Drives a list of steps by switching the window manager to each step's screen. Showing the wizard
 * registers it as the running one and builds the list; show_window then hands it requests that do
 * not match the current step, which move it on or abort it. Every step shown adds to a count, and
 * leaving goes back that many history entries to reach the starting screen.
 */
#include "gui/wizard/config_wizard.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "gui/window/window_manager.h"

namespace Gui {

namespace {

int switch_data(GtkWidget* box, const char* key) { return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(box), key)); }

}  // namespace

ConfigWizard::ConfigWizard(int32_t window_id) : BaseScreen(window_id) {}

// Keeps the running-wizard pointer from outliving the object.
ConfigWizard::~ConfigWizard() { stop_running(); }

void ConfigWizard::show_screen(GuiData data, GtkWidget* widget) {
  shown_count_ = 0;
  prev_window_ = switch_data(widget, "prev_window");
  prev_param1_ = switch_data(widget, "prev_param1");
  prev_param2_ = switch_data(widget, "prev_param2");
  set_current_wizard(this);
  build_steps(data);
  if (const int tag = switch_data(widget, "param2"); tag >= 0) {
    const auto step = std::find_if(steps_.begin(), steps_.end(), [tag](const WizardStep& s) { return s.tag == tag; });
    // An unknown tag leaves the list empty, which the check below turns into a cancelled start.
    steps_ = step != steps_.end() ? std::vector<WizardStep>{*step} : std::vector<WizardStep>{};
  }
  first_step_ = 0;
  current_step_ = 0;
  // With every step skipped, go_to_step would reach finished with a count of 0, and
  // show_previous_window refuses 0.
  if (!shows_a_step()) {
    cancel_start();
    return;
  }
  go_to_step(0, +1, 0);
}

void ConfigWizard::update(GuiData, int) {}
void ConfigWizard::draw(cairo_t*) {}
void ConfigWizard::press(GtkWidget*, GdkEventButton*) {}
void ConfigWizard::release(GtkWidget*, GdkEventButton*) {}

void ConfigWizard::build_steps(GuiData) {}
void ConfigWizard::cancelled() {}
void ConfigWizard::finished() { show_previous_window(shown_count_); }

void ConfigWizard::abort_to_home(int, int, int) {
  stop_running();
  show_previous_window(shown_count_);
}

std::string ConfigWizard::decorate_title(const std::string& text, int) { return text; }

void ConfigWizard::add_step(int window, int param1, int param2, int skip) {
  add_step(-1, window, param1, param2, skip);
}

void ConfigWizard::add_step(int tag, int window, int param1, int param2, int skip) {
  steps_.push_back({tag, window, param1, param2, skip});
}

void ConfigWizard::clear_steps() { steps_.clear(); }

void ConfigWizard::go_to_step(int index, int direction, int no_skip) {
  // A direction of 0 counts as forward.
  const int move = direction < 0 ? -1 : +1;
  current_step_ = index;
  if (no_skip == 0) {
    // With skip flags 0, 1, 0, moving on from step 0 tries 1 and lands on 2. Running off either
    // end stops the loop and selects cancel or finish below.
    while (current_step_ >= first_step_ && is_step(current_step_) && steps_[current_step_].skip == 1) {
      current_step_ += move;
    }
  }
  if (current_step_ < first_step_) {
    cancelled();
    stop_running();
    show_previous_window(shown_count_);
  } else if (is_step(current_step_)) {
    // Counts showings, not positions: start S, step A, step B, back to A gives a history of S, A,
    // B and a count of 3, so going back 3 entries reaches S.
    ++shown_count_;
    const WizardStep step = steps_[current_step_];
    show_window(step.window, step.param1, step.param2, 1, -1);
  } else {
    // Ended before finished runs, so that a show_window call made from there is not taken by this
    // wizard.
    stop_running();
    finished();
  }
}

void ConfigWizard::next_step(int no_skip) { go_to_step(current_step_ + 1, +1, no_skip); }

void ConfigWizard::back_step() { go_to_step(current_step_ - 1, -1, 0); }

void ConfigWizard::go_to_tag(int tag) {
  for (int i = 0; is_step(i); ++i) {
    if (steps_[i].tag == tag) {
      go_to_step(i, +1, 0);
      return;
    }
  }
}

bool ConfigWizard::matches_current_step(int window, int param1, int param2) {
  if (!is_step(current_step_)) return false;
  const WizardStep& step = steps_[current_step_];
  return step.window == window && step.param1 == param1 && step.param2 == param2;
}

bool ConfigWizard::shows_a_step() const {
  return std::any_of(steps_.begin(), steps_.end(), [](const WizardStep& step) { return step.skip != 1; });
}

void ConfigWizard::stop_running() {
  // The check keeps an idle wizard, when destroyed, from ending another one's run.
  if (current_wizard() == this) set_current_wizard(nullptr);
}

// The start showed nothing: the wizard's own window, blank, is in front
// with the starting screen's history entry on top.
void ConfigWizard::cancel_start() {
  cancelled();
  stop_running();
  show_previous_window(1);
}

}  // namespace Gui
