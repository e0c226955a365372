// The wPrism level-two page (window 107): per row the tank the meter draws
// from and the one it is commanded to, each in its tank's colours, the
// module's supply, its control state, the level sensor and the seed pools
// of the two tanks (the last two only in the detailed form). GTK thread
// only.
#pragma once

#include <cstdint>
#include <string>

#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_row_module_screen.h"

namespace Gui {

class ConfigDiagnosticLevelTwoWprismScreen : public ConfigDiagnosticLevelTwoRowModuleScreen {
 public:
  using ConfigDiagnosticLevelTwoRowModuleScreen::ConfigDiagnosticLevelTwoRowModuleScreen;

  bool get_value_colors(int displayable, int sub_line, int column, RgbColor* fill, RgbColor* text) override;
  bool get_value_text(int displayable, int sub_line, int column, std::string* text, DiagState* state) override;
  bool get_column_header(int column, std::string& text) override;
  int get_system_type() const override;
  // 7 while the detailed wPrism diagnostics are on, else 5.
  int get_column_count() override;

 private:
  // The tank whose colours the cell takes: 0, 1, or -1 for none.
  int cell_tank(int displayable, int column) const;
};

}  // namespace Gui
