// The drive motor calibration screen (window 42, not interruptible): the
// gear ratio and stop delay (or product ratio) of up to six drive motors,
// three a page, typed or taken from the last calibration's recommendation,
// and the seed calibration run that the data processing thread performs
// while the auto-load switches are held. Pages are its items: 0 the
// motors, 1 the preparation, 2 the run, 4 the gear ratio and 6 the stop
// delay entry. Every write is one change set. GTK thread only.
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

class ConfigDriveMotorCalibrationScreen final : public ConfigScreen {
 public:
  static constexpr int kMotorsPage = 0;
  static constexpr int kPreparePage = 1;
  static constexpr int kRunPage = 2;
  static constexpr int kGearRatioPage = 4;
  static constexpr int kStopDelayPage = 6;
  static constexpr int kButtons = 9;
  static constexpr int kBoxes = 15;
  static constexpr int kMoreButton = 6;
  static constexpr int kRecommendationButton = 7;
  static constexpr int kContinueButton = 8;
  static constexpr int kCompleteBox = 3;
  static constexpr int kRecommendationBox = 5;
  static constexpr int kExplanationBox = 6;
  static constexpr int kProgressBox = 14;

  explicit ConfigDriveMotorCalibrationScreen(int32_t window_id);
  ~ConfigDriveMotorCalibrationScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void on_popup_answer(int tag, int button) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  // The title and boxes, then each shown motor button's label and value.
  void collect_shown_texts(std::vector<std::string>* texts) override;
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

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  int page() const;
  int motor_page() const { return motor_page_; }
  bool calibration_complete() const { return calibration_complete_; }
  bool high_rate() const { return high_rate_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  void open_page(int page);
  void end_page();
  void show_page_parts();
  void show_motors();
  void refuse_or_prepare();
  int write_entry(int page, double value, EditResult* result);
  void post_calibration(int32_t command) const;

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBox, kBoxes> boxes_;
  int motor_page_ = 0;
  int cal_motor_ = 0;
  bool calibration_complete_ = false;
  bool run_was_active_ = false;
  bool high_rate_ = false;
  bool lintrel_motors_ = false;
  bool sidedress_mode_ = false;
  int32_t units_ = 0;
  int32_t return_after_page_ = 0;
  cairo_surface_t* picture_ = nullptr;
  bool picture_tried_ = false;
};

}  // namespace Gui
