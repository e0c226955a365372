// The drive motor setup screen (window 40): the lift switch, primary speed
// source, motor calibration (turn compensation with electric drives) and
// radar states over the list of the drive motor and serial motor panels,
// each opening its edit screen. Leaving by Home, Back or Enter first warns
// when some planter rows, but not all, have no motor. Item 1 is the speed
// source list. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/screen_base/scrollable_screen.h"
#include "gui/sections/core/section_list.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigMotorScreen final : public ConfigScreen, public ScrollableScreen {
 public:
  static constexpr int kSpeedSourceList = 1;
  static constexpr int kLiftButton = 0;
  static constexpr int kSpeedSourceButton = 1;
  static constexpr int kMotorCalibrationButton = 2;
  static constexpr int kTurnCompensationButton = 3;
  static constexpr int kRadarButton = 4;
  static constexpr int kButtons = 5;
  static constexpr int kCurveAdjustBox = 0;
  static constexpr int kLbpDisplayBox = 1;
  static constexpr int kBoxes = 2;

  explicit ConfigMotorScreen(int32_t window_id);
  ~ConfigMotorScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  // The row assignment check, then proceed(1) at once or on "Proceed".
  void confirm_leave(std::function<void(int)> proceed) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  bool can_scroll_up() const override;
  bool can_scroll_down() const override;
  void scroll_up() override { browse_up(); }
  void scroll_down() override { browse_down(); }

  SectionList& sections() { return sections_; }
  const SectionList& sections() const { return sections_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  bool electric_drives() const { return electric_drives_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  void read_flags(const veltrin::config::PlanterConfig& config);
  void set_value(int button, const TextSpec& text, RgbColor background);
  void set_value(int button, const std::string& text, RgbColor background);
  void show_values(const veltrin::config::PlanterConfig& config);
  void show_motor_calibration(const veltrin::config::PlanterConfig& config);
  void show_turn_compensation(const veltrin::config::PlanterConfig& config);
  void show_boxes(const veltrin::config::PlanterConfig& config);
  void touch_button(int index);

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBox, kBoxes> boxes_;
  SectionList sections_{0, 0};
  int32_t units_ = 0;
  bool electric_drives_ = false;
  bool any_drive_enabled_ = false;
  bool any_serial_enabled_ = false;
  bool any_seeding_ = false;
  bool any_liquid_ = false;
  bool sidedress_mode_ = false;
  bool shown_once_ = false;
};

}  // namespace Gui
