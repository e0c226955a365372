// The blower control level-two diagnostic screen (window 90): the line of
// the seed-meter vacuum blower's location with its pressure, supply voltage
// and output status ("open", "fault", "inhibited", "normal"), each box in
// the blower's colour, grey while the power distribution module is not in
// a working state. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"

namespace Gui {

inline constexpr int kBlowerLevelTwoColumns = 3;

class ConfigDiagnosticLevelTwoBlowerControlScreen final : public ConfigDiagnosticLevelTwoScreen {
 public:
  explicit ConfigDiagnosticLevelTwoBlowerControlScreen(int32_t window_id);

  bool get_value_text(int displayable, int sub_line, int column, std::string* text, DiagState* state) override;
  bool get_column_header(int column, std::string& text) override;
  int get_bottom_value_count() override;
  int get_bottom_value_id(int index) override;
  bool get_control_window(int&, int&, int&) override { return false; }
  DiagState get_location_state(int displayable) override;
  bool get_status_window(int&, int&, int&) override { return false; }
  bool get_event_filter(int& system_id, int& component_or_event, int& component_index, int displayable, int sub_line,
                        int column) override;
  int get_system_type() const override;
  int get_column_count() override { return kBlowerLevelTwoColumns; }
  void update_enter_button() override {}
  void update_states() override;

  // The blower's colour from its detection flags.
  DiagState blower_state() const;
  // The colour update_states gave a column (NONE out of range).
  DiagState column_colour(int column) const {
    return column >= 0 && column < kBlowerLevelTwoColumns ? cell_states_[static_cast<std::size_t>(column)]
                                                          : DiagState::NONE;
  }

 private:
  // The module slot of the cab's control location (the PDM), -1 for none.
  int control_module() const;

  std::array<DiagState, kBlowerLevelTwoColumns> cell_states_{};
};

}  // namespace Gui
