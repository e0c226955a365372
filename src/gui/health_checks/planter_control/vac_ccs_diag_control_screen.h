// The vacuum (window 137) and CCS (window 138) diagnostics and control
// screens, one class: the control switch, mode and (vacuum) target, the
// reading, the CCS fill states, the auto target or manual command with
// their adjust buttons, and (CCS) the pressure sensor calibration. Every
// change is a configuration edit through a change set; the one direct
// request is the sensor calibration. The window id decides the system.
// GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/health_checks/planter_control/vac_ccs_diag_control_buttons.h"

namespace Gui {

class VacCCSDiagControlScreen final : public ConfigScreen {
 public:
  static constexpr int kVacuumWindow = 137;
  static constexpr int kCcsWindow = 138;
  // Buttons.
  static constexpr int kControlButton = 0;
  static constexpr int kModeButton = 1;
  static constexpr int kTargetButton = 2;
  static constexpr int kActualButton = 3;
  static constexpr int kLeftFillButton = 4;
  static constexpr int kRightFillButton = 5;
  static constexpr int kAutoTargetButton = 6;
  static constexpr int kManualButton = 7;
  static constexpr int kPlusButton = 8;
  static constexpr int kMinusButton = 9;
  static constexpr int kManual2Button = 10;
  static constexpr int kPlus2Button = 11;
  static constexpr int kMinus2Button = 12;
  static constexpr int kCalibrateButton = 13;
  // Editors.
  static constexpr int kAutoTargetEntry = 1;
  static constexpr int kManualEntry = 2;
  static constexpr int kManual2Entry = 3;

  explicit VacCCSDiagControlScreen(int32_t window_id);
  ~VacCCSDiagControlScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void on_popup_answer(int tag, int button) override;

  void update_enter_label() override { update_nav_buttons(); }
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int, int) override { return 0; }

  bool is_ccs() const { return window_id() == kCcsWindow; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  // The shown system's settings as the configuration holds them.
  struct Settings {
    bool enabled = true;
    int mode = 1;
    int target = 0;
    float manual_pct = 0.0f;
    float manual2_pct = 0.0f;
    float auto_target = 0.0f;
  };

  void read_settings();
  void show_styles(bool auto_mode);
  void set_style(int button, int style);
  // One change set for one value; the verdict goes to result.
  void write(EditResult* result, int button);
  void adjust(EditResult* result, float auto_step, float manual_step);
  void adjust_second(EditResult* result, float step);
  void ask_calibration();

  std::array<SettingButton, kVacCcsDiagControlButtonCount> buttons_;
  Settings settings_;
  int vacuum1_present_ = 0;
  int vacuum2_present_ = 0;
  bool styles_changed_ = false;
};

}  // namespace Gui
