// What the level-two pages of the row modules that sit on each planter row
// (TessikFirmer, wPrism) share: the six machine bottom boxes, the row
// details window behind their own title button, "Reset\nModules" on Enter
// with its confirmation, no log filters, and the cell colours: green, all
// black on a configured row that is switched off. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"

namespace Gui {

inline constexpr int kRowModuleDetailsWindow = 5;
inline constexpr int kRowModuleColumns = 7;

class ConfigDiagnosticLevelTwoRowModuleScreen : public ConfigDiagnosticLevelTwoScreen {
 public:
  using ConfigDiagnosticLevelTwoScreen::ConfigDiagnosticLevelTwoScreen;

  void browse_enter() override;
  void on_popup_answer(int tag, int button) override;

  int get_bottom_value_count() override;
  int get_bottom_value_id(int index) override;
  bool get_control_window(int&, int&, int&) override { return false; }
  DiagState get_location_state(int displayable) override;
  bool get_status_window(int& window, int& param1, int& param2) override;
  bool get_event_filter(int&, int&, int&, int, int, int) override { return false; }
  void update_enter_button() override;
  void update_states() override;

  // The colour update_states gave a cell (NONE out of range).
  DiagState cell_colour(int displayable, int column) const;

 protected:
  // The line's planter row when it shows values: the location's state is
  // neither NONE nor MISSING, BLOCKED or UPDATING and the row is valid;
  // else -1.
  int value_row(int displayable, int sub_line, int column);

 private:
  // A configured row that row_active switches off (or does not list).
  bool row_switched_off(int row) const;

  std::array<std::array<DiagState, kRowModuleColumns>, kLevelTwoLocations> cell_colours_{};
};

}  // namespace Gui
