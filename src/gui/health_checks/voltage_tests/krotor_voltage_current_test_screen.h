// The kRotor voltage/current test screens (windows 140, no load, and 141,
// loaded): the seed drives of every row, one tank after the other on a
// two-tank planter, run through two speeds while the graph follows the
// stages; the results list each row's tanks. Opened from and returning to
// the kRotor health-check hub (window 139). GTK thread only.
#pragma once

#include "gui/config_screen/voltage_current_test_screen.h"

struct GuiKRotorVoltageCurrentTestRecord;

namespace Gui {

class KRotorVoltageCurrentTestScreen : public VoltageCurrentTestScreen {
 public:
  float scale_rps() const { return scale_rps_; }
  int tanks(const GuiDataImpl& data) const;
  // The status text of the active test: stage, then the live readings.
  std::string status_text(const GuiDataImpl& data) const;

 protected:
  explicit KRotorVoltageCurrentTestScreen(int32_t window_id);

  virtual const char* conditions_text() const = 0;
  virtual int test_type() const = 0;
  virtual const char* title_text(bool kprism) const = 0;

  int page_step() const override;
  TextArg test_title() const override;
  VcRecordHead record_head(const GuiDataImpl& data) const override;
  void on_record_active(const GuiDataImpl& data) override;
  VcTestEnd end_of_test(const GuiDataImpl& data, int record_state) override;
  int results_row_count(const GuiDataImpl& data) const override;
  void update_progress_text(const GuiDataImpl& data) override;
  bool start_allowed(const GuiDataImpl& data) override;
  void post_start() override;
  void show_state_boxes(int state) override;
  void draw_progress(cairo_t* cr, const GuiDataImpl& data) override;
  void draw_results(cairo_t* cr, const GuiDataImpl& data) override;

 private:
  float scale_rps_ = 0.0f;
};

class KRotorVoltageCurrentNoLoadTestScreen final : public KRotorVoltageCurrentTestScreen {
 public:
  explicit KRotorVoltageCurrentNoLoadTestScreen(int32_t window_id) : KRotorVoltageCurrentTestScreen(window_id) {}

 protected:
  const char* conditions_text() const override;
  int test_type() const override { return 0; }
  const char* title_text(bool kprism) const override;
};

class KRotorVoltageCurrentLoadedTestScreen final : public KRotorVoltageCurrentTestScreen {
 public:
  explicit KRotorVoltageCurrentLoadedTestScreen(int32_t window_id) : KRotorVoltageCurrentTestScreen(window_id) {}

 protected:
  const char* conditions_text() const override;
  int test_type() const override { return 1; }
  const char* title_text(bool kprism) const override;
};

}  // namespace Gui
