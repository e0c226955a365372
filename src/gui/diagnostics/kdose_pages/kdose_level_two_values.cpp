// The kDose level-two screen's tables: the row values and the summary row
// of the product, their headers, and the diagnostic states that colour them.
#include <algorithm>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/text/enum_names/enum_names.h"
#include "dataproc/health_checks/kdose/kdose_diagnostic_tables.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/kdose_pages/config_diagnostic_level_two_kdose_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "i18n/text_spec.h"
#include "packets/gui_diagnostics_block.h"
#include "packets/gui_row_event_flags.h"
#include "packets/kdose_status_record.h"

namespace Gui {

namespace {

// Event codes that event_active() looks up for a module and this product.
constexpr int kKDoseExcessiveCurrent = 1335;
constexpr int kKDoseBallStuck = 1336;
constexpr int kKDoseMotorCircuitOpen = 1339;
constexpr int kKDoseLeak = 1346;
constexpr int kKDoseMaxPressure = 1348;
// Each product has its own supply reading: product index 0 uses channel 3 and index 1 uses channel
// 4.
constexpr int kKDoseFirstSupplyChannel = 3;
constexpr double kKDoseRateFactor = 9.353956948972694;
constexpr double kKDoseLitresPerGallon = 3.785412;
constexpr double kKDoseMetresPerFoot = 0.3048;
constexpr double kKDoseKpaPerPsi = 6.8947625;

std::string kd_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

void kd_append(std::string& text, int decimals, double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  text += buffer;
}

// The value must not be negative, since the unsigned cast would turn -1 into 4294967295. The pump
// duty cycle is raised to 0 before it gets here.
void kd_append_percent(std::string& text, int value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%u%%", static_cast<unsigned>(value));
  text += buffer;
}

// Guards access to the module records of a product status. module_active() has a limit of its own,
// for the system information, so passing one check does not stand in for the other.
bool kd_module_index(int module) { return module >= 0 && module < kKDoseStatusModules; }

// The unit word of the rate columns.
const char* kd_unit_word(int rate_units, bool metric) {
  // Unit 0 has no word here; get_column_header() writes its "gal/1Mft" title itself before it
  // looks at this result.
  switch (rate_units) {
    case 3:
      return metric ? "l/ha" : "gal/ac";
    case 2:
      return metric ? "l/min" : "gal/min";
    case 1:
      return metric ? "l/m" : "gal/ft";
    default:
      return nullptr;
  }
}

}  // namespace

// Walks the rows once, taking each run of neighbouring rows of the section as a unit. For sections
// {0,0,0,1,0,0} and section 0 it finds rows 1 to 3, skips row 4 and finds 5 and 6, which gives
// "1-3,5,6". A section without rows gives an empty string.
std::string ConfigDiagnosticLevelTwoKDoseScreen::section_rows_text(const int* row_sections, int rows, int section) {
  std::string text;
  // row_sections must hold at least this many entries; a negative row count becomes 0 and gives an
  // empty text.
  const int count = std::clamp(rows, 0, kKDoseStatusRows);
  int r = 0;
  while (r < count) {
    if (row_sections[r] != section) {
      ++r;
      continue;
    }
    int last = r;
    while (last + 1 < count && row_sections[last + 1] == section) ++last;
    char buffer[32];
    if (!text.empty()) text += ',';
    // last - r is one less than the length of the run, so 2 means three rows. A run of two is
    // written as a pair such as "5,6".
    if (last - r >= 2) {
      std::snprintf(buffer, sizeof buffer, "%d-%d", r + 1, last + 1);
    } else if (last == r + 1) {
      std::snprintf(buffer, sizeof buffer, "%d,%d", r + 1, last + 1);
    } else {
      std::snprintf(buffer, sizeof buffer, "%d", r + 1);
    }
    text += buffer;
    r = last + 1;
  }
  return text;
}

// Passes the product index along with the code and module, so the lookup is made for this screen's
// product. Without event flags nothing counts as active.
bool ConfigDiagnosticLevelTwoKDoseScreen::event_active(int code, int module) const {
  return event_flags_ != nullptr && row_event_active(*event_flags_, code, module, product_index_);
}

// False also when there is no system information; update_states() and update_extra_states() test
// for that first, to show DETECTING rather than BLOCKED.
bool ConfigDiagnosticLevelTwoKDoseScreen::module_active(int module) const {
  return kdose_system_info_ != nullptr && module >= 0 && module < kSystemInfoSrms &&
         kdose_system_info_->srm[static_cast<std::size_t>(module)].periph_state == PERIPH_ACTIVE;
}

bool ConfigDiagnosticLevelTwoKDoseScreen::row_switched_off(int row) const {
  const GuiData data = update_data();
  if (!data || row < 0 || row >= kLevelTwoRows) return false;
  const auto& planter = data->config().config.config().planter();
  // Rows beyond the end of the configured list count as switched on.
  return row < planter.row_active_size() && !planter.row_active(row);
}

// Returns -1 when the status or an index is unusable. section_valid() rejects -1, so a section
// that passes there proves the status pointer and the product index usable.
int ConfigDiagnosticLevelTwoKDoseScreen::row_section(int row) const {
  if (kdose_status_ == nullptr || row < 0 || row >= kKDoseStatusRows || product_index_ < 0 ||
      product_index_ >= kKDoseStatusProducts) {
    return -1;
  }
  return kdose_status_->products[static_cast<std::size_t>(product_index_)].rows[static_cast<std::size_t>(row)].section;
}

// A section must lie below the planter's row count as well as the product's section count. With 16
// rows and 4 sections, 0 to 3 are valid.
bool ConfigDiagnosticLevelTwoKDoseScreen::section_valid(int section) const {
  const GuiData data = update_data();
  if (!data || section < 0 || section >= kKDoseStatusSections || !product_valid()) return false;
  const auto& config = data->config().config.config();
  if (section >= static_cast<int>(config.planter().num_rows())) return false;
  return section < static_cast<int>(config.fertility().product(product_index_).section_count());
}

// Gives 0.0 when the reading is not available, so a shown 0.0 does not by itself prove a dead
// supply.
float ConfigDiagnosticLevelTwoKDoseScreen::supply_voltage(int module) const {
  if (module_power_ == nullptr || module < 0 || module >= kDiagDriveGroups) return 0.0f;
  const int channel = kKDoseFirstSupplyChannel + product_index_;
  if (channel < 0 || channel >= kDiagGroupReadings) return 0.0f;
  return module_power_->drive_groups[module][channel].a;
}

// Takes the same quantity in three forms and prints the one rate_units_ selects: 3 per area, 2 per
// minute, 1 per length. The number of decimals grows as the figures get smaller, from 1 to 3 to 6.
void ConfigDiagnosticLevelTwoKDoseScreen::append_rate(std::string& text, float rate, float per_length, float flow,
                                                      bool metric) const {
  switch (rate_units_) {
    case 3:
      kd_append(text, 1, metric ? rate * kKDoseRateFactor : rate);
      break;
    case 2:
      kd_append(text, 3, metric ? flow * kKDoseLitresPerGallon : flow);
      break;
    case 1:
      // From gal/ft to l/m the volume is multiplied by 3.785412 and the length divided by 0.3048,
      // about 12.42 in all.
      kd_append(text, 6, metric ? per_length * kKDoseLitresPerGallon / kKDoseMetresPerFoot : per_length);
      break;
    default: {
      char buffer[24];
      // Gallons per million feet, rounded to the nearest whole number: 0.0001234 gives 123. This
      // view has no metric form, and its header has none either.
      std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(per_length * 1000000.0 + 0.5));
      text += buffer;
      break;
    }
  }
}

bool ConfigDiagnosticLevelTwoKDoseScreen::get_value_text(int displayable, int sub_line, int column, std::string* text,
                                                         DiagState* state) {
  if (sub_line != 0 || column < 0 || column >= get_column_count()) return false;
  const int location = _location_of(displayable);
  if (location < 0 || displayable >= kLevelTwoLocations) return false;
  const int row = diag()->location_rows[static_cast<std::size_t>(location)];
  if (row < 0 || row >= kLevelTwoRows) return false;
  // Cell states are stored by logical column. With section_mode_ at 0 the section column is
  // hidden, so displayed column 0 is logical column 1.
  const int logical = logical_column(column);
  if (logical >= kKDoseLogicalColumns) return false;
  const DiagState location_state = _location_state(displayable);
  if (location_state == DiagState::MISSING || location_state == DiagState::BLOCKED) return false;
  const DiagState cell = cell_states_[static_cast<std::size_t>(displayable)][static_cast<std::size_t>(logical)];
  if (cell == DiagState::NONE) return false;
  if (state != nullptr) *state = cell;
  const int module = diag()->location_modules[static_cast<std::size_t>(location)];
  // Pressure or temperature (5) and supply voltage (7) belong to the module rather than to a
  // section, so they still appear for a row whose section is not valid. By this point state has
  // already been written, even if the method then returns false.
  const bool needs_section = logical <= 4 || logical == 6;
  if (needs_section && !section_valid(row_section(row))) return false;
  if (text != nullptr) append_row_value(logical, location, row, module, *text);
  return true;
}

void ConfigDiagnosticLevelTwoKDoseScreen::append_row_value(int logical, int, int row, int module,
                                                           std::string& text) const {
  const bool metric = units() == 1;
  const KDoseProductStatus* product =
      kdose_status_ != nullptr && product_index_ >= 0 && product_index_ < kKDoseStatusProducts
          ? &kdose_status_->products[static_cast<std::size_t>(product_index_)]
          : nullptr;
  if (logical == 0) {
    // section_rows_text() needs the section of each row, so the list is built afresh for the cell
    // and cut to the number of rows the planter has.
    std::array<int, kKDoseStatusRows> sections{};
    for (int r = 0; r < kKDoseStatusRows; ++r) sections[static_cast<std::size_t>(r)] = row_section(r);
    const GuiData data = update_data();
    const int rows = data ? static_cast<int>(data->config().config.config().planter().num_rows()) : 0;
    text += section_rows_text(sections.data(), std::min(rows, kKDoseStatusRows), row_section(row));
    return;
  }
  // The product's own record tells whether swath control shuts the row's section off.
  if (logical == 2 && product != nullptr && product->rows[static_cast<std::size_t>(row)].commanded == 0) {
    text += kd_tr("Swath");
    return;
  }
  // A row without a module record shows no module figures.
  if (product == nullptr || !kd_module_index(module)) {
    text += "---";
    return;
  }
  const KDoseModuleStatus& m = product->modules[static_cast<std::size_t>(module)];
  switch (logical) {
    case 1:
      // A leak takes precedence over the figure, and a zero per-length value shows dashes whatever
      // unit is selected.
      if (event_active(kKDoseLeak, module)) {
        text += kd_tr("Leak");
      } else if (m.flow == 0.0f) {
        text += "---";
      } else {
        // m.flow is passed as the per-length figure and m.gpm as the flow per minute; swapping
        // them would print values under the wrong unit.
        append_rate(text, m.rate, m.flow, m.gpm, metric);
      }
      break;
    case 2:
      append_rate(text, m.target_rate, m.target_flow, m.target_gpm, metric);
      break;
    case 3:
      if (encoder_view_ == 0) {
        kd_append_percent(text, m.flow_stability);
      } else if (encoder_view_ == 1) {
        // The counts are joined with dashes in table order, and an encoder whose event is active
        // shows "Fail" in place of its number.
        std::string counts;
        for (const KDoseEncoderCount& encoder : kdose_encoder_counts) {
          if (!counts.empty()) counts += '-';
          counts += event_active(encoder.event_code, module) ? kd_tr("Fail") : encoder.print(m);
        }
        text += counts;
      }
      break;
    case 4: {
      char buffer[48];
      std::snprintf(buffer, sizeof buffer, "%.0f/%.0f", static_cast<double>(m.ball_position_actual),
                    static_cast<double>(m.ball_position_commanded));
      text += buffer;
      break;
    }
    case 5:
      if (temperature_view_ == 0) {
        kd_append(text, 0, metric ? m.pressure * kKDoseKpaPerPsi : m.pressure);
      } else if (temperature_view_ == 1) {
        // For example 212 deg F gives (212 - 32) / 1.8 = 100 deg C.
        kd_append(text, 0, metric ? (m.temperature - 32.0) / 1.8 : m.temperature);
      } else {
        text += "?";
      }
      break;
    case 6:
      kd_append_percent(text, m.pressure_stability);
      break;
    default:
      kd_append(text, 1, supply_voltage(module));
      break;
  }
}

bool ConfigDiagnosticLevelTwoKDoseScreen::get_column_header(int column, std::string& text) {
  const bool metric = units() == 1;
  const int logical = logical_column(column);
  text.clear();
  if (logical == 1 || logical == 2) {
    const std::string word = kd_tr(logical == 1 ? "Actual" : "Cmd");
    const char* unit = kd_unit_word(rate_units_, metric);
    char buffer[64];
    // Tested before unit, because kd_unit_word() returns null for 0 as well as for unknown values,
    // which end as "?".
    if (rate_units_ == 0) {
      std::snprintf(buffer, sizeof buffer, "gal/1Mft\n%s", word.c_str());
    } else if (unit != nullptr) {
      std::snprintf(buffer, sizeof buffer, "%s\n%s", kd_tr(unit).c_str(), word.c_str());
    } else {
      std::snprintf(buffer, sizeof buffer, "?");
    }
    text = buffer;
  } else if (logical == 0) {
    text = kd_tr("Section\nRows");
  } else if (logical == 3) {
    text = kd_tr(encoder_view_ == 1 ? "Encoder\nLow-Tot" : "Flow\nStability");
  } else if (logical == 4) {
    text = kd_tr("Act/Cmd\nBall deg");
  } else if (logical == 5 && temperature_view_ == 0) {
    text = kd_tr(metric ? "Pressure\nkPa" : "Pressure\npsi");
  } else if (logical == 5 && temperature_view_ == 1) {
    text = kd_tr(metric ? "Temp\ndeg C" : "Temp\ndeg F");
  } else if (logical == 6) {
    text = kd_tr("Pressure\nStability");
  } else if (logical == 7) {
    text = kd_tr("Supply\nVolts");
  } else {
    text = "?";
  }
  return true;
}

// Labels the summary row with the name of the pump module's location, or "?" while that location
// is not known.
bool ConfigDiagnosticLevelTwoKDoseScreen::get_extra_row_header(int, std::string& text) {
  const int pdm = diag() != nullptr ? diag()->pdm_location : -1;
  text = pdm >= 0 && pdm < kLevelTwoLocations ? diag()->location_labels[static_cast<std::size_t>(pdm)] : "?";
  return true;
}

DiagState ConfigDiagnosticLevelTwoKDoseScreen::get_extra_row_state(int) {
  const int pdm = diag() != nullptr ? diag()->pdm_location : -1;
  const int type = get_system_type();
  if (pdm < 0 || pdm >= kLevelTwoLocations || type < 0 || type >= kDiagLocationSystemTypes) return DiagState::NONE;
  // The state belongs to the pair of this screen's system type and the pump module's location,
  // which is why both indexes are checked first.
  return diag()->system_location_states[static_cast<std::size_t>(type)][static_cast<std::size_t>(pdm)];
}

bool ConfigDiagnosticLevelTwoKDoseScreen::get_extra_column_header(int column, std::string& text) {
  const bool metric = units() == 1;
  // The summary row knows only two units: per minute when rate_units_ is 2, and per area for the
  // other settings. get_extra_value_text() makes the same choice and must stay in step with it.
  const bool flow = rate_units_ == 2;
  const char* unit = flow ? (metric ? "l/min" : "gal/min") : (metric ? "l/ha" : "gal/ac");
  switch (column) {
    case 0:
    case 1:
      text = kd_tr(unit) + "\n" + kd_tr(column == 0 ? "Actual" : "Cmd");
      break;
    case 2:
      text = kd_tr("Avg Flow\nStability");
      break;
    case 3:
      text = kd_tr("Pump\nStyle");
      break;
    case 4:
      text = kd_tr(metric ? "Pressure\nkPa" : "Pressure\npsi");
      break;
    case 5:
      text = kd_tr(" PWM ");
      break;
    case 6:
      text = kd_tr("Supply\nVolts");
      break;
    default:
      text = "?";
      break;
  }
  return true;
}

bool ConfigDiagnosticLevelTwoKDoseScreen::get_extra_value_text(int, int column, std::string& text, DiagState& state) {
  if (!product_valid() || column < 0 || column >= kKDoseExtraColumns || diag() == nullptr) return false;
  const int pdm = diag()->pdm_location;
  if (pdm < 0 || pdm >= kLevelTwoLocations) return false;
  const int module = diag()->location_modules[static_cast<std::size_t>(pdm)];
  if (!kd_module_index(module)) return false;
  const DiagState pdm_state = get_extra_row_state(0);
  // When the pump module's location itself is missing or blocked, the whole summary row goes
  // without text, whatever its cells say.
  if (pdm_state == DiagState::NONE || pdm_state == DiagState::MISSING || pdm_state == DiagState::BLOCKED) return false;
  const DiagState cell = extra_states_[static_cast<std::size_t>(column)];
  if (cell == DiagState::NONE) return false;
  state = cell;
  if (kdose_status_ == nullptr) return false;
  const KDoseProductStatus& product = kdose_status_->products[static_cast<std::size_t>(product_index_)];
  const bool metric = units() == 1;
  const bool flow = rate_units_ == 2;
  text.clear();
  switch (column) {
    case 0:
      // leak_seen_ was left by the last update_states(): a leak at one displayed row is enough to
      // withhold the product's actual rate, while the commanded rate is still shown.
      if (leak_seen_ != 0) {
        text = "---";
      } else if (flow) {
        kd_append(text, 3, metric ? product.module_gpm_total * kKDoseLitresPerGallon : product.module_gpm_total);
      } else {
        kd_append(text, 1, metric ? product.pump_rate * kKDoseRateFactor : product.pump_rate);
      }
      break;
    case 1:
      if (flow) {
        kd_append(text, 3, metric ? product.target_gpm_total * kKDoseLitresPerGallon : product.target_gpm_total);
      } else {
        kd_append(text, 1, metric ? product.target * kKDoseRateFactor : product.target);
      }
      break;
    case 2: {
      int64_t sum = 0;
      int64_t n = 0;
      for (const KDoseModuleStatus& m : product.modules) {
        // Only modules that are present and have a rate commanded count towards the average, so
        // idle ones do not distort it. The negated comparison also leaves out a rate that is not a
        // number.
        if (m.present == 0 || !(m.target_rate > 0.0f)) continue;
        sum += m.flow_stability;
        ++n;
      }
      if (n == 0) {
        text = "---";
      } else {
        // Adding n / 2 before dividing rounds to the nearest percent: 90 and 91 give (1 + 181) / 2
        // = 91. The test for n == 0 above keeps the division valid.
        kd_append_percent(text, static_cast<int>((n / 2 + sum) / n));
      }
      break;
    }
    case 3:
      text = veltrin::config::pump_style_name(
                 update_data()->config().config.config().fertility().product(product_index_).pump_style())
                 .translated();
      break;
    case 4:
      kd_append(text, 0, metric ? product.pump_pressure * kKDoseKpaPerPsi : product.pump_pressure);
      break;
    case 5:
      // The fraction is cut off, so 47.9 shows as 47%, and a negative duty cycle shows as 0%.
      kd_append_percent(text, product.pump_pwm_duty_cycle > 0.0f ? static_cast<int>(product.pump_pwm_duty_cycle) : 0);
      break;
    default:
      kd_append(text, 1, supply_voltage(module));
      break;
  }
  return true;
}

// Rebuilds the cell states and then merges them into the column states. It also sets leak_seen_
// for the summary row and may switch encoder_view_, so it has to run before the texts are read for
// them to agree with the states.
void ConfigDiagnosticLevelTwoKDoseScreen::update_states() {
  if (!product_valid()) {
    for (auto& line : cell_states_) line.fill(DiagState::NONE);
    return;
  }
  // Remembers whether the last pass saw an encoder fault, so that the code below can tell a new
  // fault from one that persists.
  const int previous = encoder_fault_seen_;
  encoder_fault_seen_ = 0;
  leak_seen_ = 0;
  const int count = std::min(displayable_count(), kLevelTwoLocations);
  for (int d = 0; d < count; ++d) {
    auto& cells = cell_states_[static_cast<std::size_t>(d)];
    const int location = _location_of(d);
    const int row = location < 0 ? -1 : diag()->location_rows[static_cast<std::size_t>(location)];
    const int module = location < 0 ? -1 : diag()->location_modules[static_cast<std::size_t>(location)];
    if (row < 0 || row >= kLevelTwoRows) {
      cells.fill(DiagState::NONE);
      continue;
    }
    cells.fill(DiagState::READY);
    if (kdose_system_info_ == nullptr) {
      // Without system information only these columns wait for detection; the others stay READY.
      for (const int k : {1, 3, 4, 7}) cells[static_cast<std::size_t>(k)] = DiagState::DETECTING;
    } else if (row_switched_off(row)) {
      cells.fill(DiagState::DISABLED);
    } else if (!section_valid(row_section(row))) {
      cells.fill(DiagState::UNEXPECTED);
    } else if (!module_active(module)) {
      cells.fill(DiagState::BLOCKED);
    } else if (event_active(kKDoseLeak, module)) {
      // A leak marks the whole row, so the separate flow, encoder and ball valve checks are
      // skipped for it.
      leak_seen_ = 1;
      cells.fill(DiagState::PROBLEM);
    } else {
      const KDoseProductStatus& product = kdose_status_->products[static_cast<std::size_t>(product_index_)];
      const bool flow_fault =
          kd_module_index(module) && product.modules[static_cast<std::size_t>(module)].row_fail != 0;
      const bool encoder_jammed = std::ranges::any_of(kdose_encoder_counts, [&](const KDoseEncoderCount& encoder) {
        return event_active(encoder.event_code, module);
      });
      // Logical column 1, the actual application, turns to PROBLEM for a failure flag in the
      // module's record or for an active event of one of the counted encoders.
      if (encoder_jammed || flow_fault) cells[1] = DiagState::PROBLEM;
      const bool encoder_fault =
          std::ranges::any_of(kdose_encoder_fault_events, [&](int32_t code) { return event_active(code, module); });
      if (encoder_fault) {
        // The view switches to encoder counts only when the fault is new. While it lasts previous
        // is 1, so a view set back to flow stability is not overridden on each pass.
        if (previous == 0) encoder_view_ = 1;
        // The column is marked only while it shows the encoder counts; the fault says nothing
        // about the flow stability figure.
        if (encoder_view_ == 1) cells[3] = DiagState::PROBLEM;
        encoder_fault_seen_ = 1;
      }
      if (event_active(kKDoseExcessiveCurrent, module) || event_active(kKDoseBallStuck, module) ||
          event_active(kKDoseMotorCircuitOpen, module)) {
        cells[4] = DiagState::PROBLEM;
      }
    }
  }
  const int columns = std::min(get_column_count(), kLevelTwoMaxColumns);
  for (int c = 0; c < columns; ++c) {
    // Column states are stored by displayed column and cell states by logical column, so the index
    // has to be translated here.
    const int logical = logical_column(c);
    DiagState merged = DiagState::READY;
    for (int d = 0; d < count && logical < kKDoseLogicalColumns; ++d) {
      merged = merge_diag_state(merged, cell_states_[static_cast<std::size_t>(d)][static_cast<std::size_t>(logical)]);
    }
    column_states()[static_cast<std::size_t>(c)] = merged;
  }
}

void ConfigDiagnosticLevelTwoKDoseScreen::update_extra_states() {
  auto& columns = extra_column_states();
  if (!product_valid()) {
    extra_states_.fill(DiagState::NONE);
    std::fill(columns.begin(), columns.begin() + kKDoseExtraColumns, DiagState::NONE);
    return;
  }
  const int pdm = diag() != nullptr ? diag()->pdm_location : -1;
  const int module =
      pdm >= 0 && pdm < kLevelTwoLocations ? diag()->location_modules[static_cast<std::size_t>(pdm)] : -1;
  // The summary columns that depend on the pump module. Left out are 1, the commanded rate, and 3,
  // the configured pump style, so these two stay READY while the module is being detected or is
  // blocked.
  constexpr int kPumpColumns[] = {0, 2, 4, 5, 6};
  // Without a usable pump module, get_extra_value_text() gives no text for the row, and the column
  // states are left as they were.
  if (!kd_module_index(module)) {
    for (const int k : kPumpColumns) extra_states_[static_cast<std::size_t>(k)] = DiagState::NONE;
    return;
  }
  extra_states_.fill(DiagState::READY);
  std::fill(columns.begin(), columns.begin() + kKDoseExtraColumns, DiagState::READY);
  if (kdose_system_info_ == nullptr) {
    for (const int k : kPumpColumns) extra_states_[static_cast<std::size_t>(k)] = DiagState::DETECTING;
  } else if (!module_active(module)) {
    for (const int k : kPumpColumns) extra_states_[static_cast<std::size_t>(k)] = DiagState::BLOCKED;
  } else if (event_active(kKDoseMaxPressure, module)) {
    // Excess pressure marks only column 4, the pump pressure; it is checked last, so it shows only
    // when the module is active.
    extra_states_[4] = DiagState::PROBLEM;
  }
}

}  // namespace Gui
