// The load sensor level-two page (window 95): per planter row the load
// reading, whether its single row module or its row unit module reads the
// sensor, the sensor's status and its reference value. Enter ("Zero\nAll")
// asks, then zeroes every load sensor; a press on a row's Status ignores
// the row's sensor after asking, or stops ignoring an ignored one at once;
// both settings go through a configuration change set. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/diagnostics/row_module_pages/load_cell_rows.h"

namespace Gui {

inline constexpr int kLoadCellPageColumns = 4;
inline constexpr int kLoadCellStatusColumn = 2;
inline constexpr int kDownForceCalibrationWindow = 7;
inline constexpr int kLoadCellZeroPopupTag = 0;
inline constexpr int kLoadCellIgnorePopupTag = 1;

class ConfigDiagnosticLevelTwoLoadCellScreen final : public ConfigDiagnosticLevelTwoScreen {
 public:
  explicit ConfigDiagnosticLevelTwoLoadCellScreen(int32_t window_id);

  void browse_enter() override;
  void on_popup_answer(int tag, int button) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;

  bool get_value_text(int displayable, int sub_line, int column, std::string* text, DiagState* state) override;
  bool get_column_header(int column, std::string& text) override;
  int get_bottom_value_count() override;
  int get_bottom_value_id(int index) override;
  bool get_control_window(int&, int&, int&) override { return false; }
  DiagState get_location_state(int displayable) override { return _location_state(displayable); }
  bool get_status_window(int& window, int& param1, int& param2) override;
  bool get_event_filter(int& system_id, int& component_or_event, int& component_index, int displayable, int sub_line,
                        int column) override;
  int get_system_type() const override;
  int get_column_count() override { return kLoadCellPageColumns; }
  void update_enter_button() override;
  void update_states() override;

  int pending_row() const { return pending_row_; }

 private:
  bool kalvorn() const;
  LoadCellRows rows() const { return {live(), diag(), kalvorn()}; }
  // A press on the Status cell of a listed row: un-ignore or ask.
  bool press_status(int x, int y);
  void stop_ignoring(int row);

  int pending_row_ = -1;
  std::array<std::array<DiagState, kLoadCellPageColumns>, kLevelTwoLocations> cell_states_{};
};

}  // namespace Gui
