// The passes of update_diagnostic_info and the questions they share, over
// one update's inputs. Internal to the diagnostic information model.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostic_model/diagnostic_inputs.h"

struct system_info_data;

namespace veltrin::config {
class PlanterConfig;
}

namespace Gui {

// What one update reads, with the per-row and per-module answers it asks
// for again and again worked out once (diag_prepare_context).
struct DiagPassContext {
  ConfigDiagnosticInfo& model;
  const DiagnosticInputs& in;
  const veltrin::config::PlanterConfig& config;
  const system_info_data& info;  // all zero without GUI data
  bool have_info;
  int planter_rows = 0;
  int tanks = 1;
  bool kalvorn_down_force = false;
  bool electric_drive = false;
  std::array<bool, kDiagModuleSlots> module_active{};  // through an active cab module
  std::array<uint8_t, kDiagRows> row_off{};            // bit 0 seeding, bit 1 the insecticide variant
  // Some row event is active at all; then per module slot: -1 not looked
  // at yet, 0 no active row event, 1 some.
  bool any_row_events = false;
  mutable std::array<int8_t, kDiagModuleSlots> module_events{};
};

// Works out the planter rows, the disabled rows and whether any row event is active.
void diag_prepare_context(DiagPassContext& ctx);

constexpr std::size_t diag_at(int index) { return static_cast<std::size_t>(index); }

// Makes the label the decimal number, keeping the string's room.
inline void diag_number_label(std::string& label, int number) {
  char text[12];
  const char* end = std::to_chars(text, text + sizeof text, number).ptr;
  label.clear();
  // Character by character: g++ 12 at -O3 warns wrongly of an overlap in a copying assign.
  for (const char* c = text; c != end; ++c) label.push_back(*c);
}

// The model's log lines are on.
bool diag_log_on();

// The forced-missing test aid: the type matches, and for the second form
// the index matches or the index option is -1.
bool diag_forced(int type);
bool diag_forced_at(int type, int index);

// 0 while detection runs, 2 when complete.
int diag_detection_phase(const DiagPassContext& ctx);
bool diag_gen2();
// The configured rows, at most 54.
int diag_planter_rows(const DiagPassContext& ctx);
// Rows 0 to 53 below the configured rows; on the test stand (system mode
// 4) row 0 only.
bool diag_is_planter_row(const DiagPassContext& ctx, int row);
// A planter row below the configured rows.
bool diag_is_configured_planter_row(const DiagPassContext& ctx, int row);
// A planter row switched off; with seeding off, a row the insecticide
// enables for non-seeding rows counts as on.
bool diag_is_row_disabled(const DiagPassContext& ctx, int row, bool seeding);
// The cab module and the slot's module are active.
bool diag_module_active(const DiagPassContext& ctx, int module);
// The cab module is active, the location's SRM cell is not NONE and its
// module is active.
bool diag_location_srm_active(const DiagPassContext& ctx, int location);
// A row event of the module (any tank or product with instance -1).
bool diag_event_active(const DiagPassContext& ctx, int32_t code, int module, int instance);
// The module's information word, 0 without words.
uint64_t diag_info_word(const DiagPassContext& ctx, int module);
// Bits 25-28 of the information word's high half: a seed sensor assigned.
bool diag_seed_sensor_assigned(const DiagPassContext& ctx, int module);
int diag_tank_count(const DiagPassContext& ctx);
bool diag_kalvorn_down_force(const DiagPassContext& ctx);
bool diag_electric_drive(const DiagPassContext& ctx);

// The passes, in the order update_diagnostic_info runs them.
void record_cab_systems(const DiagPassContext& ctx);
void record_down_force(const DiagPassContext& ctx);
void record_seed_row_modules(const DiagPassContext& ctx);
void record_row_systems(const DiagPassContext& ctx);
void record_lintrel(const DiagPassContext& ctx);
void record_connectors_and_rum(const DiagPassContext& ctx);
void force_all_systems(const DiagPassContext& ctx);
void record_seed_sensors(const DiagPassContext& ctx);
void record_disabled_rows(const DiagPassContext& ctx);
void record_load_cells(const DiagPassContext& ctx);
void record_speed_fault(const DiagPassContext& ctx);

DiagState nimbrel_config_diag_state(const DiagPassContext& ctx);
DiagState lintrel_submodules(const DiagPassContext& ctx);
DiagState lintrel_motor_state(const DiagPassContext& ctx, int module, int motor);

}  // namespace Gui
