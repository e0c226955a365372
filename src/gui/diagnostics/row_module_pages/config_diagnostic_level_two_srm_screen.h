// The single-row-module level-two page (window 101): per location the
// module's supply volts, its CAN error rates on the planter and row buses,
// the ride quality, the speed source, the seed sensor and the seed count.
// The Speed Source header opens the drive motor screen, the Seed Sensor
// header the seed data page, the seed count header resets the counts; a
// tap on a cell opens the System Log on the event behind it. GTK thread
// only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/diagnostics/diagnostic_pages_base/level_two_seed_counts.h"

namespace Gui {

inline constexpr int kSrmPageColumns = 7;
inline constexpr int kDriveMotorWindow = 40;
inline constexpr int kSeedDataPageWindow = 98;
inline constexpr int32_t kSrmSupplyLowEvent = 924;
inline constexpr int32_t kSrmSupplyHighEvent = 925;

// "none", "gps", "radar", "gps?", "radar?", "wheel", "sim", "accel", "lnm",
// else the number.
std::string srm_speed_source_name(unsigned source);

class ConfigDiagnosticLevelTwoSrmScreen final : public ConfigDiagnosticLevelTwoScreen {
 public:
  explicit ConfigDiagnosticLevelTwoSrmScreen(int32_t window_id);

  void browse_enter() override;
  void on_popup_answer(int tag, int button) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;

  bool get_value_text(int displayable, int sub_line, int column, std::string* text, DiagState* state) override;
  bool get_column_header(int column, std::string& text) override;
  int get_bottom_value_count() override { return 0; }
  int get_bottom_value_id(int) override { return -1; }
  bool get_control_window(int&, int&, int&) override { return false; }
  DiagState get_location_state(int displayable) override { return _location_state(displayable); }
  bool get_status_window(int& window, int& param1, int& param2) override;
  bool get_event_filter(int& system_id, int& component_or_event, int& component_index, int displayable, int sub_line,
                        int column) override;
  int get_system_type() const override;
  int get_column_count() override { return kSrmPageColumns; }
  void update_enter_button() override;
  void update_states() override;
  // The page, then at most one seed-count reset.
  void draw(cairo_t* cr) override;

 private:
  // The module of a listed location that shows values (-1: none).
  int value_module(int displayable) const;
  bool test_stand() const;
  int seed_kind(int row) const;
  bool valid_row(int row) const;
  bool counts_seeds(int module) const;
  std::string seed_count(int row) const;

  mutable SeedCountReset count_reset_;
  std::array<std::array<DiagState, kSrmPageColumns>, kLevelTwoLocations> cell_states_{};
};

}  // namespace Gui
