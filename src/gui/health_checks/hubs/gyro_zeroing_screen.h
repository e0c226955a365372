// The gyro zeroing screen (window 152): asks the data processing thread for
// a new gyro zero offset from the row modules and stores a good answer in
// the planter configuration; the offset can also be typed, and the turning
// rate compensation mode chosen from a list. Three live values (radar
// speed, turn rate, GPS speed) tell whether the tractor stands still; the
// radar and GPS values open their setup screens. Its state is the
// selection window's item: 0 idle, 1 requesting, 2 typed entry, 3 mode
// list. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"

struct GyroOffsetStatus;

namespace Gui {

class GyroZeroingScreen final : public ConfigScreen {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kRequesting = 1;
  static constexpr int kManualEntry = 2;
  static constexpr int kCompModeList = 3;
  static constexpr int kButtons = 1;
  static constexpr int kTextBoxes = 9;
  static constexpr int kZeroButton = 0;
  // Text boxes.
  static constexpr int kMessageBox = 0;
  static constexpr int kZeroOffsetLabel = 1;
  static constexpr int kZeroOffsetValue = 2;
  static constexpr int kRadarLabel = 3;
  static constexpr int kRadarValue = 4;
  static constexpr int kTurnRateLabel = 5;
  static constexpr int kTurnRateValue = 6;
  static constexpr int kGpsLabel = 7;
  static constexpr int kGpsValue = 8;

  explicit GyroZeroingScreen(int32_t window_id);
  ~GyroZeroingScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void home() override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  int state() const;
  SettingButton& button() { return button_; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }

 private:
  const GyroOffsetStatus& record() const;
  float configured_offset() const;
  // Acts on a record whose state or change count differs from the last.
  void act_on_answer(int active, const GyroOffsetStatus& answer);
  void send_request();
  void abort_request_if_active();
  void return_to_idle();
  void _update_values();
  // One trace line of a handler, with the option d_gyro_offset.
  void trace(const char* handler) const;

  ConfigDiagnosticInfo diag_;
  SettingButton button_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  int units_ = 0;
  int last_state_ = -1;
  int last_state_changes_ = -1;
};

}  // namespace Gui
