// The level-two diagnostic screen of one kDose liquid product (windows 103
// and 104): one line per planter row with its actual and commanded
// application, flow stability (or encoder counts), ball-valve angles,
// pressure (or temperature), pressure stability and supply voltage, and a
// summary row of the product at its pump module on the first page.
//
// The same screen runs two live views that other screens open with a mode
// tag in param3: the manual rate test, whose start command it repeats at
// most every 200 ms from the GUI tick while it runs, and the pump
// calibration view, which follows the calibration until it ends. Every way
// off the screen stops the test or the calibration first.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/shared/setup_data/kdose_view_modes.h"

struct GuiDiagnosticsBlock;
struct KDosePumpCalibrationRecord;
struct KDoseStatusRecord;
struct RowEventFlags;
struct system_info_data;

namespace Gui {

inline constexpr int kKDoseLogicalColumns = 8;
inline constexpr int kKDoseExtraColumns = 7;
// The cal-or-test id of the manual rate test on the planter control thread.
inline constexpr int32_t kKDoseManualRateTestId = 25;
inline constexpr int kKDoseHealthChecksWindow = 144;
inline constexpr int kKDoseHdControlScreenWindow = 194;
inline constexpr int kKDoseProductOneDetailWindow = 167;
inline constexpr int kKDoseProductTwoDetailWindow = 168;
// Setting editors of the manual rate test.
inline constexpr int kKDoseManualRateSetting = 1;
inline constexpr int kKDoseSimulatedSpeedSetting = 2;

class ConfigDiagnosticLevelTwoKDoseScreen : public ConfigDiagnosticLevelTwoScreen {
 public:
  ConfigDiagnosticLevelTwoKDoseScreen(int32_t window_id, int product_index);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  // Any window change the screen itself did not start.
  void on_switched_away() override { on_leave(); }

  bool bottom_values_joined() override { return in_test_mode(); }
  bool hide_log_button() override { return in_test_mode(); }
  bool title_buttons_inert() override { return in_test_mode(); }
  bool rows_only() override { return true; }
  bool get_bottom_value_text(int identifier, std::string& text, DiagState& state) override;
  bool get_extra_row_header(int extra_row, std::string& text) override;
  bool get_extra_value_text(int extra_row, int column, std::string& text, DiagState& state) override;
  bool get_extra_column_header(int column, std::string& text) override;
  bool get_value_text(int displayable, int sub_line, int column, std::string* text, DiagState* state) override;
  bool get_column_header(int column, std::string& text) override;
  int get_bottom_value_count() override;
  int get_bottom_value_id(int index) override;
  bool get_control_window(int& window, int& param1, int& param2) override;
  DiagState get_location_state(int displayable) override { return _location_state(displayable); }
  bool get_status_window(int&, int&, int&) override { return false; }
  std::string get_location_column_title() override;
  int get_extra_row_count() override { return first_shown() <= 0 ? 1 : 0; }
  DiagState get_extra_row_state(int extra_row) override;
  bool get_event_filter(int&, int&, int&, int, int, int) override { return false; }
  int get_column_count() override { return 7 + section_mode_; }
  int get_extra_column_count() override { return kKDoseExtraColumns; }
  void on_leave() override;
  bool process_bottom_value_press(int index, int& result) override;
  void update_enter_button() override;
  void update_states() override;
  void update_extra_states() override;

  // What the screen holds, for the tests.
  int test_mode() const { return test_mode_; }
  bool in_test_mode() const {
    return test_mode_ == KDOSE_MANUAL_RATE_TEST || test_mode_ == KDOSE_PUMP_CALIBRATION_VIEW;
  }
  int rate_units() const { return rate_units_; }
  int encoder_view() const { return encoder_view_; }
  int temperature_view() const { return temperature_view_; }
  int section_mode() const { return section_mode_; }
  float manual_rate() const { return manual_rate_; }
  float simulated_speed() const { return simulated_speed_; }
  int leak_seen() const { return leak_seen_; }
  int product_index() const { return product_index_; }

  // The rows of a section, 1-based, runs of three or more as "a-b".
  static std::string section_rows_text(const int* row_sections, int rows, int section);

 private:
  int logical_column(int column) const { return section_mode_ != 0 ? column : column + 1; }
  bool product_valid() const;
  int product_count() const;
  bool event_active(int code, int module) const;
  bool module_active(int module) const;
  bool row_switched_off(int row) const;
  bool section_valid(int section) const;
  int row_section(int row) const;
  float supply_voltage(int module) const;
  void append_row_value(int logical, int location, int row, int module, std::string& text) const;
  void append_rate(std::string& text, float rate, float per_length, float flow, bool metric) const;
  bool header_tapped(int x, int y, int column) const;
  // The slot of the last title button drawn (slots stay empty for absent
  // systems), -1 when none was.
  int last_title_button() const;
  void apply_test_title();
  void log_pump_calibration(const char* where) const;
  int64_t now_us() const;

  // The commands.
  void _planter_control_start_or_continue_manual_test(float speed, float rate);
  void stop_manual_rate_test();
  void _send_stop_kdose_pump_calibration_packet();

  std::array<std::array<DiagState, kKDoseLogicalColumns>, kLevelTwoLocations> cell_states_{};
  int rate_units_ = 3;
  int encoder_view_ = 0;
  int test_mode_ = -1;
  float manual_rate_ = 0.0f;
  int64_t last_start_time_ = 0;
  std::array<DiagState, kKDoseExtraColumns> extra_states_{};
  int temperature_view_ = 0;
  int product_index_ = 0;
  int section_mode_ = 0;
  float simulated_speed_ = 0.0f;
  int leak_seen_ = 0;
  int encoder_fault_seen_ = 0;
  const RowEventFlags* event_flags_ = nullptr;
  const KDoseStatusRecord* kdose_status_ = nullptr;
  const system_info_data* kdose_system_info_ = nullptr;
  const GuiDiagnosticsBlock* module_power_ = nullptr;
  const KDosePumpCalibrationRecord* pump_calibration_ = nullptr;
};

}  // namespace Gui
