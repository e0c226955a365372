// The whole-system voltage/current test screen (window 151): starts the
// test of every electric system the planter has (Kalvorn outputs, Vellox
// motors, kRotor drives of one or two tanks), waits for the Auto-Load
// switches, follows the stages on the graph with live volt summaries and
// shows the results by location and row, paged by the locations drawn.
// Cancel and a stop by the test leave the screen on this window; the
// popups of abnormal ends return to the hub (window 150). GTK thread only.
#pragma once

#include <vector>

#include "gui/config_screen/voltage_current_test_screen.h"
#include "gui/health_checks/voltage_tests/system_vc_results.h"

namespace Gui {

class SystemVoltageCurrentTestScreen final : public VoltageCurrentTestScreen {
 public:
  explicit SystemVoltageCurrentTestScreen(int32_t window_id);

  float scale_rps() const { return scale_rps_; }
  int first_location() const { return first_location_; }
  std::string status_text(const GuiDataImpl& data) const;
  // The results view of the page shown now.
  SystemResultsView results_view(const GuiDataImpl& data) const;

 protected:
  TextArg test_title() const override;
  VcRecordHead record_head(const GuiDataImpl& data) const override;
  void on_record_active(const GuiDataImpl& data) override;
  VcTestEnd end_of_test(const GuiDataImpl& data, int record_state) override;
  int results_row_count(const GuiDataImpl& data) const override;
  void update_progress_text(const GuiDataImpl& data) override;
  bool start_allowed(const GuiDataImpl& data) override;
  void draw_progress(cairo_t* cr, const GuiDataImpl& data) override;
  void draw_results(cairo_t* cr, const GuiDataImpl& data) override;
  bool can_page_up() const override;
  bool can_page_down() const override;
  void page_up() override;
  void page_down() override;

 private:
  int tanks(const GuiDataImpl& data) const;
  // A first location past the listed ones falls back to the last page.
  void keep_page_valid(int location_count);

  float scale_rps_ = 0.0f;
  int first_location_ = 0;
  std::vector<int> earlier_pages_;
};

}  // namespace Gui
