// The flow reducer level-two diagnostic screen (window 92): the line of the
// valve that switches a two-tank planter's seed flow between its tanks,
// with the active tank, the valve position in degrees, the two tank
// pressures, the module supply and the kRotor drive supply and current.
// A tap on either kRotor header opens the kRotor page (window 105).
// GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"

namespace Gui {

inline constexpr int kFlowReducerLevelTwoColumns = 7;
inline constexpr int kFlowReducerBothTanks = -1;

// The valve position of a raw reading 0..65535 (a full turn), -180..180.
int flow_reducer_degrees(uint16_t raw);
// The tank a position selects after the offset: 1 at 38..126 degrees, 0 at
// -126..-38, else both (-1).
int flow_reducer_active_tank(int degrees, int offset);

class ConfigDiagnosticLevelTwoFlowReducerScreen final : public ConfigDiagnosticLevelTwoScreen {
 public:
  explicit ConfigDiagnosticLevelTwoFlowReducerScreen(int32_t window_id);

  void update(GuiData data, int first) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;

  bool get_value_colors(int displayable, int sub_line, int column, RgbColor* fill, RgbColor* text) override;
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
  int get_column_count() override { return kFlowReducerLevelTwoColumns; }
  void update_enter_button() override {}
  void update_states() override;

  int active_tank() const { return active_tank_; }
  DiagState column_colour(int column) const {
    return column >= 0 && column < kFlowReducerLevelTwoColumns ? colours_[static_cast<std::size_t>(column)]
                                                               : DiagState::NONE;
  }

 private:
  // The module slot of the cab's control location (the PDM), -1 for none.
  int control_module() const;
  DiagState reducer_flags_state() const;
  bool two_tanks() const;
  // The filter of the first of codes active for (module, tank).
  bool first_active(int& system_id, int& code, int& component_index, const int32_t* codes, int count, int module,
                    int tank) const;
  bool value_text(int column, int row, int module, std::string& text) const;

  int active_tank_ = kFlowReducerBothTanks;
  std::array<DiagState, kFlowReducerLevelTwoColumns> colours_{};
};

}  // namespace Gui
