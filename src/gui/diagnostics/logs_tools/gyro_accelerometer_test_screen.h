// The gyro and acceleration health check screen (window 153): a checklist
// and a start button while idle, then the drive's instructions, a progress
// arrow and five gauges while the tractor drives 200 feet straight and
// turns right and left, and the verdict at the end. The measurement is
// GyroAccelTest's; this screen feeds it the GUI data, posts the log rows,
// asks the planter control thread to start and stop cal/test 20, and
// records the outcome (the configuration's time stamp, the system events).
// Five Down presses reveal the details gauges and values for the rest of
// the run. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/logs_tools/gyro_accel_test.h"
#include "platform/clock_source.h"

namespace Gui {

class GyroAccelerometerTestScreen final : public ConfigScreen {
 public:
  static constexpr int kDetailsLevel = 5;
  static constexpr int kTextBoxes = 11;
  static constexpr int kGauges = 5;
  static constexpr int kVerdictBox = 10;

  explicit GyroAccelerometerTestScreen(int32_t window_id);
  ~GyroAccelerometerTestScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void home() override;
  void back() override;
  void on_popup_answer(int tag, int button) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  // The clock of the measurement and the time stamp; the system's by default.
  void use_clock(ClockSource& clock) { clock_ = &clock; }
  int state() const { return test_.state(); }
  bool details_shown() const { return details_ >= kDetailsLevel; }
  const GyroAccelTest& test() const { return test_; }
  SettingButton& button() { return button_; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  static Rect gauge_rect(int i);
  static Rect gauge_label_rect(int i);
  TextBox& gauge_label(int i) { return gauge_labels_[static_cast<std::size_t>(i)]; }

 private:
  GyroTestReadings readings() const;
  float zero_offset() const;
  void _start_test(bool confirmed);
  void abort_test_if_running();
  // The state's boxes and cells; redrawn.
  void select_state(int state);
  void finish_verdict();
  void post_row(bool first);
  void post_planter_control(bool start);
  void update_labels();
  // The gyro reading text and its colour style.
  DiagState gyro_reading(std::string& text);
  void draw_progress(cairo_t* cr) const;
  void draw_gauge(cairo_t* cr, int i) const;

  SettingButton button_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  std::array<TextBox, kGauges> gauge_labels_;
  std::array<DiagState, kGauges> gauge_styles_{};
  GyroAccelTest test_;
  ConfigDiagnosticInfo diag_;
  ClockSource* clock_ = &system_clock_source();
  int details_ = 0;
  bool shown_wrong_direction_ = false;
};

}  // namespace Gui
