// The systems overview level-two page (window 102): one line per location
// and one column per present system, showing each system's main reading,
// its supply voltage or its current draw (the view the fifth bottom box
// cycles), and four bottom boxes that sum up the electrical load. A press
// on a column header opens that system's page; Enter the health checks.
// GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/diagnostics/drive_pages/systems_level_two_readings.h"
#include "gui/diagnostics/row_module_pages/aux_channel_sources.h"
#include "gui/diagnostics/row_module_pages/load_cell_rows.h"
#include "platform/clock_source.h"

namespace Gui {

inline constexpr int kSystemsReadingsView = 0;
inline constexpr int kSystemsVoltagesView = 1;
inline constexpr int kSystemsCurrentsView = 2;
inline constexpr int kSystemsViews = 3;
inline constexpr int kSystemsHealthChecksWindow = 150;

class ConfigDiagnosticLevelTwoSystemsScreen : public ConfigDiagnosticLevelTwoScreen {
 public:
  explicit ConfigDiagnosticLevelTwoSystemsScreen(int32_t window_id, ClockSource& clock = system_clock_source());

  void browse_enter() override;
  void on_popup_answer(int tag, int button) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;

  bool get_value_text(int displayable, int sub_line, int column, std::string* text, DiagState* state) override;
  bool get_column_header(int column, std::string& text) override;
  bool get_combined_value_text(int first, int last, int column, std::string& text) override;
  bool get_bottom_value_text(int identifier, std::string& text, DiagState& state) override;
  int get_bottom_value_count() override;
  int get_bottom_value_id(int index) override;
  bool process_bottom_value_press(int index, int& result) override;
  bool get_control_window(int&, int&, int&) override { return false; }
  DiagState get_location_state(int displayable) override;
  bool get_status_window(int&, int&, int&) override { return false; }
  bool get_event_filter(int& system_id, int& component_or_event, int& component_index, int displayable, int sub_line,
                        int column) override;
  int get_system_type() const override;
  int get_column_count() override { return column_count_; }
  void update_enter_button() override;
  void update_states() override;
  // Narrow columns: a system's long label shrinks further to fit.
  int value_min_font_size() const override;

  int systems_view() const { return systems_view_; }
  // The system type of column (-1 beyond the columns).
  int column_type(int column) const;
  const ElectricalSummary& summary() const { return summary_; }
  // The window a header press on a system type opens (-1 none).
  static int level_two_window_of(int type);

 private:
  bool systems_health_checks_allowed() const;
  bool kalvorn() const;
  LoadCellRows load_rows() const { return {live(), diag(), kalvorn()}; }
  AuxChannelData aux_data() const;
  // Motors per kRotor module: 2 on a kSort or wPrism planter.
  int motors() const;
  int pdm_module() const;
  SystemsComponent component(int displayable, int type, int sub_line) const;
  DiagState cell_type_state(int displayable, int type) const;
  // The reading of view 1 or 2; for kRotor the mean over the motors that
  // have one.
  SystemsReading view_reading(int displayable, int type, int sub_line) const;
  bool reading_text(int displayable, int type, int sub_line, std::string& text) const;
  // The readings view's figures; false: none (the cell shows its label).
  bool aux_reading(int displayable, std::string& text) const;
  // The row's command pressure as a force; without a row the PDM's lift
  // pressure as a lift force, once the control module reported it.
  bool kalvorn_force(int displayable, std::string& text) const;
  // The applied rate of product 0 or 1 on the line's module, the PDM's its
  // pump's.
  bool liquid_rate(int displayable, int product, std::string& text) const;
  std::string cell_label(int displayable, int type) const;
  std::string long_label(int type) const;
  std::string component_name(int type, int index) const;
  void update_electrical_summary();
  bool mark_text(const SystemsVoltageMark& mark, const char* format, std::string& text) const;

  ClockSource& clock_;
  int systems_view_ = kSystemsReadingsView;
  int column_count_ = 0;
  std::array<int, kLevelTwoMaxColumns> column_types_{};
  std::array<std::array<DiagState, kLevelTwoMaxColumns>, kLevelTwoLocations> cell_states_{};
  ElectricalSummary summary_;
};

}  // namespace Gui
