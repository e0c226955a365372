// The level-two diagnostic screen of one liquid product whose rows are
// watched by Meridox flow sensors (windows 93 and 94): one line per planter
// row with the row's sensor type, its measured rate and its measured flow
// (or, after a tap on that column's header, its sensor pulses), each in
// the colour of the row's state. Locations that are not planter rows are
// left out and the corner above the row labels stays blank. No extra table,
// no Enter action.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"

struct KDoseStatusRecord;
struct system_info_data;

namespace Gui {

inline constexpr int kMeridoxColumns = 3;
inline constexpr int kMeridoxControlWindow = 195;

class ConfigDiagnosticLevelTwoMeridoxScreen : public ConfigDiagnosticLevelTwoScreen {
 public:
  ConfigDiagnosticLevelTwoMeridoxScreen(int32_t window_id, int product_index);

  void update(GuiData data, int first) override;
  // A tap on the third column's header switches it between flow and pulses.
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;

  bool rows_only() override { return true; }
  // The corner above the row labels stays blank (a space: an empty title
  // would ask for the base's "Row").
  std::string get_location_column_title() override { return " "; }
  bool get_value_text(int displayable, int sub_line, int column, std::string* text, DiagState* state) override;
  bool get_column_header(int column, std::string& text) override;
  int get_bottom_value_count() override;
  int get_bottom_value_id(int index) override;
  bool get_control_window(int& window, int& param1, int& param2) override;
  DiagState get_location_state(int displayable) override { return _location_state(displayable); }
  bool get_status_window(int&, int&, int&) override { return false; }
  bool get_event_filter(int&, int&, int&, int, int, int) override { return false; }
  int get_column_count() override { return kMeridoxColumns; }
  void update_enter_button() override;
  void update_states() override;

  // The product's sensor: 0 or 1 by its row monitor module, -1 when none is
  // set.
  int product_sensor() const;
  // The kind (6 low flow, 9 high flow, others none) and the pulses per
  // 200 ms of the sensor at a location's row; 0 when the product's status
  // does not read that sensor.
  int meridox_sensor_kind(int location, int sensor) const;
  int meridox_sensor_pulses(int location, int sensor) const;

  int flow_view() const { return flow_view_; }
  int product_index() const { return product_index_; }

 private:
  bool product_valid() const;
  int product_count() const;
  bool module_active(int module) const;
  bool row_switched_off(int row) const;
  void append_value(int location, int row, int column, std::string& text) const;

  std::array<std::array<DiagState, kMeridoxColumns>, kLevelTwoLocations> cell_states_{};
  int flow_view_ = 0;
  int product_index_ = 0;
  const KDoseStatusRecord* kdose_status_ = nullptr;
  const system_info_data* meridox_system_info_ = nullptr;
};

}  // namespace Gui
