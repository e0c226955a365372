// The auxiliary inputs level-two diagnostic screen (window 89): per
// location the type and reading of each of its three input channels, each
// reading column in a value mode of its own that a press on its header
// steps on; the cab control module's line shows the hydraulic supply
// pressure, the gyro and the lift switch instead. Enter resets the modules
// after a question. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/diagnostics/row_module_pages/aux_channel_sources.h"

namespace Gui {

inline constexpr int kAuxLevelTwoColumns = 6;

class ConfigDiagnosticLevelTwoAuxScreen : public ConfigDiagnosticLevelTwoScreen {
 public:
  explicit ConfigDiagnosticLevelTwoAuxScreen(int32_t window_id);

  void browse_enter() override;
  void on_popup_answer(int tag, int button) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;

  bool get_value_text(int displayable, int sub_line, int column, std::string* text, DiagState* state) override;
  bool get_column_header(int column, std::string& text) override;
  int get_bottom_value_count() override;
  int get_bottom_value_id(int index) override;
  bool get_bottom_value_text(int identifier, std::string& text, DiagState& state) override;
  bool process_bottom_value_press(int index, int& result) override;
  bool get_control_window(int&, int&, int&) override { return false; }
  DiagState get_location_state(int displayable) override { return _location_state(displayable); }
  bool get_status_window(int& window, int& param1, int& param2) override;
  bool get_event_filter(int& system_id, int& component_or_event, int& component_index, int displayable, int sub_line,
                        int column) override;
  int get_system_type() const override;
  int get_column_count() override { return kAuxLevelTwoColumns; }
  void update_enter_button() override;
  void update_states() override;

  // The value mode of reading column 1, 3 or 5 (kAuxBadMode otherwise).
  int32_t value_mode(int column) const;
  DiagState cell_colour(int displayable, int column) const;

 private:
  AuxChannelData channel_data() const;
  // The cab control module's line without a planter row.
  bool is_control_line(int location) const;
  bool values_allowed(int location) const;
  bool control_line_text(int column, bool values, std::string& text) const;
  bool channel_text(int location, int column, bool values, std::string& text) const;
  // The lift switch is wired to the control module and no row channel is one.
  bool lift_switch_shown() const;
  void control_line_colours(std::array<DiagState, kAuxLevelTwoColumns>& line, int module) const;

  std::array<int32_t, kAuxChannels> value_modes_{};
  std::array<std::array<DiagState, kAuxLevelTwoColumns>, kLevelTwoLocations> colours_{};
};

}  // namespace Gui
