// The voltage / current results screen (window 126): the stored record of
// the last voltage / current check on six pages (no load, full load and
// sensor output per module, the drive motors, swath sections 1-24 and
// 25-48), every value against its limit. It opens on the first failed
// check's page; Up and Down move between the pages the record fills.
// Enter and Back go back, past the test screen after a run. GTK thread only.
#pragma once

#include <cstdint>

#include "dataproc/health_checks/lintrel/lintrel_test_results.h"
#include "gui/lintrel/health_check_base/lintrel_results_screen.h"

namespace Gui {

// Whether Up and Down reach the page (0-5) with this record.
bool lintrel_voltage_page_valid(const GuiLnmPowerTestRecord& record, int page);
// The page of the first failed check, 0 when all passed.
int lintrel_voltage_first_page(const GuiLnmPowerTestRecord& record);

class LintrelVoltageTestResultsScreen final : public LintrelResultsScreen {
 public:
  static constexpr int kTestWindow = 125;
  static constexpr int kPages = 6;

  explicit LintrelVoltageTestResultsScreen(int32_t window_id);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;

  void update_enter_label() override;
  void browse_up() override;
  void browse_down() override;

  int page() const { return page_; }

 private:
  // The nearest valid page before (-1) or after (+1) the page; -1 if none.
  int neighbour_page(int direction) const;
  void turn_page(int direction);
  void draw_module_grid(cairo_t* cr) const;
  void draw_drive_motors(cairo_t* cr) const;
  void draw_swath_sections(cairo_t* cr, int first_section) const;

  LintrelPowerTestResults record_{};
  int page_ = 0;
};

}  // namespace Gui
