// The advanced configuration screen (window 70): the GPS correction,
// heading and primary packet choices, the simulated speed and simulated GPS
// data, the access-code guarded switch that lets the motors drive on
// simulated GPS, the Calvex Ultra mode switch, the display language, pass
// closure and pass lines, and the restart questions. Five Down presses in a
// row on the main view open the first hidden service screen. GTK thread only.
#pragma once

#include <array>
#include <string>

#include "config/text/enum_names/enum_name_map.h"
#include "gui/config_screen/config_screen.h"
#include "gui/planter_setup/advanced/advanced_setup_names.h"

namespace Gui {

class ConfigAdvancedScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 16;
  static constexpr int kBoxes = 7;
  // Buttons.
  static constexpr int kCorrectionButton = 1;
  static constexpr int kSimulatedSpeedButton = 2;
  static constexpr int kSimulatedGpsButton = 3;
  static constexpr int kCalvexButton = 4;
  static constexpr int kLanguageButton = 6;
  static constexpr int kPassClosureButton = 8;
  static constexpr int kPassLinesButton = 9;
  static constexpr int kRebootButton = 12;
  static constexpr int kRestartButton = 13;
  static constexpr int kRestartCommButton = 14;
  static constexpr int kRepairButton = 15;
  // Boxes.
  static constexpr int kMotorDriveBox = 0;
  static constexpr int kPrimaryPacketBox = 1;
  static constexpr int kHeadingBox = 2;
  static constexpr int kLevelBox = 3;
  static constexpr int kFirstCodeBox = 4;
  // Editor items.
  static constexpr int kMainView = 0;
  static constexpr int kCorrectionList = 2;
  static constexpr int kLevelList = 3;
  static constexpr int kPrimaryPacketList = 4;
  static constexpr int kSimulatedSpeedList = 5;
  static constexpr int kSimulatedSpeedPad = 6;
  static constexpr int kSimulatedGpsList = 7;
  static constexpr int kLanguageList = 8;
  static constexpr int kAccessCodePad = 9;
  static constexpr int kPassClosureList = 10;
  static constexpr int kPassLinesList = 11;
  // Popup tags.
  static constexpr int kRebootTag = 0;
  static constexpr int kRestartTag = 1;
  static constexpr int kRestartCommTag = 2;
  static constexpr int kLanguageTag = 3;
  static constexpr int kRepairTag = 4;

  explicit ConfigAdvancedScreen(int32_t window_id);
  ~ConfigAdvancedScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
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

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  int unlocked() const { return unlocked_; }
  const std::string& pending_language() const { return pending_language_; }

 private:
  void show_values();
  void show_motor_drive_state();
  void open_list(int item, const char* title);
  void add_row(int value, const char* name);
  void add_names(const veltrin::config::EnumNameMap& names);
  void toggle_motor_drive();
  void switch_calvex_mode();
  void set_simulated_gps(bool on);
  void ask(int tag, const char* question);
  int apply_speed(const char* text, EditResult* result);
  int apply_access_code(const char* text, EditResult* result);
  int current_item() const;
  // The simulated speed in mph that button 2 shows; negative for "Off".
  float shown_speed() const;

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kBoxes> box_rows_;
  std::array<TextBox, kBoxes> boxes_;
  int metric_ = 0;
  int system_mode_ = 0;
  int bus_scan_state_ = 0;
  bool demo_mode_ = false;
  int pass_lines_mode_ = 0;
  float current_speed_ = -1.0f;
  float speed_at_opening_ = 0.0f;
  int unlocked_ = 0;
  std::string pending_language_;
};

}  // namespace Gui
