// The downforce setup screen (window 20): a grid of up to 18 buttons that
// set up the Kalvorn or Nimbrel downforce system, the load-pin calibration,
// the PDM mounting and the Glimora updates. Every edit is one change set;
// the Nimbrel health checks are asked for and then started with a command.
// The fifth down press in a row opens the Kalvorn advanced setup on a
// Kalvorn system. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigDownForceSetupScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 18;
  static constexpr int kUnitsButton = 11;
  static constexpr int kGlimoraButton = 17;
  // Editor items.
  static constexpr int kActiveRowsList = 1;
  static constexpr int kActiveRowsChecks = 2;
  static constexpr int kDutyCycleEntry = 3;
  static constexpr int kCompressorTypeList = 4;
  static constexpr int kAirBagTypeList = 5;
  static constexpr int kAirbagsPerRowList = 6;
  static constexpr int kMinimumForceEntry = 7;
  static constexpr int kMaximumForceEntry = 8;
  static constexpr int kTankPressureEntry = 9;
  static constexpr int kHoldTimeList = 10;
  static constexpr int kHoldTimeEntry = 11;
  static constexpr int kAutoHoldList = 12;
  static constexpr int kForceUnitsList = 13;
  static constexpr int kHealthCheckList = 14;
  static constexpr int kLiftModeList = 15;
  static constexpr int kPdmLocationList = 16;
  static constexpr int kPdmOrientationList = 17;
  // Popup tags.
  static constexpr int kHealthCheckTag = 0;
  static constexpr int kGlimoraTag = 1;

  explicit ConfigDownForceSetupScreen(int32_t window_id);
  ~ConfigDownForceSetupScreen() override;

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
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  bool kalvorn() const { return kalvorn_; }
  int health_check() const { return health_check_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  void show_buttons(const veltrin::config::PlanterConfig& config, bool pdm_shown);
  void show_values(const veltrin::config::PlanterConfig& config);
  void open_list(int item, const char* title);
  void open_number_entry(int item, const char* title, const char* text);
  void open_row_checks(const veltrin::config::PlanterConfig& config);
  int apply_list_row(int item, int value, EditResult* result);
  int apply_number(int item, const char* text, EditResult* result);
  int apply_row_checks(EditResult* result);
  void ask_health_check(int check);
  void press_glimora(EditResult* result);

  std::array<SettingButton, kButtons> buttons_;
  bool metric_ = false;
  bool kalvorn_ = false;
  int health_check_ = 0;
};

}  // namespace Gui
