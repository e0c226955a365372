// The Vellox voltage/current test screen (window 143): the belts of every
// tested row run at a warm-up speed, then at two test speeds; the graph
// follows the seven stages with the live readings (volts, amps, duty
// cycle, belt speed) and the results list each row. The test starts at
// once (no Auto-Load wait) when Vellox modules are present and the Master
// Plant switch is on. Opened from and returning to the Vellox hub (window
// 142). GTK thread only.
#pragma once

#include "gui/config_screen/voltage_current_test_screen.h"

namespace Gui {

inline constexpr VcGuiStates kVelloxGuiStates{0, -1, 1, 2, 3};

class VelloxVoltageCurrentTestScreen final : public VoltageCurrentTestScreen {
 public:
  explicit VelloxVoltageCurrentTestScreen(int32_t window_id);

  float full_scale_mph() const { return full_scale_mph_; }
  std::string status_text(const GuiDataImpl& data) const;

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

 private:
  float full_scale_mph_ = 0.0f;
};

}  // namespace Gui
