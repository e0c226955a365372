// The Vellox level-two diagnostic screen (window 99), class
// ConfigDiagnosticLevelTwoRaveltScreen, named after the Vellox belt (Ravelt):
// per row location the belt's actual and commanded speed, its stability, the
// drive's supply voltage, current and duty cycle and the row's seed count,
// boxes turning yellow while the belt's alerts are active. A tap on the seed
// count header resets the seed counts, as does a drawing that shows a count of
// 999,999 or more (once per drawing); Enter opens the Vellox health checks.
// GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/diagnostics/diagnostic_pages_base/level_two_seed_counts.h"

namespace Gui {

inline constexpr int kVelloxLevelTwoColumns = 7;
inline constexpr int kVelloxHealthCheckWindow = 142;

class ConfigDiagnosticLevelTwoRaveltScreen final : public ConfigDiagnosticLevelTwoScreen {
 public:
  explicit ConfigDiagnosticLevelTwoRaveltScreen(int32_t window_id);

  void browse_enter() override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;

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
  int get_column_count() override { return kVelloxLevelTwoColumns; }
  void update_enter_button() override;
  void update_states() override;
  // The page, then at most one seed-count reset.
  void draw(cairo_t* cr) override;

  // What update_states left (NONE out of range).
  DiagState cell_colour(int displayable, int column) const;

 private:
  bool value_text(int column, int row, int module, std::string& text);
  // The row's count when its module reports counts for a Vellox row.
  bool seed_count_text_of(int row, int module, std::string& text);
  bool first_active(int& system_id, int& code, int& component_index, const int32_t* codes, int count, int module) const;

  SeedCountReset count_reset_;
  std::array<std::array<DiagState, kVelloxLevelTwoColumns>, kLevelTwoLocations> colours_{};
};

}  // namespace Gui
