// The Kalvorn hydraulic down-force level-two diagnostic screen (window 91),
// class ConfigDiagnosticLevelTwoKvScreen (Kv for Kalvorn): per row location
// the load sensor, the valve solenoid, the commanded pressure and force and
// the net applied down force; bottom boxes with the control mode and the
// hydraulic supply pressure. The load header opens the Load Cell page, Enter
// the Kalvorn health check. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"

namespace Gui {

inline constexpr int kKalvornLevelTwoColumns = 5;
inline constexpr int kKalvornControlModeBox = 8;
inline constexpr int kKalvornSupplyBox = 9;

class ConfigDiagnosticLevelTwoKvScreen final : public ConfigDiagnosticLevelTwoScreen {
 public:
  explicit ConfigDiagnosticLevelTwoKvScreen(int32_t window_id);

  void browse_enter() override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;

  bool get_value_text(int displayable, int sub_line, int column, std::string* text, DiagState* state) override;
  bool get_column_header(int column, std::string& text) override;
  int get_bottom_value_count() override;
  int get_bottom_value_id(int index) override;
  bool get_bottom_value_text(int identifier, std::string& text, DiagState& state) override;
  bool process_bottom_value_press(int index, int& result) override;
  bool get_control_window(int& window, int& param1, int& param2) override;
  DiagState get_location_state(int displayable) override;
  bool get_status_window(int&, int&, int&) override { return false; }
  bool get_event_filter(int& system_id, int& component_or_event, int& component_index, int displayable, int sub_line,
                        int column) override;
  int get_system_type() const override;
  int get_column_count() override { return kKalvornLevelTwoColumns; }
  void update_enter_button() override;
  void update_states() override;

  DiagState cell_colour(int displayable, int column) const;

 private:
  bool value_text(int column, int row, std::string& text) const;
  bool column_target(int& system_id, int& code, int& component_index, int module, int column) const;

  std::array<std::array<DiagState, kKalvornLevelTwoColumns>, kLevelTwoLocations> colours_{};
};

}  // namespace Gui
