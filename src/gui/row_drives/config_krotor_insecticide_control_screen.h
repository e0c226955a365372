// The kRotor insecticide control screen (window 31): the rate-control mode,
// the prescription rates or, in manual mode, the set points, adjustments
// and section rates, and the switches that send the insecticide rate
// commands to the data processing thread. Items: 0 the main view, 1 a
// section's rate list, 2 its custom rate entry. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

inline constexpr int kInsecticideControlBoxes = 8;
inline constexpr int kInsecticideControlButtons = 19;

// The screen's text-box table, built on first use with its labels
// translated then; the screen's constructor is its first user.
std::array<TextBoxDescriptor, kInsecticideControlBoxes>& insecticide_control_text_boxes();

class ConfigKRotorInsecticideControlScreen final : public ConfigScreen {
 public:
  static constexpr int kRateList = 1;
  static constexpr int kCustomRate = 2;
  static constexpr int kRateButton = 0;
  static constexpr int kSingleMultiButton = 3;
  static constexpr int kCurrentRxButton = 4;
  static constexpr int kNextRxButton = 5;
  static constexpr int kAdjustUpButton = 6;
  static constexpr int kAdjustDownButton = 7;
  static constexpr int kFirstSetButton = 8;
  static constexpr int kFirstSectionButton = 16;

  explicit ConfigKRotorInsecticideControlScreen(int32_t window_id);
  ~ConfigKRotorInsecticideControlScreen() override;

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

  TextBox& box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  int edited_section() const { return edited_section_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  void read_state(GuiData data);
  void show_rate_button();
  void show_manual(const veltrin::config::PlanterConfig& shown);
  void show_prescription(GuiData data);
  std::string per_length_line(int section, double rate) const;
  void press_rate();
  void send_rate(int section, double pounds_per_acre) const;
  void send_adjustment(double step) const;
  double shown_rate(double pounds_per_acre) const;

  std::array<SettingButton, kInsecticideControlButtons> buttons_;
  TextBox boxes_[kInsecticideControlBoxes];
  std::array<bool, 4> active_{};
  int active_count_ = 0;
  int edited_section_ = 0;
  int up_presses_ = 0;
  int32_t units_ = 0;
  int32_t mode_ = 0;
  bool present_ = false;
  bool configured_ = false;
  bool enabled_ = false;
  bool single_ = true;
  bool prescription_loaded_ = false;
  bool cal_incomplete_ = false;
  double speed_mph_ = 0.0;
};

}  // namespace Gui
