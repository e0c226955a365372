// The kRotor insecticide voltage/current test screen (window 155): the
// insecticide drive of every configured row run through two speeds (shown
// in RPM and RPS), one drive a row, with the kRotor screens' graph, live
// readings and one-tank results table. Opened from and returning to the
// insecticide hub (window 154). GTK thread only.
#pragma once

#include "gui/health_checks/vc_test_screen.h"

namespace Gui {

class KRotorInsecticideVoltageCurrentTestScreen final : public VoltageCurrentTestScreen {
 public:
  explicit KRotorInsecticideVoltageCurrentTestScreen(int32_t window_id);

  float scale_rps() const { return scale_rps_; }
  float total_seconds() const { return t_total_; }
  std::string status_text(const GuiDataImpl& data) const;

 protected:
  TextArg test_title() const override;
  int record_state(const GuiDataImpl& data) const override;
  int64_t record_start_us(const GuiDataImpl& data) const override;
  const char* record_state_name(int state) const override;
  void on_record_active(const GuiDataImpl& data) override;
  VcTestEnd end_of_test(const GuiDataImpl& data, int record_state) override;
  int results_row_count(const GuiDataImpl& data) const override;
  void update_progress_text(const GuiDataImpl& data) override;
  bool start_allowed(const GuiDataImpl& data) override;
  void show_state_boxes(int state) override;
  void draw_progress(cairo_t* cr, const GuiDataImpl& data) override;
  void draw_results(cairo_t* cr, const GuiDataImpl& data) override;
  TextArg results_title(const GuiDataImpl& data) const override;

 private:
  float scale_rps_ = 0.0f;
  float t_total_ = 0.0f;
};

}  // namespace Gui
