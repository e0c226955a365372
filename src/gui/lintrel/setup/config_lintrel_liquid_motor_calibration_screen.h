// The Lintrel liquid motor calibration (window 44): the liquid or granular
// ratio of one drive section, entered per revolution and stored as its
// reciprocal, and the calibration run that turns the motor a set number of
// revolutions while the auto-load switches are held. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigLintrelLiquidMotorCalibrationScreen final : public ConfigScreen {
 public:
  static constexpr int kBoxes = 13;
  static constexpr int kRatioPage = 1;
  static constexpr int kPreparePage = 2;
  static constexpr int kRunPage = 3;
  static constexpr int kRevolutionsPage = 4;
  static constexpr int kRpmPage = 5;
  static constexpr int kProgressBox = 12;

  explicit ConfigLintrelLiquidMotorCalibrationScreen(int32_t window_id);
  ~ConfigLintrelLiquidMotorCalibrationScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int redraw) override;
  void draw(cairo_t* cr) override;
  // The title and boxes, then the ratio typed so far while its pad is open.
  void collect_shown_texts(std::vector<std::string>* texts) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  int page() const;
  SettingButton& button() { return button_[0]; }
  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  // The ratio as the screen shows it: units per revolution, "--" for a
  // stored ratio of 0 or less.
  static std::string shown_ratio(double stored, bool metric, bool granular);
  // The progress of a run, percent: 0 without a revolution target.
  static int progress_percent(double revolutions, int target);

 private:
  const veltrin::config::PlanterConfig& config() const;
  bool granular() const { return product_kind_ == 3; }
  double stored_ratio() const;
  void go_to(int page);
  void set_texts();
  void run_over();

  std::array<SettingButton, 1> button_;
  std::array<TextBoxDescriptor, kBoxes> box_rows_;
  std::array<TextBox, kBoxes> boxes_;
  cairo_surface_t* picture_ = nullptr;
  bool picture_tried_ = false;
  int drive_index_ = 0;
  bool metric_ = false;
  int product_kind_ = 2;
  int32_t last_cal_state_ = 0;
};

}  // namespace Gui
