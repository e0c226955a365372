// The systems overview page: its columns, views, cell texts, electrical
// summary boxes and presses.
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_systems_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "PlanterConfig.pb.h"
#include "config/down_force/down_force_conversion.h"
#include "config/drives/two_tank_drive.h"
#include "config_manager/change_classes.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/window/window_manager.h"
#include "i18n/text_spec.h"
#include "packets/down_force_blocks.h"
#include "packets/kdose_status_record.h"
#include "syslog/component_index.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

// The candidate column types, in column order.
constexpr DiagSystemType kSystemsCandidates[] = {DiagSystemType::TESSIK_CONNECTOR,
                                                 DiagSystemType::RUM,
                                                 DiagSystemType::SRM,
                                                 DiagSystemType::KALVORN,
                                                 DiagSystemType::LOAD_CELL,
                                                 DiagSystemType::SEED_DATA,
                                                 DiagSystemType::KROTOR,
                                                 DiagSystemType::KROTOR_INSECTICIDE,
                                                 DiagSystemType::VELLOX,
                                                 DiagSystemType::PRODUCT_1,
                                                 DiagSystemType::PRODUCT_2,
                                                 DiagSystemType::AUX};

// Box identifiers in display order; they match the named box constants below. The
// estimated-current box has to stay ahead of the low, average and high boxes, because its text
// refreshes the summary that they read.
constexpr int kSystemsBottomIds[] = {8, 9, 10, 11, 12};
constexpr int kSystemsBottomCount = static_cast<int>(std::size(kSystemsBottomIds));
constexpr int kSystemsEstimatedBox = 8;
constexpr int kSystemsLowBox = 9;
constexpr int kSystemsValueMinFontSize = 8;
constexpr int kSystemsAverageBox = 10;
constexpr int kSystemsHighBox = 11;
constexpr int kSystemsViewBox = 12;
constexpr int kSystemsEnterActive = 1;
constexpr int kSystemsEnterInactive = 4;
constexpr int kSystemsLastModule = 54;
// Index into srm_row of the entry that holds the PDM's module number. It lies just past the last
// module index, 54; the entries read by component_name hold a row instead.
constexpr int kSystemsPdmSlotByte = 55;
constexpr int kSystemsMotorsPerModule = 2;
constexpr int kSystemsConnectorPorts = 4;
constexpr float kSystemsPercent = 100.0f;
constexpr float kSystemsKilogramsPerPound = 0.4536f;
// Gallons per acre to litres per hectare: 3.785412 / 0.40468565.
constexpr double kSystemsLitresPerHectare = 9.353956948972694;
constexpr int kSystemsRowsPerSrmName = 54;
// The system event log's SRM system and its module event.
constexpr int kSystemsSrmLogSystem = 9;
constexpr int kSystemsSrmLogEvent = 1;

std::string systems_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }
// A plain cast for array indexing. It neither checks nor clamps, so a negative value has to be
// excluded before the call.
std::size_t sat(int i) { return static_cast<std::size_t>(i); }
bool systems_row_ok(int row) { return row >= 0 && row < kLevelTwoRows; }
// Compares enumerator values, so it depends on the declaration order of DiagState: whatever stands
// between UNEXPECTED and DISABLED counts as in use. Moving or inserting an enumerator there
// changes which cells show readings.
bool systems_in_use(DiagState state) {
  const int v = static_cast<int>(state);
  return v >= static_cast<int>(DiagState::UNEXPECTED) && v <= static_cast<int>(DiagState::DISABLED);
}
bool is_type(int type, DiagSystemType t) { return type == diag_type_index(t); }

// The second header line of a type in a view; null: none.
const char* systems_header_line(int type, int view) {
  using T = DiagSystemType;
  // Readings and voltages are tested by name and any other view falls through to the current
  // headers. A type left to the default branch keeps a one-line header in that view.
  const auto t = static_cast<T>(type);
  if (view == kSystemsReadingsView) {
    switch (t) {
      case T::KROTOR_INSECTICIDE:
      case T::KROTOR:
        return "\nStability";
      case T::SEED_DATA:
        return "\nPop Actual";
      case T::LOAD_CELL:
      case T::AUX:
        return "\nReading";
      case T::RUM:
      case T::SRM:
        return "\nGood Ride";
      case T::KALVORN:
        return "\nCmd Force";
      default:
        return nullptr;
    }
  }
  if (view == kSystemsVoltagesView) {
    switch (t) {
      case T::KROTOR_INSECTICIDE:
      case T::VELLOX:
      case T::TESSIK_CONNECTOR:
      case T::AUX:
      case T::KROTOR:
      case T::SRM:
      case T::PRODUCT_1:
      case T::PRODUCT_2:
        return "\nVoltage";
      case T::RUM:
        return "\nSensr Volt";
      case T::KALVORN:
        return "\nSolnd Volt";
      default:
        return nullptr;
    }
  }
  switch (t) {
    case T::KROTOR_INSECTICIDE:
    case T::VELLOX:
    case T::RUM:
    case T::TESSIK_CONNECTOR:
    case T::KROTOR:
    case T::KALVORN:
    case T::SRM:
    case T::PRODUCT_1:
    case T::PRODUCT_2:
      return "\nCurrent";
    default:
      return nullptr;
  }
}

// Types whose combined lines show a range of voltages or currents.
bool systems_ranged(int type) { return type == 0 || type == 1 || type == 4 || type == 5 || (type >= 9 && type <= 13); }

}  // namespace

// Starts with no columns: each type is -1 and column_count_ bounds the lookups until update_states
// builds the list.
ConfigDiagnosticLevelTwoSystemsScreen::ConfigDiagnosticLevelTwoSystemsScreen(int32_t window_id, ClockSource& clock)
    : ConfigDiagnosticLevelTwoScreen(window_id), clock_(clock) {
  column_types_.fill(-1);
  for (auto& line : cell_states_) line.fill(DiagState::READY);
}

int ConfigDiagnosticLevelTwoSystemsScreen::get_system_type() const { return diag_type_index(DiagSystemType::SYSTEMS); }

// The one lookup from screen column to system type. It gives -1 for a negative column and for one
// past those in use, and callers treat a negative type as no column.
int ConfigDiagnosticLevelTwoSystemsScreen::column_type(int column) const {
  return column >= 0 && column < column_count_ ? column_types_[sat(column)] : -1;
}

// The table is indexed by the diagnostic type, so its order must follow the numbering of
// diag_type_index. Type 10, for example, gives window 91; types 6 and 7 have no level-two page and
// give -1, as does a type outside the table.
int ConfigDiagnosticLevelTwoSystemsScreen::level_two_window_of(int type) {
  constexpr int kWindows[] = {106, 99, 98, 95, 96, 97, -1, -1, 89, 105, 91, 101, 103, 104};
  return type >= 0 && type < static_cast<int>(std::size(kWindows)) ? kWindows[type] : -1;
}

// Needs an update to judge by: before the first one the checks are refused. After that either a
// Kalvorn system or electric drives are enough.
bool ConfigDiagnosticLevelTwoSystemsScreen::systems_health_checks_allowed() const {
  const GuiData data = update_data();
  return data && (kalvorn() || ThreadComm::has_electric_drives(data->config().config.config()));
}

bool ConfigDiagnosticLevelTwoSystemsScreen::kalvorn() const {
  const GuiData data = update_data();
  return data && data->config().config.config().down_force().down_force_system() ==
                     veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
}

AuxChannelData ConfigDiagnosticLevelTwoSystemsScreen::aux_data() const {
  AuxChannelData data;
  data.diag = diag();
  data.live = live();
  const GuiData gui = update_data();
  if (gui) data.config = &gui->config().config.config();
  data.metric = units() == 1;
  return data;
}

int ConfigDiagnosticLevelTwoSystemsScreen::motors() const {
  const GuiData data = update_data();
  return data && veltrin::config::is_kprism_or_wprism_drive(data->config().config.config()) ? kSystemsMotorsPerModule
                                                                                            : 1;
}

// The PDM's module number as reported in the system information, or -1 without live data. Callers
// that compare a module with it test for a negative module first, or -1 would match -1.
int ConfigDiagnosticLevelTwoSystemsScreen::pdm_module() const {
  return live() != nullptr ? live()->system_info.srm_row[sat(kSystemsPdmSlotByte)] : -1;
}

// Gives NONE for a missing diagnosis, a displayable without a location and a type outside the
// table, so callers can pass column_type's -1 straight in. The table is indexed by type first,
// then by location.
DiagState ConfigDiagnosticLevelTwoSystemsScreen::cell_type_state(int displayable, int type) const {
  const int location = _location_of(displayable);
  if (diag() == nullptr || location < 0 || type < 0 || type >= kDiagLocationSystemTypes) return DiagState::NONE;
  return diag()->system_location_states[sat(type)][sat(location)];
}

// Rebuilds the columns from the diagnosis: a candidate type becomes a column when at least one
// listed location has a state for it. Types, cell states and header states share the column index
// and must be filled together. If only the second and fifth candidates are in use, they become
// columns 0 and 1.
void ConfigDiagnosticLevelTwoSystemsScreen::update_states() {
  column_count_ = 0;
  column_types_.fill(-1);
  for (auto& line : cell_states_) line.fill(DiagState::READY);
  auto& headers = column_states();
  headers.fill(DiagState::READY);
  const int count = std::clamp(displayable_count(), 0, kLevelTwoLocations);
  for (DiagSystemType candidate : kSystemsCandidates) {
    // When the columns run out, the remaining candidates are dropped, so the order of
    // kSystemsCandidates is also their priority.
    if (column_count_ >= kLevelTwoMaxColumns) break;
    const int type = diag_type_index(candidate);
    const int column = column_count_;
    DiagState worst = DiagState::READY;
    bool used = false;
    for (int d = 0; d < count; ++d) {
      const DiagState state = cell_type_state(d, type);
      // The cell keeps READY here although the location lacks this system. get_value_text asks
      // cell_type_state again and leaves such a cell out, so READY does not show as a state.
      if (state == DiagState::NONE) continue;
      used = true;
      cell_states_[sat(d)][sat(column)] = state;
      worst = merge_diag_state(worst, state);
    }
    // Nothing was written to the cells of an unused candidate, so the next one can take the same
    // column without clearing it.
    if (!used) continue;
    column_types_[sat(column)] = type;
    headers[sat(column)] = worst;
    ++column_count_;
  }
}

DiagState ConfigDiagnosticLevelTwoSystemsScreen::get_location_state(int displayable) {
  return cell_type_state(displayable, get_system_type());
}

int ConfigDiagnosticLevelTwoSystemsScreen::value_min_font_size() const { return kSystemsValueMinFontSize; }

// The label is built in a GString owned here: the text is copied out before g_string_free releases
// both the structure and its characters. Without a diagnosis the label is empty.
std::string ConfigDiagnosticLevelTwoSystemsScreen::long_label(int type) const {
  if (diag() == nullptr) return {};
  GString* text = g_string_new(nullptr);
  get_system_label(text, type, *diag(), false);
  std::string label(text->str, text->len);
  g_string_free(text, TRUE);
  return label;
}

// The first line is the system's label and the second depends on the view. Liquid products get
// their unit line in the readings view only; in the other views they take the common voltage or
// current line. A column without a type shows a question mark.
bool ConfigDiagnosticLevelTwoSystemsScreen::get_column_header(int column, std::string& text) {
  const int type = column_type(column);
  if (type < 0) {
    text = "?";
    return true;
  }
  text = long_label(type);
  const bool metric_liquid = systems_view_ == kSystemsReadingsView && units() == 1 &&
                             (is_type(type, DiagSystemType::PRODUCT_1) || is_type(type, DiagSystemType::PRODUCT_2));
  const bool liquid = is_type(type, DiagSystemType::PRODUCT_1) || is_type(type, DiagSystemType::PRODUCT_2);
  if (systems_view_ == kSystemsReadingsView && liquid) {
    text += systems_tr(metric_liquid ? "\nact l/ha" : "\nact gal/ac");
  } else if (const char* line = systems_header_line(type, systems_view_)) {
    text += systems_tr(line);
  }
  return true;
}

// Collects what the voltage and current readers need to find a component. The connector half is
// looked up for a valid row only, and a port outside 0..3 is stored as -1.
SystemsComponent ConfigDiagnosticLevelTwoSystemsScreen::component(int displayable, int type, int sub_line) const {
  SystemsComponent c;
  c.type = type;
  c.row = _row_of(displayable);
  c.module = _module_of(displayable);
  c.sub_line = sub_line;
  c.pdm_module = pdm_module();
  if (diag() != nullptr && systems_row_ok(c.row)) {
    const int port = diag()->row_connector_halves[sat(c.row)];
    c.connector = port >= 0 && port < kSystemsConnectorPorts ? port : -1;
  }
  return c;
}

// Reads one component's voltage or current; a location whose system is not in use yields a reading
// with found unset. For kRotor drives the sub-line is ignored and the motors that report are
// averaged: 12.0 and 13.0 give 12.5, while 12.0 with a silent second motor stays 12.0.
SystemsReading ConfigDiagnosticLevelTwoSystemsScreen::view_reading(int displayable, int type, int sub_line) const {
  if (live() == nullptr || !systems_in_use(cell_type_state(displayable, type))) return {};
  const bool voltage = systems_view_ == kSystemsVoltagesView;
  auto read = [&](int k) {
    const SystemsComponent c = component(displayable, type, k);
    return voltage ? systems_component_voltage(*live(), c) : systems_component_current(*live(), c);
  };
  if (!is_type(type, DiagSystemType::KROTOR)) return read(sub_line);
  SystemsReading mean;
  int found = 0;
  for (int k = 0; k < motors(); ++k) {
    const SystemsReading r = read(k);
    if (!r.found) continue;
    mean.value += r.value;
    // The last motor found sets the number of decimals for the mean.
    mean.decimals = r.decimals;
    ++found;
  }
  // No motor reported; leaving here also avoids dividing by zero.
  if (found == 0) return {};
  mean.found = true;
  mean.value /= static_cast<float>(found);
  return mean;
}

// Text for a cell that has no reading to show. An aux channel is named by its type and a connector
// by its port; when neither applies, or the channel type has no name, the system's label is used.
std::string ConfigDiagnosticLevelTwoSystemsScreen::cell_label(int displayable, int type) const {
  const int row = _row_of(displayable);
  if (is_type(type, DiagSystemType::AUX) && systems_row_ok(row)) {
    AuxChannel channel;
    aux_channel(aux_data(), _location_of(displayable), 0, &channel);
    std::string name = format_aux_channel_type(channel.type);
    if (!name.empty()) return name;
  }
  if (is_type(type, DiagSystemType::TESSIK_CONNECTOR) && diag() != nullptr && systems_row_ok(row)) {
    const int port = diag()->row_connector_halves[sat(row)];
    if (port >= 0 && port < kSystemsConnectorPorts) {
      // Two ports share one connector number, the even one being A and the odd one B: port 0 gives
      // "TK 1A", port 3 gives "TK 2B".
      std::string text;
      string_printf(&text, "TK %d%c", port / 2 + 1, port % 2 == 0 ? 'A' : 'B');
      return text;
    }
  }
  return long_label(type);
}

// Each case either writes a reading and returns, or breaks out to show the cell's label instead.
// The drive and population cases differ: they return false when they have no text, which leaves
// the cell without a value rather than with a label.
bool ConfigDiagnosticLevelTwoSystemsScreen::reading_text(int displayable, int type, int sub_line,
                                                         std::string& text) const {
  const int row = _row_of(displayable);
  const GuiDisplayData* data = live();
  using T = DiagSystemType;
  switch (static_cast<T>(type)) {
    case T::KROTOR_INSECTICIDE:
    case T::KROTOR: {
      if (data == nullptr || !systems_row_ok(row)) return false;
      // A row that is switched off or not planting shows that text in place of a stability figure,
      // so these tests come first.
      if (_format_swath_off(text, row) || _format_row_not_planting(text, row, true)) return true;
      float stability = data->insecticide_status.rows[sat(row)].stability;
      if (is_type(type, T::KROTOR)) {
        const auto& tanks = data->drive_section_block.drive[sat(row)].tank;
        // A row's two tanks share one cell, and the larger of their values is shown.
        stability = std::max(tanks[0].drive_value_4, tanks[1].drive_value_4);
      }
      // The fraction is turned into percent, limited to 0..100 and then truncated, not rounded:
      // 0.987 shows as 98%.
      const float percent = std::clamp(stability * kSystemsPercent, 0.0f, kSystemsPercent);
      string_printf(&text, "%u%%", static_cast<unsigned>(percent));
      return true;
    }
    case T::SEED_DATA:
      return systems_row_ok(row) && _format_row_population(text, row);
    case T::RUM:
    case T::SRM: {
      if (data == nullptr || !systems_row_ok(row) || row >= kQualityRows) break;
      const RideQualityBlock& ride = data->ride_quality;
      const RideQualityRow& entry = ride.rows[sat(row)];
      // Both the block and the row must have reported. The finite test matters because converting
      // NaN or infinity to int is undefined.
      if (ride.status == 0 || entry.status == 0 || !std::isfinite(entry.ride_quality)) break;
      string_printf(&text, "%d%%", static_cast<int>(std::clamp(entry.ride_quality, 0.0f, kSystemsPercent)));
      return true;
    }
    case T::LOAD_CELL:
      if (load_rows().reading_text(row, units() == 1, text)) return true;
      break;
    case T::AUX:
      if (aux_reading(displayable, text)) return true;
      break;
    case T::KALVORN:
      if (kalvorn_force(displayable, text)) return true;
      break;
    case T::PRODUCT_1:
    case T::PRODUCT_2:
      // The product index is the distance from PRODUCT_1, giving 0 and 1; this needs the two
      // product types to be numbered consecutively.
      if (liquid_rate(displayable, type - diag_type_index(T::PRODUCT_1), text)) return true;
      break;
    default:
      break;
  }
  (void)sub_line;
  text = cell_label(displayable, type);
  return true;
}

bool ConfigDiagnosticLevelTwoSystemsScreen::aux_reading(int displayable, std::string& text) const {
  const AuxChannelData data = aux_data();
  AuxChannel channel;
  if (!aux_channel(data, _location_of(displayable), 0, &channel)) return false;
  text = format_aux_channel_value(kAuxScaled1, channel, aux_reading_sources(data, channel.row));
  return true;
}

// Shows the commanded down force, converted from the commanded pressure. A location that is not a
// row of the control block is taken as the lift circuit, with its own pressure and conversion.
bool ConfigDiagnosticLevelTwoSystemsScreen::kalvorn_force(int displayable, std::string& text) const {
  const GuiData data = update_data();
  if (!data || live() == nullptr ||
      !systems_in_use(cell_type_state(displayable, diag_type_index(DiagSystemType::KALVORN))))
    return false;
  const int row = _row_of(displayable);
  const DownForceControlState& block = live()->down_force_control_block;
  const bool lift = !systems_row_ok(row) || row >= kDownForceBlockRows;
  // The lift pressure comes with the supply pressure in the control module's status.
  if (lift && block.supply_pressure_reported == 0) return false;
  // The lift test also guards the array: rows is indexed only when the row lies inside the block.
  const float pressure = lift ? block.lift_pressure : static_cast<float>(block.rows[sat(row)].command_pressure);
  float force = veltrin::config::down_force_pressure_to_force(data->config().config.config(), pressure, lift);
  const bool metric = units() == 1;
  if (metric) force *= kSystemsKilogramsPerPound;
  // Adding 0.5 before truncation rounds to the nearest whole unit: 100 pounds become 45.36
  // kilograms, shown as 45 kg.
  string_printf(&text, "%d %s", static_cast<int>(force + 0.5f), metric ? "kg" : "Lbs");
  return true;
}

// False means no rate is known and the caller shows the label. A module number outside the status
// table gives dashes instead, and a row that is off or not planting gives its own text before the
// module is even checked.
bool ConfigDiagnosticLevelTwoSystemsScreen::liquid_rate(int displayable, int product, std::string& text) const {
  if (live() == nullptr || product < 0 || product >= kKDoseStatusProducts) return false;
  const int row = _row_of(displayable);
  const int module = _module_of(displayable);
  const KDoseProductStatus& status = live()->kdose_flow.products[sat(product)];
  // The PDM is not tied to a row's planting state, so it skips the row texts and shows the
  // product's pump rate instead of a module rate.
  const bool pdm = module >= 0 && module == pdm_module();
  if (!pdm && systems_row_ok(row) && (_format_swath_off(text, row) || _format_row_not_planting(text, row, true)))
    return true;
  if (module < 0 || module > kSystemsLastModule || module >= kKDoseStatusModules) {
    text = "---";
    return true;
  }
  const KDoseModuleStatus& record = status.modules[sat(module)];
  if (record.present == 0) return false;
  const double rate = pdm ? status.pump_rate : record.rate;
  // Rates are held in gallons per acre and converted for display only: 10.0 becomes 93.5 litres
  // per hectare.
  string_printf(&text, "%.1f", units() == 1 ? rate * kSystemsLitresPerHectare : rate);
  return true;
}

// Returns false for a cell that should stay empty. The state is stored before the text is
// considered, so a caller may pass a null text to get the colour alone, and either pointer may be
// null.
bool ConfigDiagnosticLevelTwoSystemsScreen::get_value_text(int displayable, int sub_line, int column, std::string* text,
                                                           DiagState* state) {
  const int type = column_type(column);
  if (diag() == nullptr || _location_of(displayable) < 0 || sub_line < 0 || sub_line >= get_sub_line_count() ||
      type < 0 || cell_type_state(displayable, type) == DiagState::NONE)
    return false;
  if (state != nullptr) *state = cell_states_[sat(displayable)][sat(column)];
  if (text == nullptr) return true;
  text->clear();
  if (systems_view_ == kSystemsReadingsView) return reading_text(displayable, type, sub_line, *text);
  const SystemsReading r = view_reading(displayable, type, sub_line);
  // A missing voltage or current still returns true with the component's label, so the cell stays
  // visible with its state.
  if (!r.found) {
    *text = cell_label(displayable, type);
    return true;
  }
  // The precision travels with the reading: 12.34 with one decimal prints as "12.3 V".
  string_printf(text, systems_view_ == kSystemsVoltagesView ? "%.*f V" : "%.*f A", r.decimals,
                static_cast<double>(r.value));
  return true;
}

// Sums up the locations first to last, both included, in one text. Voltages and currents of ranged
// types become a low-high pair: 12.1, 12.6 and 11.9 volts give "11.9-12.6", and a single reading
// appears on both sides. Otherwise the first available cell text stands for the group.
bool ConfigDiagnosticLevelTwoSystemsScreen::get_combined_value_text(int first, int last, int column,
                                                                    std::string& text) {
  const int type = column_type(column);
  if (type < 0) return false;
  if (systems_view_ != kSystemsReadingsView && systems_ranged(type)) {
    bool any = false;
    float low = 0.0f;
    float high = 0.0f;
    const int motor_count = is_type(type, DiagSystemType::KROTOR) ? motors() : 1;
    const bool voltage = systems_view_ == kSystemsVoltagesView;
    for (int d = first; d <= last; ++d) {
      if (live() == nullptr || !systems_in_use(cell_type_state(d, type))) continue;
      for (int k = 0; k < motor_count; ++k) {
        const SystemsComponent c = component(d, type, k);
        const SystemsReading r =
            voltage ? systems_component_voltage(*live(), c) : systems_component_current(*live(), c);
        if (!r.found) continue;
        // The first reading sets both ends; comparing it with the initial zeros would pin the low
        // end at 0.
        low = any ? std::min(low, r.value) : r.value;
        high = any ? std::max(high, r.value) : r.value;
        any = true;
      }
    }
    if (!any) return false;
    if (voltage) {
      string_printf(&text, "%.1f-%.1f", static_cast<double>(low), static_cast<double>(high));
    } else {
      string_printf(&text, "%.2f-%.2f", static_cast<double>(low), static_cast<double>(high));
    }
    return true;
  }
  bool found = false;
  for (int d = first; d <= last; ++d) {
    std::string value;
    if (!get_value_text(d, 0, column, &value, nullptr)) continue;
    // Reached for aux columns only, as other types return at their first text. Two locations with
    // text may carry different channels, so the general label replaces the first one's value; a
    // lone channel keeps its own text.
    if (found) {
      if (is_type(type, DiagSystemType::AUX)) text = long_label(type);
      return true;
    }
    text = value;
    found = true;
    if (!is_type(type, DiagSystemType::AUX)) return true;
  }
  return found;
}

// Names a component in the summary boxes by the most specific thing known: its planter row, else
// the PDM, else its number counted from one. With index 4 mapped to row 6 an SRM is "Row 7 SRM";
// unmapped it is "SRM # 5".
std::string ConfigDiagnosticLevelTwoSystemsScreen::component_name(int type, int index) const {
  const int n = index + 1;
  const int pdm = pdm_module();
  const GuiDisplayData* data = live();
  // The index is checked against the table before use, and an unmapped or missing module yields
  // -1, which makes row_known false.
  const int row = data != nullptr && index >= 0 && index < kSystemInfoSrms ? data->system_info.srm_row[sat(index)] : -1;
  const bool row_known = row >= 0 && row < kSystemsRowsPerSrmName;
  using T = DiagSystemType;
  switch (static_cast<T>(type)) {
    case T::KROTOR_INSECTICIDE:
      return format_with_number(TextSpec{0, "Row %d Insect", nullptr}, row_known ? row + 1 : n);
    case T::VELLOX:
      return format_with_number(TextSpec{0, "Row %d Vellox", nullptr}, n);
    case T::TESSIK_CONNECTOR:
      return format_with_number(TextSpec{0, "Tessik Conn # %d", nullptr}, n);
    case T::KROTOR:
      // The row is tested before the PDM, so a module with a known row is named by that row even
      // if it is also the PDM.
      if (row_known) return format_with_number(TextSpec{0, "Row %d kRotor", nullptr}, row + 1);
      if (index == pdm) return systems_tr("PDM Flow Red");
      return format_with_number(TextSpec{0, "SRM # %d kRotor", nullptr}, n);
    case T::SRM:
      if (row_known) return format_with_number(TextSpec{0, "Row %d SRM", nullptr}, row + 1);
      if (index == pdm) return systems_tr("PDM SRM");
      return format_with_number(TextSpec{0, "SRM # %d", nullptr}, n);
    case T::PRODUCT_1:
    case T::PRODUCT_2: {
      std::string name = row_known      ? format_with_number(TextSpec{0, "Row %d ", nullptr}, row + 1)
                         : index == pdm ? systems_tr("PDM ")
                                        : format_with_number(TextSpec{0, "SRM %d ", nullptr}, n);
      return name + long_label(type);
    }
    case T::FLOW_REDUCER:
      return systems_tr("Flow Reducer");
    case T::NIMBREL:
      return systems_tr("Nimbrel");
    default:
      return format_with_number(TextSpec{0, "unknown type %d", nullptr}, type);
  }
}

// Clears the summary first, so figures from an earlier update do not survive the loss of live data
// or diagnosis. The presence flags are a local array lent to electrical_summary for the call.
void ConfigDiagnosticLevelTwoSystemsScreen::update_electrical_summary() {
  summary_ = {};
  if (live() == nullptr || diag() == nullptr) return;
  std::array<bool, kDiagLocationSystemTypes> present{};
  for (int t = 0; t < kDiagLocationSystemTypes; ++t) present[sat(t)] = diag()->system_states[sat(t)] != DiagState::NONE;
  ElectricalSummaryInputs inputs;
  inputs.present = present.data();
  inputs.motors = motors();
  inputs.pdm_module = pdm_module();
  // The clock counts microseconds and the summary works in whole seconds.
  inputs.now_s = static_cast<int32_t>(clock_.monotonic_us() / 1'000'000);
  summary_ = electrical_summary(*live(), inputs);
}

// On false the text is left untouched and the caller fills in its dashes. A valid summary may
// still hold no voltages, hence the second test.
bool ConfigDiagnosticLevelTwoSystemsScreen::mark_text(const SystemsVoltageMark& mark, const char* format,
                                                      std::string& text) const {
  if (!summary_.valid || summary_.voltage_count == 0) return false;
  text = component_name(mark.type, mark.index) +
         format_with_number(TextSpec{0, format, nullptr}, static_cast<double>(mark.volts));
  return true;
}

bool ConfigDiagnosticLevelTwoSystemsScreen::get_bottom_value_text(int identifier, std::string& text, DiagState& state) {
  // Figures are rounded once, by the format; no half step is added.
  state = DiagState::READY;
  switch (identifier) {
    case kSystemsEstimatedBox:
      // Only this box recomputes the summary. The low, average and high boxes read what it left,
      // so the four show figures from one calculation as long as this one is asked first.
      update_electrical_summary();
      text = systems_tr("Estimated\n");
      // A total of zero is shown as dashes, the same as an invalid summary.
      if (summary_.valid && summary_.total_current > 0.0f) {
        string_appendf(&text, "%.2f A", static_cast<double>(summary_.total_current));
      } else {
        text += "---.- A";
      }
      return true;
    case kSystemsLowBox:
      if (!mark_text(summary_.lowest, "\nlow %.1f V", text)) text = systems_tr("---\nlow --.- V");
      return true;
    case kSystemsAverageBox:
      text = systems_tr("All Average\n");
      if (summary_.valid && summary_.voltage_count > 0) {
        string_appendf(&text, "%.1f V", static_cast<double>(summary_.average));
      } else {
        text += "--.- V";
      }
      return true;
    case kSystemsHighBox:
      if (!mark_text(summary_.highest, "\nhigh %.1f V", text)) text = systems_tr("---\nhigh --.- V");
      return true;
    case kSystemsViewBox: {
      constexpr const char* kViews[] = {"Readings", "Voltages", "Currents"};
      text = systems_view_ >= 0 && systems_view_ < kSystemsViews
                 ? systems_tr(kViews[systems_view_])
                 : format_with_number(TextSpec{0, "unknown fmt %d", nullptr}, systems_view_);
      text += systems_tr("\n(CHANGE)");
      return true;
    }
    default:
      return false;
  }
}

int ConfigDiagnosticLevelTwoSystemsScreen::get_bottom_value_count() { return kSystemsBottomCount; }

int ConfigDiagnosticLevelTwoSystemsScreen::get_bottom_value_id(int index) {
  return index >= 0 && index < kSystemsBottomCount ? kSystemsBottomIds[index] : kBottomSpacer;
}

// Only the view box reacts; other presses return false. The view index advances and wraps to 0
// after the last one. Headers and cells are derived from it when drawn, so a redraw request is
// enough and the columns need no rebuild.
bool ConfigDiagnosticLevelTwoSystemsScreen::process_bottom_value_press(int index, int& result) {
  if (get_bottom_value_id(index) != kSystemsViewBox) return false;
  systems_view_ = (systems_view_ + 1) % kSystemsViews;
  result = 0;
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  return true;
}

// Picks the event log filter for a tapped cell. Aux cells answer with zeros before the module is
// looked at, as they need none. Drive columns offer only their module's event filter, and the
// remaining types except SRM have no filter.
bool ConfigDiagnosticLevelTwoSystemsScreen::get_event_filter(int& system_id, int& component_or_event,
                                                             int& component_index, int displayable, int, int column) {
  const int type = column_type(column);
  if (_location_of(displayable) < 0) return false;
  if (is_type(type, DiagSystemType::AUX)) {
    system_id = 0;
    component_or_event = 0;
    component_index = 0;
    return true;
  }
  const int module = _module_of(displayable);
  if (module < 0 || module > kSystemsLastModule) return false;
  if (is_type(type, DiagSystemType::KROTOR) || is_type(type, DiagSystemType::KROTOR_INSECTICIDE))
    return _event_filter_for_module(system_id, component_or_event, component_index, module);
  if (!is_type(type, DiagSystemType::SRM)) return false;
  if (_event_filter_for_module(system_id, component_or_event, component_index, module)) return true;
  // With no module filter found, an SRM cell still opens the log on the general SRM module event.
  // The component index is worked out from the configuration, so without an update there is no
  // filter.
  const GuiData data = update_data();
  if (!data) return false;
  system_id = kSystemsSrmLogSystem;
  component_or_event = kSystemsSrmLogEvent;
  component_index = syslog_event_code_flags(data->config().config, static_cast<uint8_t>(module), -1, -1);
  return true;
}

void ConfigDiagnosticLevelTwoSystemsScreen::update_enter_button() {
  set_enter_button(systems_health_checks_allowed() ? kSystemsEnterActive : kSystemsEnterInactive, 0,
                   TextSpec{0, "Health\nChecks", nullptr});
}

// The enter button merely changes colour when the checks are not allowed, so the press itself is
// refused here by the same test. The page is left before the next window is shown.
void ConfigDiagnosticLevelTwoSystemsScreen::browse_enter() {
  if (!systems_health_checks_allowed()) return;
  on_leave();
  show_window(kSystemsHealthChecksWindow, -1, -1, 1, -1);
}

// Button 1 on the popup with tag 0 is the one answer that resets the modules; other answers change
// nothing.
void ConfigDiagnosticLevelTwoSystemsScreen::on_popup_answer(int tag, int button) {
  if (tag == 0 && button == 1) _reset_modules();
}

// Looks for a tap on a column header before the base class sees it, and opens that system's
// level-two page. It needs the event for its coordinates, so without one the base class decides.
int ConfigDiagnosticLevelTwoSystemsScreen::apply_choice(GdkEventButton* event, int item, int row, const char* row_text,
                                                        int button_index, EditResult* result) {
  if (item == 0 && event != nullptr) {
    const int x = static_cast<int>(event->x);
    const int y = static_cast<int>(event->y);
    // Both limits are needed: column_count_ bounds the types and the layout's count bounds the
    // header rectangles, and the two need not be equal at the moment of a tap.
    for (int c = 0; c < column_count_ && c < layout().columns; ++c) {
      if (!point_in_rect(x, y, layout().header_rects[sat(c)])) continue;
      const int window = level_two_window_of(column_types_[sat(c)]);
      // The header was hit but its system has no page; leaving the loop hands the tap to the base
      // class.
      if (window < 0) break;
      on_leave();
      show_window(window, -1, -1, 1, -1);
      return item;
    }
  }
  return ConfigDiagnosticLevelTwoScreen::apply_choice(event, item, row, row_text, button_index, result);
}

}  // namespace Gui
