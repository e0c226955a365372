// The kRotor insecticide voltage/current test screen (window 155): the
// insecticide drive of every configured row run through two speeds (shown
// in RPM and RPS), one drive a row, with the kRotor screens' graph, live
// readings and one-tank results table. Opened from and returning to the
// insecticide hub (window 154). GTK thread only.
#pragma once

#include "gui/config_screen/voltage_current_test_screen.h"

namespace Gui {

class KRotorInsecticideVoltageCurrentTestScreen final : public VoltageCurrentTestScreen {
 public:
  explicit KRotorInsecticideVoltageCurrentTestScreen(int32_t window_id);

  float scale_rps() const { return scale_rps_; }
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
  float scale_rps_ = 0.0f;
};

}  // namespace Gui
