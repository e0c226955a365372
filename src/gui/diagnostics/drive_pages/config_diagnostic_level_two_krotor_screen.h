// The kRotor level-two diagnostic screens: the seed drives (window 105, one
// sub-line per tank, two when the planter has two tanks) and the insecticide
// drives (window 106). Each line shows a location's actual and commanded
// application, meter speeds, stability, supply volts and drive amps of the
// drive's power channel and its duty cycle (and, with an option, the
// insecticide flow status), each box coloured by its diagnostic state; a tap
// opens the system event log on the event behind the colour, Enter the
// drives' health checks. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/diagnostics/drive_pages/krotor_level_two_columns.h"

struct system_info_data;

namespace veltrin::config {
class PlanterConfig;
}

namespace Gui {

inline constexpr int kKRotorHealthCheckWindow = 139;
inline constexpr int kKRotorInsecticideHealthCheckWindow = 154;
inline constexpr int kLintrelControlWindow = 77;
inline constexpr int kKRotorInsecticideProductWindow = 31;

// The drive events that colour the value boxes.
inline constexpr int32_t kKRotorUnstableEvent = 1006;
inline constexpr int32_t kKRotorMinimumSpeedEvent = 1015;
inline constexpr int32_t kKRotorInsecticideMinimumSpeedEvent = 1016;
inline constexpr int32_t kKRotorVoltageMarginalEvent = 1033;
inline constexpr int32_t kKRotorVoltageLowEvent = 1034;
inline constexpr int32_t kKRotorCurrentHighEvent = 1035;
inline constexpr int32_t kKRotorSoftJamEvent = 1036;
inline constexpr int32_t kKRotorHardJamEvent = 1037;
inline constexpr int32_t kKRotorEncoderDropoutEvent = 1038;
inline constexpr int32_t kKRotorMotorMissingEvent = 1039;
inline constexpr int32_t kKRotorMotorHotEvent = 1040;

// 2 when the planter has a kSort or wPrism drive or the system information
// reports a second seed tank, else 1.
int krotor_motors_per_row(const veltrin::config::PlanterConfig& config, const system_info_data* info);

class ConfigDiagnosticLevelTwoKRotorScreen : public ConfigDiagnosticLevelTwoScreen {
 public:
  explicit ConfigDiagnosticLevelTwoKRotorScreen(int32_t window_id);

  // The drives' health checks.
  void browse_enter() override;

  bool get_value_colors(int displayable, int sub_line, int column, RgbColor* fill, RgbColor* text) override;
  bool get_value_text(int displayable, int sub_line, int column, std::string* text, DiagState* state) override;
  bool get_column_header(int column, std::string& text) override;
  int get_bottom_value_count() override;
  int get_bottom_value_id(int index) override;
  // The tank state of the location's first sub-line; NONE for a location
  // beyond the list.
  DiagState get_location_state(int displayable) override;
  bool get_status_window(int& window, int& param1, int& param2) override;
  bool get_event_filter(int& system_id, int& component_or_event, int& component_index, int displayable, int sub_line,
                        int column) override;
  int get_column_count() override;
  int get_column_sub_lines(int column) override;
  void update_enter_button() override;
  void update_states() override;

  // What update_states left, for the tests; NONE out of range.
  DiagState tank_state(int displayable, int tank) const;
  DiagState cell_state(int displayable, int sub_line, int logical) const;

 protected:
  bool insecticide_screen() const;
  KRotorScreenShape shape();
  // The configuration of the last update (schema defaults before).
  const veltrin::config::PlanterConfig& config() const;

 private:
  // The tank's state by its module's and drive's reports (steps a to e).
  DiagState drive_state(int module, int row, int tank) const;
  DiagState reported_drive_state(int module, int tank) const;
  bool event_active(int32_t code, int module, int instance) const;
  void mark_events(int displayable, int sub_line, int module, int row, int tank);
  void hide_failed_tank(int displayable, int sub_line, int module, int tank);
  bool row_value(int logical, int row, int module, int tank, std::string* text);
  bool power_value(int logical, int module, int tank, std::string* text) const;
  bool tank_text(int row, int tank, std::string* text);
  std::string rate_text(float pounds_per_acre) const;
  std::string meter_speed_text(int row, float speed) const;
  // The filter of a label: the module's, then 1032 for the tank, then 928.
  bool label_filter(int& system_id, int& event, int& component_index, int module, int tank);

  std::array<std::array<DiagState, kKRotorTanks>, kLevelTwoLocations> tank_states_{};
  std::array<std::array<std::array<DiagState, kKRotorLogicalColumns>, kKRotorMaxSubLines>, kLevelTwoLocations>
      cell_states_{};
};

class ConfigDiagnosticLevelTwoKRotorKSortScreen : public ConfigDiagnosticLevelTwoKRotorScreen {
 public:
  using ConfigDiagnosticLevelTwoKRotorScreen::ConfigDiagnosticLevelTwoKRotorScreen;
  // The Lintrel kRotor control screen.
  bool get_control_window(int& window, int& param1, int& param2) override;
  int get_sub_line_count() override;
  int get_system_type() const override;
};

class ConfigDiagnosticLevelTwoKRotorInsecticideScreen : public ConfigDiagnosticLevelTwoKRotorScreen {
 public:
  using ConfigDiagnosticLevelTwoKRotorScreen::ConfigDiagnosticLevelTwoKRotorScreen;
  // The kRotor insecticide product screen.
  bool get_control_window(int& window, int& param1, int& param2) override;
  int get_sub_line_count() override { return 1; }
  int get_system_type() const override;
};

}  // namespace Gui
