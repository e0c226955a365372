// The diagnostic information model behind the Diagnose tab: from the GUI
// data and the planter configuration, every update_diagnostic_info
// rebuilds one state per system type, per location (a column of the
// level-one diagram, a line of a level-two table) and per system type at
// each location, with the locations' labels and update percentages. No
// history: every update starts from an empty model. GTK thread; no GTK.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/diagnostic_model/diagnostic_inputs.h"
#include "gui/gui_data/gui_data.h"
#include "gui/shared/diagnostic_state/diag_state.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"

namespace Gui {

inline constexpr int kNoUpdatePercent = 101;

// The seed-data source of a row: the system type that delivers it.
inline constexpr int kSeedSourceNone = -1;

class ConfigDiagnosticInfo {
 public:
  // Takes the process-wide GUI data handle (empty outside the GUI's life).
  ConfigDiagnosticInfo();

  void clear_model();

  // Rebuilds everything from the GUI data (nothing but a cleared model
  // without one), or from inputs gathered by the caller.
  const ConfigDiagnosticInfo& update_diagnostic_info(GuiData data);
  const ConfigDiagnosticInfo& update_diagnostic_info(const DiagnosticInputs& inputs);

  // Merge a state into a type (0..28), a type's cell at a location (types
  // 0..16, locations 0..54) or at a planter row's location (allocated when
  // the row has none). Other arguments change nothing.
  void new_or_update_system_type(int type, DiagState state);
  void new_or_update_system_at_location(int type, DiagState state, int location);
  void new_or_update_system_at_row(int type, DiagState state, int row);
  void new_or_update_system_at_row_or_location(int type, DiagState state, int row, int location);
  // Takes the next location for row: label "%d" with row + 1. Returns the
  // location, or -1 when all are in use.
  int allocate_row_location(int row);

  DiagState system_state(DiagSystemType type) const { return system_states[diag_type_index(type)]; }
  DiagState cell(DiagSystemType type, int location) const;

  // The tables, read directly by the screens.
  GuiData gui_data;
  std::array<DiagState, kDiagSystemTypes> system_states{};
  std::array<int, kDiagLocations> location_rows{};
  std::array<int, kDiagLocations> location_modules{};
  std::array<int, kDiagRows> row_locations{};
  std::array<int, kDiagRows> row_connector_halves{};
  int loc_fill = 0;
  int pdm_location = -1;
  DiagState flow_reducer_state = DiagState::NONE;
  std::array<DiagState, kDiagLocations> location_states{};
  std::array<int, kDiagLocations> location_update_percent{};
  int first_marked_location = -1;
  int all_srms_lost = 0;
  std::array<std::string, kDiagLocations> location_labels;
  int any_connector_seed_row = 0;
  int any_belt_seed_row = 0;
  int any_srm_seed_row = 0;
  std::array<int, kDiagRows> row_seed_sensor_source{};
  std::array<std::array<DiagState, kDiagLocations>, kDiagLocationSystemTypes> system_location_states{};
  int cab_module_ok = 0;
  // Set by the disabled-rows pass when some planter row is disabled.
  int any_row_disabled = 0;
};

// 0..100, or -1 when nothing of the type is updating.
int get_system_update_percent(const ConfigDiagnosticInfo& model, int type, const system_info_data* info);

// The records the inputs of update_diagnostic_info(data) point to.
struct DiagInputRecords {
  DiagConnectorMaps maps;
  DiagDownForceRecords down_force;
  DiagRowAuxRecords row_aux;
  DiagLintrelRecords lintrel;
};

// The inputs update_diagnostic_info(data) reads from the GUI data (not
// null); records receives the connector row maps, the load sensor records,
// the rows' auxiliary codes and the Lintrel modules' records they point to.
DiagnosticInputs diagnostic_inputs_of(const GuiData& data, DiagInputRecords& records);

// The box label of a type with its update percentage, from the model.
void get_system_label(GString* text, int type, const ConfigDiagnosticInfo& model, bool line_break);

}  // namespace Gui
