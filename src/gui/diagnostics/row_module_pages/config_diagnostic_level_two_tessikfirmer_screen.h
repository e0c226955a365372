// The TessikFirmer level-two page (window 100): per row the firmer's
// supply, its four optical channels in percent or in volts (a press on one
// of their headers switches), the soil temperature and one soil figure of
// seven (a press on its header steps to the next). The two choices persist
// between visits. GTK thread only.
#pragma once

#include <cstdint>
#include <string>

#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_row_module_screen.h"

namespace Gui {

inline constexpr int kFirmerChannelPercent = 0;
inline constexpr int kFirmerChannelVolts = 1;
inline constexpr int kFirmerSoilViews = 7;

class ConfigDiagnosticLevelTwoTessikFirmerScreen : public ConfigDiagnosticLevelTwoRowModuleScreen {
 public:
  using ConfigDiagnosticLevelTwoRowModuleScreen::ConfigDiagnosticLevelTwoRowModuleScreen;

  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;

  bool get_value_text(int displayable, int sub_line, int column, std::string* text, DiagState* state) override;
  bool get_column_header(int column, std::string& text) override;
  int get_system_type() const override;
  int get_column_count() override { return kRowModuleColumns; }

  int firmer_channel_view() const { return firmer_channel_view_; }
  int firmer_soil_view() const { return firmer_soil_view_; }

 private:
  int firmer_channel_view_ = kFirmerChannelPercent;
  int firmer_soil_view_ = 0;
};

}  // namespace Gui
