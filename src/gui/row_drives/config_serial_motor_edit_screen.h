// The serial motor setup screen (window 45): a short chain of editors for
// one serial drive (its control state, rows, incremental change and base
// population) or for the active crop's serial drive values, param1 the
// serial drive (0-3; -1 for the crop's), param2 the first item. Every
// write is one change set. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
class PlanterConfig_VariableRate_SerialDrive;
}  // namespace veltrin::config

namespace Gui {

class ConfigSerialMotorEditScreen final : public ConfigScreen {
 public:
  static constexpr int kStateList = 1;
  static constexpr int kRowsList = 2;
  static constexpr int kRowTicks = 3;
  static constexpr int kIncrementList = 4;
  static constexpr int kBasePopulation = 5;
  static constexpr int kCropBasePopulation = 6;
  static constexpr int kCropIncrementList = 7;

  explicit ConfigSerialMotorEditScreen(int32_t window_id);
  ~ConfigSerialMotorEditScreen() override;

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
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  int serial_motor() const { return serial_motor_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  const veltrin::config::PlanterConfig_VariableRate_SerialDrive& drive() const;
  // The drive's state enabled; true when it was written.
  bool enable(EditResult* result);
  int leave_or(int item, EditResult* result);
  bool write_crop_base_population(double population, EditResult* result);
  bool write_crop_increment(float increment, EditResult* result);

  int8_t serial_motor_ = 0;
  int32_t opened_item_ = 0;
  int32_t units_ = 0;
};

}  // namespace Gui
