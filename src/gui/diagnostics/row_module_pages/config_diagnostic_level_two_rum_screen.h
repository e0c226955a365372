// The row unit module level-two diagnostic screen (window 96): per row the
// module's supply voltage, the ride quality, the load sensor reading and
// the type and reading of the module's first auxiliary channel. The load
// and AUX headers lead to the Load Cell and Aux pages; the AUX value header
// steps through the value modes. Enter resets the modules after a question.
// It keeps a diagnostic model of its own, refreshed at every update.
// GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"

namespace Gui {

inline constexpr int kRumLevelTwoColumns = 5;
inline constexpr int kRumAuxValueModes = 5;

class ConfigDiagnosticLevelTwoRumScreen : public ConfigDiagnosticLevelTwoScreen {
 public:
  explicit ConfigDiagnosticLevelTwoRumScreen(int32_t window_id);

  void update(GuiData data, int first) override;
  void browse_enter() override;
  void on_popup_answer(int tag, int button) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;

  bool get_value_text(int displayable, int sub_line, int column, std::string* text, DiagState* state) override;
  bool get_column_header(int column, std::string& text) override;
  int get_bottom_value_count() override;
  int get_bottom_value_id(int index) override;
  bool process_bottom_value_press(int index, int& result) override;
  bool get_control_window(int&, int&, int&) override { return false; }
  DiagState get_location_state(int displayable) override;
  bool get_status_window(int& window, int& param1, int& param2) override;
  bool get_event_filter(int&, int&, int&, int, int, int) override { return false; }
  int get_system_type() const override;
  int get_column_count() override { return kRumLevelTwoColumns; }
  void update_enter_button() override;
  void update_states() override;

  int aux_value_mode() const { return aux_value_mode_; }
  DiagState cell_colour(int displayable, int column) const;

 protected:
  // The page's own diagnostic model, rebuilt at every update.
  ConfigDiagnosticInfo& own_model() { return own_; }

 private:
  // The location's state for a system type in the page's own model.
  DiagState own_state(int location, DiagSystemType type) const;
  // The planter row of a displayable in the page's own model (-1).
  int own_row(int displayable) const;
  bool value_text(int column, int row, std::string& text) const;
  // The type (column 3) or reading (column 4) of the location's first
  // auxiliary channel.
  bool aux_text(int location, int column, std::string& text) const;

  ConfigDiagnosticInfo own_;
  int aux_value_mode_ = 0;
  std::array<std::array<DiagState, kRumLevelTwoColumns>, kLevelTwoLocations> colours_{};
};

}  // namespace Gui
