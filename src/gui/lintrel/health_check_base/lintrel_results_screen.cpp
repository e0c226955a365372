/*
 * Shows a stored result and takes no input beyond leaving. A subclass calls show_results(), which
 * subscribes the screen and runs the subclass's update() at once; later changes arrive through the
 * subscription, which the destructor ends. The editor hooks hand back the item unchanged.
 */
#include "gui/lintrel/health_check_base/lintrel_results_screen.h"

#include "gui/gui_data/gui_data_impl.h"
#include "gui/lintrel/health_check_base/lintrel_results_common.h"
#include "gui/selection_window/selection_window.h"

namespace Gui {

namespace {

// Display-unit changes (word 0) and the stored health-check results (word 2).
constexpr uint32_t kResultsUnitsMask0 = 0x1000;
constexpr uint32_t kResultsStoredMask2 = 0x2000;

}  // namespace

LintrelResultsScreen::LintrelResultsScreen(int32_t window_id, int test_window)
    : ConfigScreen(window_id), test_window_(test_window) {}

LintrelResultsScreen::~LintrelResultsScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void LintrelResultsScreen::show_results(GuiData data, GtkWidget* widget, const char* title, bool follows_units) {
  show_with_params(data, widget);
  set_title(TextSpec{0, title, nullptr});
  if (data) {
    // Units are in word 0, so a screen without units passes 0 there and hears only of new results.
    data->register_subscriber(this, window_id(), follows_units ? kResultsUnitsMask0 : 0, 0, kResultsStoredMask2, 0);
  }
  // Called even without data, so an override of update() has to accept null.
  update(data, 1);
}

void LintrelResultsScreen::open_editor(int item, int) {
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
}

int LintrelResultsScreen::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) { return item; }

int LintrelResultsScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void LintrelResultsScreen::browse_enter() { back(); }

void LintrelResultsScreen::back() { lintrel_results_back(*this, test_window_); }

int LintrelResultsScreen::scroll(int, int) { return 0; }

}  // namespace Gui
