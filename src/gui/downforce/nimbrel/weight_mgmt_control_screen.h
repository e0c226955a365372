// The weight management control screen (window 132): the planter diagram
// with the wheel weights of its four sections and the forces of its three
// cylinders, weight management on or off, automatic or manual mode, and
// the maximum weight taken off the planter, stepped by 50 lb (50 kg) or
// opened in the automatic setup screen (133). Every change is a change
// set. Up opens the automatic setup, Down the manual setup (134). GTK
// thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gui/config_screen/config_screen.h"
#include "gui/widgets/text_box.h"

namespace Gui {

class GuiImage;

inline constexpr int kWeightMgmtControlButtons = 6;
inline constexpr int kWeightMgmtControlBoxes = 26;

// The screen's setting-button table; its labels are translated when a
// button first shows them.
extern const std::array<SettingButtonDescriptor, kWeightMgmtControlButtons> weight_mgmt_control_buttons;

// The maximum weight off the planter one step up (direction 1) or down
// (-1) from value (lb): trunc((value ± step) / step + 0.001) × step with a
// step of 50 lb, or 50 kg in metric units, kept within the field's limits.
float weight_mgmt_step(float value, bool metric, int direction);

class WeightMgmtControlScreen final : public ConfigScreen {
 public:
  static constexpr int kEnabledButton = 0;
  static constexpr int kAutomaticButton = 1;
  static constexpr int kManualButton = 2;
  static constexpr int kIncreaseButton = 3;
  static constexpr int kMaxWeightButton = 4;
  static constexpr int kDecreaseButton = 5;

  // Lays the buttons out before any text box is set, so their rectangles
  // move into the content area.
  explicit WeightMgmtControlScreen(int32_t window_id);
  ~WeightMgmtControlScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& box(int i) { return boxes_[static_cast<std::size_t>(i)]; }

 private:
  void set_mode(bool automatic, EditResult* result);

  std::array<SettingButton, kWeightMgmtControlButtons> buttons_;
  std::array<TextBox, kWeightMgmtControlBoxes> boxes_;
  std::unique_ptr<GuiImage> diagram_;
  std::unique_ptr<GuiImage> hitch_up_;
  std::unique_ptr<GuiImage> hitch_down_;
  // The wing arrows: pointing left or right, at the left and right wing.
  std::unique_ptr<GuiImage> left_wing_left_;
  std::unique_ptr<GuiImage> left_wing_right_;
  std::unique_ptr<GuiImage> right_wing_left_;
  std::unique_ptr<GuiImage> right_wing_right_;
  int units_ = 0;
  int last_control_enabled_ = -1;
  int last_auto_mode_ = -1;
  std::array<float, 3> forces_{};
};

}  // namespace Gui
