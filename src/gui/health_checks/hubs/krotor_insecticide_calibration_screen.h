// The kRotor insecticide sealed-container calibration screen (window 156):
// the operator picks up to four rows that carry an insecticide meter, the
// data processing thread's calibration test turns their meters while
// bottles catch the product, and the screen follows the test through the
// GUI data and ends with the weighing steps or the failure. Its page is the
// selection window's item: 0 start, 1 row list, 2 waiting for the Master
// Plant switch, 3 dispensing, 4 finished. The chosen rows survive leaving
// the screen. GTK thread only; commands are posted, never awaited.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "platform/clock_source.h"

typedef struct _cairo_surface cairo_surface_t;

namespace Gui {

class KRotorInsecticideCalibrationScreen final : public ConfigScreen {
 public:
  static constexpr int kStartPage = 0;
  static constexpr int kSelectingRows = 1;
  static constexpr int kWaitingForMasterPlant = 2;
  static constexpr int kCalibrationInProgress = 3;
  static constexpr int kCalibrationComplete = 4;
  static constexpr int kRows = 54;
  static constexpr int kMostSelectedRows = 4;
  static constexpr int kTextBoxes = 13;
  static constexpr int kStartButton = 0;
  static constexpr int kStatusBox = 10;

  explicit KRotorInsecticideCalibrationScreen(int32_t window_id);
  ~KRotorInsecticideCalibrationScreen() override;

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
  int scroll(int direction, int accelerated) override;

  // The clock of the redraw pacing; the system's by default.
  void use_clock(ClockSource& clock) { clock_ = &clock; }
  // The program-clock time of the last whole redraw asked for.
  int64_t last_redraw_us() const { return last_redraw_us_; }
  int page() const;
  bool row_eligible(int row) const { return eligible_[static_cast<std::size_t>(row)]; }
  bool row_selected(int row) const { return selected_[static_cast<std::size_t>(row)]; }
  int eligible_count() const { return eligible_count_; }
  int selected_count() const { return selected_count_; }
  // The smaller of the eligible count and four.
  int required_count() const;
  SettingButton& button() { return button_; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }

 private:
  // Flags the rows whose module carries an insecticide drive, counts the
  // selection and selects every eligible row when none is and at most four are.
  void _scan_insecticide_rows();
  void _count_selected_rows();
  // With message, a popup names the required count when count differs.
  bool _check_selected_row_count(int count, bool message) const;
  void open_row_list();
  // Takes the list's marks as the selection; false (the list stays) when
  // their number is wrong.
  bool _apply_row_selection();
  // On pages 2 and 3: the stop command and the row list's page.
  void abort_test_if_running();
  // The page the operator leaves to: page 0 (or the wizard's next step, or
  // the previous window after a return request).
  void leave();
  void send_start();
  void send_stop();
  void act_on_test_state(uint32_t state);
  // The popup of a test that stopped on an error; none for other states.
  void post_failure_of(uint32_t state);
  void set_result_title();
  cairo_surface_t* drive_motor_picture();

  SettingButton button_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  std::array<bool, kRows> eligible_{};
  std::array<bool, kRows> selected_{};
  int eligible_count_ = 0;
  int selected_count_ = 0;
  std::array<int, kRows> list_rows_{};
  int list_lines_ = 0;
  int64_t last_state_ = -1;
  int64_t last_redraw_us_ = 0;
  ClockSource* clock_ = &system_clock_source();
  cairo_surface_t* picture_ = nullptr;
  bool picture_tried_ = false;
};

}  // namespace Gui
