// The drive section edit screen (window 41): a chain of editors that sets
// up one drive section (its control state, rows, brand with encoder pulses
// and PWM frequency, default rate, maximum pump speed), each answer choosing
// the next editor; and the manual population of a section (or of all),
// sent to the data processing thread. param1 is the section (0-5 drive
// sections, 6-9 serial motors for the population, -1 all), param2 the first
// editor. Every write is one change set. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
class PlanterConfig_VariableRate_DriveSection;
}  // namespace veltrin::config

namespace Gui {

class ConfigDriveMotorEditScreen final : public ConfigScreen {
 public:
  static constexpr int kStateList = 1;
  static constexpr int kRowsList = 2;
  static constexpr int kRowTicks = 3;
  static constexpr int kBrandList = 4;
  static constexpr int kPulsesEntry = 5;
  static constexpr int kFrequencyEntry = 6;
  static constexpr int kDefaultRateEntry = 7;
  static constexpr int kMaxRpmEntry = 8;
  static constexpr int kPopulationEntry = 9;
  static constexpr int kTankList = 10;
  static constexpr int kSetPointList = 11;

  explicit ConfigDriveMotorEditScreen(int32_t window_id);
  ~ConfigDriveMotorEditScreen() override;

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

  int section() const { return section_; }
  bool all_sections() const { return all_sections_; }
  int chosen_state() const { return chosen_state_; }
  bool pending_custom_brand() const { return pending_custom_brand_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  const veltrin::config::PlanterConfig_VariableRate_DriveSection& drive() const;
  bool liquid_or_granular(int state) const;
  void open_list(int item, const char* title);
  void open_number(int item, const char* title, const char* value);
  double default_rate_shown() const;
  // The answers of each editor; each returns the next item.
  int choose_state(int state, EditResult* result);
  int keep_state(EditResult* result);
  int choose_rows(int rows, EditResult* result);
  int keep_rows(EditResult* result);
  int write_row_ticks(EditResult* result);
  int choose_brand(int brand, EditResult* result);
  int after_brand(EditResult* result);
  int write_default_rate(double shown, EditResult* result);
  // The chain's end: the calibration mark, the state, the tile; 0 leaves.
  int finish_chain(EditResult* result);
  // Items 9 and 11: the editors (section_ -1 becomes 0 with all
  // sections), the chosen set point, the command of manual_rate_.
  void open_population_editor(int item);
  int choose_set_point(int row, EditResult* result);
  int send_population(EditResult* result);
  // Item 10: the two tanks, tank 1 first; row 0 plants manual_rate_ from
  // tank 1, row 1 from tank 0.
  void open_tank_list();
  int choose_tank(int row, EditResult* result);
  // The section's first planter row, -1 for none.
  int first_section_row() const;
  bool post_explicit_tanks() const;
  bool post_live_tanks() const;
  // The live record of drive section s: with electric drives that of its
  // first row, else its own; -1 when it has none.
  int live_record(int s) const;
  double live_population() const;
  void leave();

  int8_t section_ = 0;
  bool all_sections_ = false;
  int32_t chosen_state_ = 0;
  bool pending_custom_brand_ = false;
  // The chain wrote the section disabled before its configuration echo.
  bool switched_off_ = false;
  bool electric_drives_ = false;
  bool kprism_select_ = false;
  bool sidedress_mode_ = false;
  int32_t units_ = 0;
  double manual_rate_ = 0.0;
  std::array<double, 2> tank_rate_{};
};

}  // namespace Gui
