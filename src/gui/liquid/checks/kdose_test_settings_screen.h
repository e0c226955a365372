// The settings of the kDose tests of one product (param3): a 4 x 4 grid of
// keypad settings, the rates, speeds, allowed errors and step times of the
// quick test (window 147) and, on the pump calibration's (window 149),
// also the ball-position, PWM stepping and pressure limits. Each entry is
// stored in its own change set. GTK thread only.
#pragma once

#include <array>
#include <string>

#include "gui/liquid/product/kdose_product_screen.h"

namespace Gui {

// One setting of the grid.
struct KDoseTestSetting {
  enum class Entry { kNumber, kWholePart, kUnsigned };
  const char* label;
  const char* format;
  const char* units;
  const char* metric_units;
  double factor;
  const char* editor_title;  // "%s" takes the imperial or metric unit name below
  const char* unit_name;
  const char* metric_unit_name;
  int editor_decimals;  // of the editor's value
  Entry entry;
  float (*read)(const veltrin::config::PlanterConfig_Fertility_Product& product);
  veltrin::config::ValidationResult (*store)(const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>& handle,
                                             unsigned product, double value);
  std::string (*not_a_number)();
};

class KDoseTestSettingsScreen : public KDoseProductScreen {
 public:
  static constexpr int kCells = 16;

  // cells[i]: the setting of grid cell i (row by row), null for a blank.
  KDoseTestSettingsScreen(int32_t window_id, const std::array<const KDoseTestSetting*, kCells>& cells,
                          const char* title_suffix);
  ~KDoseTestSettingsScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int cell) { return buttons_[static_cast<std::size_t>(cell)]; }
  // The cell of an item, -1 for none.
  int cell_of(int item) const;

 private:
  std::array<const KDoseTestSetting*, kCells> cells_;
  std::array<SettingButtonDescriptor, kCells> rows_{};
  std::array<SettingButton, kCells> buttons_;
  const char* title_suffix_;
  int item_on_show_ = 0;
};

class KDoseQuickTestSettingsScreen final : public KDoseTestSettingsScreen {
 public:
  explicit KDoseQuickTestSettingsScreen(int32_t window_id);
};

class KDosePumpCalibrationSettingsScreen final : public KDoseTestSettingsScreen {
 public:
  explicit KDosePumpCalibrationSettingsScreen(int32_t window_id);
};

}  // namespace Gui
