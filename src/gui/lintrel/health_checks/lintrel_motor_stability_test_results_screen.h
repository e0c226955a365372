// The motor stability results screen (window 128): the stored record of
// the last stability check on four pages (no load and full load, motors
// 1-3 and 4-6), each motor's stability, average and absolute error at
// 3 and 7 mph against the acceptable ranges, with a legend. The page is
// kept between shows. Enter and Back go back, past the test screen after a
// run. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/lintrel/health_check_base/lintrel_results_screen.h"
#include "packets/gui_lintrel_test_records.h"

namespace Gui {

// At most 50 stability, at most 50 average error (any negative one is
// acceptable), at most 500 absolute error.
bool lintrel_stability_acceptable(float stability);
bool lintrel_average_error_acceptable(float average_error);
bool lintrel_absolute_error_acceptable(float absolute_error);

class LintrelMotorStabilityTestResultsScreen final : public LintrelResultsScreen {
 public:
  static constexpr int kTestWindow = 127;
  static constexpr int kPages = 4;

  explicit LintrelMotorStabilityTestResultsScreen(int32_t window_id);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;

  void update_enter_label() override;
  void browse_up() override;
  void browse_down() override;

  int page() const { return page_; }

 private:
  void turn_page(int page);
  void draw_speed_group(cairo_t* cr, int x, int subtest) const;
  static void draw_legend(cairo_t* cr);

  GuiLnmStabilityTestRecord record_{};
  bool metric_ = false;
  int page_ = 0;
};

}  // namespace Gui
