// The model's tables, its merge operations and the order of one update.
#include "gui/diagnostic_model/config_diagnostic_info.h"

#include <charconv>
#include <cstddef>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "gui/diagnostic_model/diagnostic_lintrel_records.h"
#include "gui/diagnostic_model/diagnostic_passes.h"
#include "gui/gui_data/gui_data_impl.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/down_force_blocks.h"
#include "platform/clock.h"

namespace Gui {
namespace {

// Stands in when the inputs carry no system information, so the passes can read ctx.info without
// testing for null; a separate flag in the context tells them that it is absent. Being static, it
// stays valid for whatever holds the reference.
const system_info_data& zero_system_info() {
  static const system_info_data kZero{};
  return kZero;
}

// The order in which the cells of a location roll up into SYSTEMS.
// The load records as the load cell pass reads them (presence nibble,
// detected and problem fault bits).
constexpr uint8_t kDiagLoadPresenceBits = 0x0F;
constexpr uint8_t kDiagLoadDetected = 0x01;
constexpr uint8_t kDiagLoadProblem = 0x04;
// Each entry indexes system_location_states directly, so it must stay below
// kDiagLocationSystemTypes. Types 6, 7, 14, 15 and 16 are absent: their cells do not reach SYSTEMS
// through roll_up_systems.
constexpr int kSystemsRollUp[] = {5, 4, 11, 10, 3, 2, 9, 0, 1, 12, 13, 8};

}  // namespace

ConfigDiagnosticInfo::ConfigDiagnosticInfo() : gui_data(Gui::gui_data()) { clear_model(); }

// The passes merge into what the tables already hold, so a table left out here would carry its old
// states into the next update. Indexes reset to -1 because 0 is a valid row, module and location.
void ConfigDiagnosticInfo::clear_model() {
  system_states.fill(DiagState::NONE);
  location_states.fill(DiagState::NONE);
  for (auto& cells : system_location_states) cells.fill(DiagState::NONE);
  location_rows.fill(-1);
  location_modules.fill(-1);
  row_locations.fill(-1);
  row_connector_halves.fill(-1);
  row_seed_sensor_source.fill(kSeedSourceNone);
  pdm_location = -1;
  first_marked_location = -1;
  loc_fill = 0;
  all_srms_lost = 0;
  any_connector_seed_row = 0;
  any_belt_seed_row = 0;
  any_srm_seed_row = 0;
  any_row_disabled = 0;
  cab_module_ok = 0;
  flow_reducer_state = DiagState::NONE;
  location_update_percent.fill(kNoUpdatePercent);
  for (std::string& label : location_labels) label.clear();
}

// Out of range arguments read as NONE, which lets module_seed_state pass the -1 of a row that has
// no location.
DiagState ConfigDiagnosticInfo::cell(DiagSystemType type, int location) const {
  const int t = diag_type_index(type);
  if (t < 0 || t >= kDiagLocationSystemTypes || location < 0 || location >= kDiagLocations) return DiagState::NONE;
  return system_location_states[diag_at(t)][diag_at(location)];
}

void ConfigDiagnosticInfo::new_or_update_system_type(int type, DiagState state) {
  if (type < 0 || type >= kDiagSystemTypes) {
    if (diag_log_on())
      debug_printf(DLOG_TS "ConfigDiagnosticInfo-new_or_update_system_type BAD TYPE type=%d\n", get_current_time_us(),
                   type);
    return;
  }
  DiagState& entry = system_states[diag_at(type)];
  const DiagState merged = merge_diag_state(entry, state);
  if (merged != entry && diag_log_on())
    debug_printf(DLOG_TS "ConfigDiagnosticInfo SYSTEM[%d] STATE CHANGED %s > %s\n", get_current_time_us(), type,
                 diag_state_name(entry), diag_state_name(merged));
  entry = merged;
}

void ConfigDiagnosticInfo::new_or_update_system_at_location(int type, DiagState state, int location) {
  if (type < 0 || type >= kDiagLocationSystemTypes || location < 0 || location >= kDiagLocations) {
    if (diag_log_on())
      debug_printf(DLOG_TS
                   "ConfigDiagnosticInfo-new_or_update_system_at_location BAD TYPE OR LOCATION type=%d location=%d\n",
                   get_current_time_us(), type, location);
    return;
  }
  // One call feeds three tables: the type's entry, its cell here and the location's overall state,
  // each merged on its own. A PROBLEM reported for type 3 at location 7 therefore reaches
  // system_states[3], system_location_states[3][7] and location_states[7].
  new_or_update_system_type(type, state);
  DiagState& cell_state = system_location_states[diag_at(type)][diag_at(location)];
  const DiagState merged_cell = merge_diag_state(cell_state, state);
  if (merged_cell != cell_state && diag_log_on())
    debug_printf(DLOG_TS "ConfigDiagnosticInfo SYSTEM[%d] LOCATION[%d] STATE CHANGED %s > %s\n", get_current_time_us(),
                 type, location, diag_state_name(cell_state), diag_state_name(merged_cell));
  cell_state = merged_cell;
  DiagState& location_state = location_states[diag_at(location)];
  const DiagState merged_location = merge_diag_state(location_state, state);
  if (merged_location != location_state && diag_log_on())
    debug_printf(DLOG_TS "ConfigDiagnosticInfo LOCATION[%d] STATE CHANGED %s > %s\n", get_current_time_us(), location,
                 diag_state_name(location_state), diag_state_name(merged_location));
  location_state = merged_location;
}

void ConfigDiagnosticInfo::new_or_update_system_at_row(int type, DiagState state, int row) {
  if (type < 0 || type >= kDiagSystemTypes || row < 0 || row >= kDiagRows) {
    if (diag_log_on())
      debug_printf(DLOG_TS "ConfigDiagnosticInfo-new_or_update_system_at_row BAD TYPE OR ROW type=%d row=%d\n",
                   get_current_time_us(), type, row);
    return;
  }
  int location = row_locations[diag_at(row)];
  if (location < 0) location = allocate_row_location(row);
  // When all locations are taken the report is dropped whole; the type's own entry is not merged
  // either.
  if (location < 0) return;
  new_or_update_system_at_location(type, state, location);
}

void ConfigDiagnosticInfo::new_or_update_system_at_row_or_location(int type, DiagState state, int row, int location) {
  // A valid row wins and location is then ignored, even if it is valid too: row 4 with location 9
  // goes to row 4's own location. With neither valid, nothing is recorded or logged.
  if (row >= 0 && row < kDiagRows) {
    new_or_update_system_at_row(type, state, row);
  } else if (location >= 0 && location < kDiagLocations) {
    new_or_update_system_at_location(type, state, location);
  }
}

int ConfigDiagnosticInfo::allocate_row_location(int row) {
  // Does not look for a location the row already has: a second call would take a new one and turn
  // row_locations away from the first. Callers test row_locations before they call.
  if (loc_fill >= kDiagLocations || row < 0 || row >= kDiagRows) return -1;
  const int location = loc_fill++;
  location_rows[diag_at(location)] = row;
  // The location starts without a module; a pass that knows the module has to store it afterwards,
  // and until then mark_locations and record_supplies skip the location.
  location_modules[diag_at(location)] = -1;
  row_locations[diag_at(row)] = location;
  diag_number_label(location_labels[diag_at(location)], row + 1);
  return location;
}

DiagnosticInputs diagnostic_inputs_of(const GuiData& data, DiagInputRecords& records) {
  const GuiDisplayData& live = data->live();
  DiagConnectorMaps& maps = records.maps;
  DiagDownForceRecords& down_force = records.down_force;
  DiagRowAuxRecords& row_aux = records.row_aux;
  DiagnosticInputs inputs;
  inputs.config = &data->config().config.config();
  // Before any system information has arrived this stays null, and the connector maps, auxiliary
  // codes and Lintrel records below are then not filled in or pointed to either.
  inputs.info = data->system_info_received() != 0 ? &live.system_info : nullptr;
  inputs.row_events = &live.srm_events;
  inputs.lintrel = &live.motion;
  inputs.drives = &live.drive_section_block;
  // The system information's channel bytes of each connector half are its
  // row map (a row, or 0xFE, 0xFD, 0xFC for -2, -3, -4).
  if (inputs.info != nullptr) {
    // The signed cast does the decoding: byte 0x05 stays row 5, while 0xFF becomes -1, which the
    // connector pass takes as no entry.
    for (std::size_t half = 0; half < maps.rows.size(); ++half)
      for (std::size_t c = 0; c < maps.rows[half].size(); ++c)
        maps.rows[half][c] = static_cast<int8_t>(inputs.info->tk_firmware[half][c]);
    inputs.connector_maps = &maps;
    // A row's auxiliary sensor code as its module reports it now, against
    // the first code it reported: a vanished sensor reads 0, a swapped one
    // another code.
    for (std::size_t row = 0; row < row_aux.aux_count.size() && row < inputs.info->rows.size(); ++row) {
      row_aux.aux_count[row] = inputs.info->rows[row].current_code;
      row_aux.aux_reference[row] = inputs.info->rows[row].first_code;
    }
    inputs.row_aux = &row_aux;
    records.lintrel = lintrel_records_of(live, *inputs.config);
    inputs.lintrel_records = &records.lintrel;
  }
  // A row's load sensor flags: its presence bits, and its detection and
  // fault when present.
  for (int row = 0; row < kDiagRows && row < kDownForceBlockRows; ++row) {
    const uint8_t flags = live.down_force.rows[static_cast<std::size_t>(row)].sensor_flags;
    DiagDownForceRow& record = down_force.rows[static_cast<std::size_t>(row)];
    const bool present = (flags & kLoadSensorPresent) != 0;
    record.presence = static_cast<uint8_t>(flags & kDiagLoadPresenceBits);
    // The two flags are translated independently: a present and faulted sensor gives 0x01 + 0x04 =
    // 0x05, a faulted one without the present flag 0x04.
    record.faults = static_cast<uint8_t>((present ? kDiagLoadDetected : 0) |
                                         ((flags & kLoadSensorFaulted) != 0 ? kDiagLoadProblem : 0));
  }
  // The Nimbrel components' codes, as the Nimbrel page colours them.
  for (int id = 0; id < kDiagNimbrelComponents; ++id)
    down_force.nimbrel_components[static_cast<std::size_t>(id)] =
        static_cast<uint8_t>(nimbrel_group_status(live.down_force_control_block, id));
  inputs.down_force = &down_force;
  return inputs;
}

const ConfigDiagnosticInfo& ConfigDiagnosticInfo::update_diagnostic_info(GuiData data) {
  gui_data = data;
  if (!data) {
    clear_model();
    return *this;
  }
  DiagInputRecords records;
  return update_diagnostic_info(diagnostic_inputs_of(data, records));
}

namespace {

// Steps 13 to 15: the SRM supply, the Kalvorn supply pressure and the AUX power.
void record_supplies(const DiagPassContext& ctx) {
  ConfigDiagnosticInfo& model = ctx.model;
  const int srm = diag_type_index(DiagSystemType::SRM);
  // Only locations whose SRM cell already holds a state and whose module slot is valid are judged;
  // this loop reports faults and never introduces an SRM.
  for (int l = 0; l < model.loc_fill; ++l) {
    const int m = model.location_modules[diag_at(l)];
    if (model.system_location_states[diag_at(srm)][diag_at(l)] == DiagState::NONE || m < 0 || m >= kDiagModuleSlots)
      continue;
    if (diag_is_row_disabled(ctx, model.location_rows[diag_at(l)], true)) continue;
    bool fault = diag_event_active(ctx, 924, m, -1) || diag_event_active(ctx, 925, m, -1);
    // The supply record is optional and only adds to the events: either of its two bytes being
    // nonzero marks the fault, and without the record the two events alone decide.
    if (ctx.in.supply_faults != nullptr) {
      const auto& bytes = (*ctx.in.supply_faults)[diag_at(m)];
      fault = fault || bytes[0] != 0 || bytes[1] != 0;
    }
    if (fault) model.new_or_update_system_at_location(srm, DiagState::PROBLEM, l);
  }
  if (model.system_state(DiagSystemType::KALVORN) != DiagState::NONE) {
    for (int m = 0; m < kDiagModuleSlots; ++m) {
      if (!diag_event_active(ctx, 921, m, -1) && !diag_event_active(ctx, 922, m, -1)) continue;
      model.new_or_update_system_type(diag_type_index(DiagSystemType::KALVORN), DiagState::PROBLEM);
      // With a PDM location known the fault also shows there, on the KALVORN and AUX cells, and
      // PDM itself is raised at type level only.
      if (model.pdm_location >= 0) {
        model.new_or_update_system_at_location(diag_type_index(DiagSystemType::KALVORN), DiagState::PROBLEM,
                                               model.pdm_location);
        model.new_or_update_system_at_location(diag_type_index(DiagSystemType::AUX), DiagState::PROBLEM,
                                               model.pdm_location);
        model.new_or_update_system_type(diag_type_index(DiagSystemType::PDM), DiagState::PROBLEM);
      }
      break;
    }
  }
  if (model.system_state(DiagSystemType::PDM) == DiagState::NONE ||
      model.system_state(DiagSystemType::AUX) == DiagState::NONE)
    return;
  // From here only the type entry of AUX is decided, the first matching cause winning: PDM not
  // active, detection in phase 0, then the power record. A present record with state 2 adds no
  // fault, state 0 is MISSING and state 1, for example, PROBLEM.
  DiagState power = DiagState::NONE;
  const int pdm_module = model.pdm_location >= 0 ? model.location_modules[diag_at(model.pdm_location)] : -1;
  const bool pdm_active = pdm_module >= 0 && pdm_module < kDiagModuleSlots &&
                          ctx.info.srm[diag_at(pdm_module)].periph_state == kPeriphStateActive;
  if (!pdm_active) {
    power = DiagState::BLOCKED;
  } else if (diag_detection_phase(ctx) == 0) {
    power = DiagState::DETECTING;
  } else if (ctx.in.aux_power != nullptr) {
    const DiagAuxPowerRecord& record = *ctx.in.aux_power;
    if (record.present == 0 || record.state == 0) {
      power = DiagState::MISSING;
    } else if (record.state != 2) {
      power = DiagState::PROBLEM;
    }
  }
  DiagState& aux = model.system_states[diag_at(diag_type_index(DiagSystemType::AUX))];
  aux = merge_diag_state(aux, power);
}

// Step 17: with some row disabled, a type whose cells are all NONE or
// DISABLED is DISABLED.
void disable_types_of_disabled_rows(ConfigDiagnosticInfo& model) {
  if (model.any_row_disabled == 0) return;
  for (int t = 0; t < kDiagLocationSystemTypes; ++t) {
    if (model.system_states[diag_at(t)] == DiagState::NONE) continue;
    bool all_off = true;
    for (const DiagState cell : model.system_location_states[diag_at(t)])
      all_off = all_off && (cell == DiagState::NONE || cell == DiagState::DISABLED);
    // Assigned, not merged, so the result replaces whatever the type gathered before; the cells
    // stay as they are.
    if (all_off) model.system_states[diag_at(t)] = DiagState::DISABLED;
  }
}

// Appends to the labels, so it may run only once per update, after clear_model has emptied them
// and the rows have been given their numbers.
void append_update_percentages(ConfigDiagnosticInfo& model) {
  for (int l = 0; l < kDiagLocations; ++l) {
    const int percent = model.location_update_percent[diag_at(l)];
    if (percent < 0 || percent > 100) continue;
    // Newline, at most three digits and the percent sign take five of the eight bytes; the end
    // given to to_chars keeps one byte back for the sign. 45 becomes a newline followed by 45%.
    char text[8] = {'\n'};
    char* end = std::to_chars(text + 1, text + sizeof text - 1, percent).ptr;
    *end++ = '%';
    model.location_labels[diag_at(l)].append(text, end);
  }
}

// Works from the cells alone, so a state merged only into system_states or location_states does
// not reach SYSTEMS. Each cell goes through the usual merge, which also updates the SYSTEMS type
// entry and the location.
void roll_up_systems(ConfigDiagnosticInfo& model) {
  for (int l = 0; l < kDiagLocations; ++l) {
    for (const int t : kSystemsRollUp) {
      const DiagState cell = model.system_location_states[diag_at(t)][diag_at(l)];
      if (cell != DiagState::NONE)
        model.new_or_update_system_at_location(diag_type_index(DiagSystemType::SYSTEMS), cell, l);
    }
  }
}

char detection_glyph(int phase) {
  switch (phase) {
    case 0:
      return '~';
    case 1:
      return '%';
    case 2:
      return '1';
    default:
      return '?';
  }
}

char summary_glyph(DiagState state) {
  const auto value = static_cast<int32_t>(state);
  return value >= 1 && value <= 9 ? diag_state_glyph(state) : '?';
}

void log_summary(const DiagPassContext& ctx) {
  const ConfigDiagnosticInfo& model = ctx.model;
  std::string line = "ConfigDiagnosticInfo:";
  line += " system: ";
  line += detection_glyph(diag_detection_phase(ctx));
  for (int t = 0; t < kDiagLocationSystemTypes; ++t) {
    if (model.system_states[diag_at(t)] == DiagState::NONE) continue;
    line += ' ';
    line += translate(diag_system_type_short_name(t));
    line += ": ";
    const auto& cells = model.system_location_states[diag_at(t)];
    // The last cell in use ends the type's string: states at locations 0 and 3 only give last = 3
    // and up to four glyphs, with the gap still printed.
    int last = -1;
    for (int l = 0; l < kDiagLocations; ++l)
      if (cells[diag_at(l)] != DiagState::NONE) last = l;
    for (int l = 0; l <= last; ++l) {
      // For the types up to TESSIKFIRMER, locations that belong to no row are skipped, so their
      // glyphs count rows instead of locations.
      if (t <= diag_type_index(DiagSystemType::TESSIKFIRMER) && model.location_rows[diag_at(l)] < 0) continue;
      line += summary_glyph(cells[diag_at(l)]);
    }
  }
  for (int t = kDiagLocationSystemTypes; t < kDiagSystemTypes; ++t) {
    if (model.system_states[diag_at(t)] == DiagState::NONE) continue;
    line += ' ';
    line += translate(diag_system_type_short_name(t));
    line += ": ";
    line += summary_glyph(model.system_states[diag_at(t)]);
  }
  debug_printf(DLOG_TS "%s\n", get_current_time_us(), line.c_str());
}

// Step 7: the first marked module's location and whether every expected
// SRM is lost.
void mark_locations(const DiagPassContext& ctx) {
  ConfigDiagnosticInfo& model = ctx.model;
  // Walks the locations in order, passing over those without a module. Bit 50 of a module's word
  // marks its location and ends the search; bit 49 alone lets it go on; neither ends it with
  // nothing marked. Location 0 with bit 49 and location 1 with bit 50 give 1.
  if (ctx.in.module_words != nullptr && model.system_state(DiagSystemType::SRM) != DiagState::NONE) {
    for (int l = 0; l < model.loc_fill; ++l) {
      const int m = model.location_modules[diag_at(l)];
      if (m < 0 || m >= kDiagModuleSlots) continue;
      const uint32_t high = static_cast<uint32_t>(diag_info_word(ctx, m) >> 32);
      if ((high & (1u << 18)) != 0) {
        model.first_marked_location = l;
        break;
      }
      if ((high & (1u << 17)) == 0) break;
    }
  }
  int expected = 0;
  int lost = 0;
  for (int m = 0; m < kDiagModuleSlots; ++m) {
    if ((ctx.info.srm_features[diag_at(m)][0] & kDetectExpected) == 0) continue;
    ++expected;
    if (ctx.info.srm[diag_at(m)].periph_state == kPeriphStateLost) ++lost;
  }
  // The test for a positive count keeps a planter with no expected module from being reported as
  // all lost. With three expected, two lost give 0 and three give 1.
  model.all_srms_lost = expected > 0 && lost == expected ? 1 : 0;
}

// Steps 8 and 9: AUX at the PDM location, then a READY location for every
// planter row still without one.
void fill_pdm_aux_and_rows(const DiagPassContext& ctx) {
  ConfigDiagnosticInfo& model = ctx.model;
  if (model.pdm_location >= 0) {
    const DiagState aux = diag_module_active(ctx, model.location_modules[diag_at(model.pdm_location)])
                              ? DiagState::READY
                              : DiagState::BLOCKED;
    model.new_or_update_system_at_location(diag_type_index(DiagSystemType::AUX), aux, model.pdm_location);
  }
  // Stops at the first row that is not a planter row, so planter rows have to be numbered without
  // gaps from 0.
  for (int row = 0; row < kDiagRows && diag_is_planter_row(ctx, row); ++row) {
    if (model.row_locations[diag_at(row)] >= 0) continue;
    const int location = model.allocate_row_location(row);
    if (location < 0) break;
    model.location_states[diag_at(location)] = DiagState::READY;
  }
}

}  // namespace

const ConfigDiagnosticInfo& ConfigDiagnosticInfo::update_diagnostic_info(const DiagnosticInputs& inputs) {
  // Declared before the context and kept for the whole call, because the context may refer into
  // these defaults.
  const veltrin::config::ConfigRef defaults;
  DiagPassContext ctx{*this, inputs, inputs.config != nullptr ? *inputs.config : defaults.config(),
                      inputs.info != nullptr ? *inputs.info : zero_system_info(), inputs.info != nullptr};
  diag_prepare_context(ctx);
  if (diag_log_on())
    debug_printf(DLOG_TS "ConfigDiagnosticInfo-update_diagnostic_info entered\n", get_current_time_us());
  clear_model();
  cab_module_ok = ctx.info.incab.entry.periph_state == kPeriphStateActive ? 1 : 0;
  record_cab_systems(ctx);
  record_down_force(ctx);
  record_seed_row_modules(ctx);
  if (diag_log_on())
    debug_printf(DLOG_TS "ConfigDiagnosticInfo-SRM looping done loc_fill=%d\n", get_current_time_us(), loc_fill);
  mark_locations(ctx);
  fill_pdm_aux_and_rows(ctx);
  record_row_systems(ctx);
  record_lintrel(ctx);
  record_connectors_and_rum(ctx);
  if (opt::diag_forced_systems != 0) force_all_systems(ctx);
  // Reads cells of KROTOR, VELLOX and SRM and the cab module's type entry, so it runs after the
  // passes that record those; the supplies pass then sees the SRM cells added here.
  record_seed_sensors(ctx);
  record_supplies(ctx);
  record_disabled_rows(ctx);
  record_load_cells(ctx);
  record_speed_fault(ctx);
  // Uses any_row_disabled from record_disabled_rows and judges the finished cells, so a pass that
  // adds cells belongs before it.
  disable_types_of_disabled_rows(*this);
  append_update_percentages(*this);
  roll_up_systems(*this);
  if (diag_log_on() || opt::d_detailed_log != 0) log_summary(ctx);
  if (diag_log_on()) debug_printf(DLOG_TS "ConfigDiagnosticInfo-update_diagnostic_info exit\n", get_current_time_us());
  return *this;
}

}  // namespace Gui
