// The seed data level-two page (window 98): per location the module the
// row's seed data comes from, the seed sensor, actual and commanded
// population (in a tank's colours while only that tank plants the row),
// singulation, SRI and the seed count; the seed count header
// resets the counts, and a count that reaches 999,999 resets them on every
// drawing. A tap on a cell opens the System Log on the row module's event.
// GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/diagnostics/diagnostic_pages_base/level_two_seed_counts.h"

namespace Gui {

inline constexpr int kSeedDataPageColumns = 7;
inline constexpr int kSeedDataStatusWindow = 5;  // row details

// "TK %d%c" of a connector port 0..3 (connector port / 2 + 1, A even, B
// odd), else "Tessik Conn".
std::string seed_source_connector_text(int port);

class ConfigDiagnosticLevelTwoSeedDataScreen final : public ConfigDiagnosticLevelTwoScreen {
 public:
  explicit ConfigDiagnosticLevelTwoSeedDataScreen(int32_t window_id);

  void browse_enter() override;
  void on_popup_answer(int tag, int button) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;

  bool get_value_text(int displayable, int sub_line, int column, std::string* text, DiagState* state) override;
  // On a kSort or wPrism planter the actual population of a row that only
  // one tank is commanded to plant takes that tank's colours.
  bool get_value_colors(int displayable, int sub_line, int column, RgbColor* fill, RgbColor* text) override;
  bool get_column_header(int column, std::string& text) override;
  int get_bottom_value_count() override;
  int get_bottom_value_id(int index) override;
  bool get_control_window(int&, int&, int&) override { return false; }
  DiagState get_location_state(int displayable) override;
  bool get_status_window(int& window, int& param1, int& param2) override;
  bool get_event_filter(int& system_id, int& component_or_event, int& component_index, int displayable, int sub_line,
                        int column) override;
  int get_system_type() const override;
  int get_column_count() override { return kSeedDataPageColumns; }
  void update_enter_button() override;
  void update_states() override;
  // The page, then at most one seed-count reset.
  void draw(cairo_t* cr) override;

 private:
  int seed_kind(int row) const;
  // The row's sensing module reports (by its seed-module kind).
  bool communicating(int displayable, int row) const;
  bool connector_detected(int row) const;
  bool row_active(int row) const;
  std::string value(int row, int column) const;

  mutable SeedCountReset count_reset_;
  std::array<std::array<DiagState, kSeedDataPageColumns>, kLevelTwoLocations> cell_states_{};
};

}  // namespace Gui
