// The calibration hub (window 17): a grid of cells for the lift switch,
// swath timing, drive motors or the gyro, the radar, the row-unit load
// sensors, the kDose products, the insecticide sealed container, the
// Lintrel module position and the Lintrel curve adjustment. Each cell's
// label and status are recomputed every second and after every
// configuration change; a press opens the calibration behind the cell or,
// for Curve Adjust, toggles it. GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigCalibrationScreen final : public ConfigScreen {
 public:
  static constexpr int kCells = 16;
  static constexpr int kLiftCell = 0;
  static constexpr int kSwathCell = 1;
  static constexpr int kMotorCell = 2;
  static constexpr int kRadarCell = 3;
  static constexpr int kLoadSensorCell = 4;
  static constexpr int kKDoseCell = 6;
  static constexpr int kSealedContainerCell = 7;
  static constexpr int kLnmCell = 9;
  static constexpr int kCurveAdjustCell = 10;

  explicit ConfigCalibrationScreen(int32_t window_id);
  ~ConfigCalibrationScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void home() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& cell(int i) { return cells_[static_cast<std::size_t>(i)]; }

 private:
  // A cell's label and value, the value on its status colour.
  void set_cell(int i, const char* label, bool shown);
  void set_value(int i, TextArg text, RgbColor background);
  void show_kdose(const veltrin::config::PlanterConfig& config, bool configured);
  void show_swath(const veltrin::config::PlanterConfig& config);
  void show_motor(const veltrin::config::PlanterConfig& config);
  void show_lift(const veltrin::config::PlanterConfig& config);
  void press_motor();

  std::array<SettingButton, kCells> cells_;
  bool any_drive_section_ = false;
  bool seeding_drive_section_ = false;
  bool liquid_drive_section_ = false;
  bool sidedress_mode_ = false;
  bool electric_drive_ = false;
  bool hydraulic_drive_ = false;
  int metric_units_ = 0;
};

}  // namespace Gui
