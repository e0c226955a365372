// The LNM orientation results screen (window 130): the stored orientation
// record judged by its pass rule, the early start flag and the starting,
// stopping and vertical accelerations against what is acceptable, in the
// display units; a measured cell reads "--" before a result, the vertical
// one also while no reading replaced its start value. Up opens the LNM
// orientation setup (62); Enter and Back go back, past the test screen
// after a run. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/lintrel/health_check_base/lintrel_results_screen.h"
#include "packets/gui_lintrel_test_records.h"

namespace Gui {

// Codes 1-4 and 9-12 need a vertical minimum above 20 ft/s², 5-8 one below
// -20; any other code fails.
bool lintrel_orientation_vertical_passes(const GuiLnmOrientationTestRecord& record);
// Starting above 2.0, stopping below -2.0, the vertical check and the
// early start flag.
bool lintrel_orientation_passes(const GuiLnmOrientationTestRecord& record);
// "> 20" or "< -20" ("> 6.1", "< -6.1" in metric units).
const char* lintrel_orientation_vertical_limit(const GuiLnmOrientationTestRecord& record, bool metric);

class LintrelOrientationTestResultsScreen final : public LintrelResultsScreen {
 public:
  static constexpr int kTestWindow = 129;
  static constexpr int kOrientationSetupWindow = 62;

  explicit LintrelOrientationTestResultsScreen(int32_t window_id);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;

  void update_enter_label() override;
  void browse_up() override;

 private:
  GuiLnmOrientationTestRecord record_{};
  bool metric_ = false;
};

}  // namespace Gui
