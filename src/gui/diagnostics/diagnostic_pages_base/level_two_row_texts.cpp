// The per-row texts of the level-two diagnostic screens: a row shut off by
// swath control, a row whose seed sensor is being updated, a row that does
// not plant, and the row's population and commanded rate, per tank or over
// both.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "config/planter/planter_texts.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/population_status.h"
#include "packets/vr_drive_state.h"

namespace Gui {

namespace {

// Dividing a per-acre figure by this gives the per-hectare one: 32000 becomes 79074.
constexpr double kAcresPerHectare = 0.404685642;
constexpr int kKrotorInsecticideType = 0;
constexpr int kRowsPerConnector = 16;
constexpr int kGroundDrive = 0;
constexpr int kOtherDrive = 4;
// Rates from here on are no reading.
constexpr double kLargestRate = 2.0e9;

std::string row_text(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

// Zero, negative, NaN and oversized values print as "0". The test comes before the rounding, so
// the result fits the unsigned cast.
std::string whole_number(double value) {
  char buffer[32];
  const bool reading = value > 0.0 && value < kLargestRate;
  std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(reading ? std::lround(value) : 0));
  return buffer;
}

}  // namespace

// A row is assigned when an entry with a set point above zero marks it active. Entries without a
// matching set point are not looked at, and a row past the end of a list counts as inactive there.
bool ConfigDiagnosticLevelTwoScreen::row_assigned(int row) const {
  if (!gui_data_) return false;
  const auto& population = gui_data_->config().config.config().population();
  for (int i = 0; i < population.row_list_size() && i < population.set_point_size(); ++i) {
    const auto& rows = population.row_list(i).row_active();
    if (population.set_point(i) > 0 && row < rows.size() && rows.Get(row)) return true;
  }
  return false;
}

// Returns true when it has added a text, which tells the caller to add no figure. With
// check_assignment false, a row in kRowStateNone gets no text here, so callers go on to its rate.
bool ConfigDiagnosticLevelTwoScreen::_format_row_not_planting(std::string& text, int row, bool check_assignment) const {
  if (live_ == nullptr) return false;
  const population_status_t& population = live_->population;
  // Rows beyond those reported show dashes; the test also guards the array access below.
  if (row < 0 || row >= population.row_count || row >= kPopulationRows) {
    text += "---";
    return true;
  }
  const int state = population.row[static_cast<std::size_t>(row)].state;
  if (state == kRowStateNone && check_assignment) {
    if (!row_assigned(row)) {
      text += row_text("No Assign");
    } else {
      text += get_system_type() == kKrotorInsecticideType ? row_text("Not Plant") : row_text("Not Apply");
    }
    return true;
  }
  // For system type kKrotorInsecticideType an alarm adds no text, so the caller still shows the
  // row's figure.
  if (state == kRowStateAlarm && get_system_type() != kKrotorInsecticideType) {
    text += row_text("Row Fail");
    return true;
  }
  return false;
}

bool ConfigDiagnosticLevelTwoScreen::_format_swath_off(std::string& text, int row) const {
  if (live_ == nullptr || row < 0 || row >= kSwathStatusEntries) return false;
  const SwathSectionStatus& swath = live_->drive_control_status;
  const bool swath_control = swath.swath_section_count > 0 || swath.controller_section_count > 0;
  // A zero flag_a marks the row as shut off, but only if some swath or controller sections are
  // reported; otherwise it says nothing.
  if (!swath_control || swath.rows[static_cast<std::size_t>(row)].flag_a != 0) return false;
  text += row_text("Swath");
  return true;
}

// The row's sensor source decides which modules count. An update of the SRM also counts for a
// sensor behind VELLOX or SRM, while a connector has its own slot state.
bool ConfigDiagnosticLevelTwoScreen::row_seed_sensor_updating(int row) const {
  if (diag_ == nullptr || !_is_valid_row(row)) return false;
  const int location = diag_->row_locations[static_cast<std::size_t>(row)];
  const auto updating = [&](DiagSystemType type) {
    return location >= 0 && location < kLevelTwoLocations && diag_->cell(type, location) == DiagState::UPDATING;
  };
  switch (diag_->row_seed_sensor_source[static_cast<std::size_t>(row)]) {
    case diag_type_index(DiagSystemType::VELLOX):
      return updating(DiagSystemType::SRM) || updating(DiagSystemType::VELLOX);
    case diag_type_index(DiagSystemType::TESSIK_CONNECTOR):
      // Sixteen rows share one connector: rows 0 to 15 read slot 0. The remainder keeps the index
      // below kTkSlots.
      return live_ != nullptr &&
             live_->system_info.tk_slots[static_cast<std::size_t>(row / kRowsPerConnector % kTkSlots)].periph_state ==
                 PERIPH_UPDATING;
    case diag_type_index(DiagSystemType::SRM):
      return updating(DiagSystemType::SRM) || updating(DiagSystemType::SEED_DATA);
    default:
      return false;
  }
}

bool ConfigDiagnosticLevelTwoScreen::_format_update(std::string& text, int row) const {
  if (!row_seed_sensor_updating(row)) return false;
  text += row_text("update");
  return true;
}

// Adds exactly one text, the first that applies: missing seed data, swath, update, not planting,
// then the population. False means there was no live data or the row was out of range.
bool ConfigDiagnosticLevelTwoScreen::_format_row_population(std::string& text, int row) const {
  if (live_ == nullptr || row < 0 || row >= kPopulationRows) return false;
  // Location stays -1 without diagnostic data, which also keeps the cell lookup below from using a
  // null diag_.
  const int location =
      diag_ != nullptr && _is_valid_row(row) ? diag_->row_locations[static_cast<std::size_t>(row)] : -1;
  if (location >= 0 && location < kLevelTwoLocations &&
      diag_->cell(DiagSystemType::SEED_DATA, location) == DiagState::MISSING) {
    text += row_text("Missing");
    return true;
  }
  // Each helper adds text only when it returns true, so the chain stops with a single text added.
  if (_format_swath_off(text, row) || _format_update(text, row) || _format_row_not_planting(text, row, true)) {
    return true;
  }
  const double per_acre = live_->population.row[static_cast<std::size_t>(row)].population;
  text += whole_number(units_ == 1 ? per_acre / kAcresPerHectare : per_acre);
  return true;
}

// Products 0 and 1 read that tank's drive rate, while another product number reads the row's
// overall target. An empty result means no rate could be found, which callers keep apart from a
// rate of zero.
std::optional<double> ConfigDiagnosticLevelTwoScreen::commanded_per_acre(int row, int product) const {
  if (live_ == nullptr || row < 0 || row >= kPopulationRows) return std::nullopt;
  if (product != 0 && product != 1) return live_->population.row[static_cast<std::size_t>(row)].target;
  if (!gui_data_) return std::nullopt;
  const auto& config = gui_data_->config().config.config();
  int slot = row;
  if (!veltrin::config::has_electric_drive_system(config)) {
    // Without electric drives the drive slots are the drive sections.
    const auto& sections = config.variable_rate().row_section();
    // A row missing from the section list gets slot -1 and so ends without a rate, as does a
    // section number from kVrDriveSections up.
    slot = row < sections.size() ? sections.Get(row) : -1;
    if (slot >= kVrDriveSections) slot = -1;
  }
  if (slot < 0 || slot >= kVrDriveSlots) return std::nullopt;
  return live_->drive_section_block.drive[static_cast<std::size_t>(slot)].tank[static_cast<std::size_t>(product)].rate;
}

// Gives -1 when no rate can be found, and 0 when the row is not planting or the rate is unusable.
// Otherwise it is the rounded rate, left per acre whatever units_ says.
int ConfigDiagnosticLevelTwoScreen::_row_product_rate(int row, int product) const {
  const std::optional<double> rate = commanded_per_acre(row, product);
  if (!rate) return -1;
  std::string not_planting;
  if (_format_row_not_planting(not_planting, row, false)) return 0;
  return *rate > 0.0 && *rate < kLargestRate ? static_cast<int>(std::lround(*rate)) : 0;
}

// Names the one tank with a rate above zero, or -1 when both or neither have one. An unknown rate
// (-1) counts as none, and so does 0.4, which rounds to 0.
int ConfigDiagnosticLevelTwoScreen::_only_commanded_tank(int row) const {
  const bool first = _row_product_rate(row, 0) > 0;
  const bool second = _row_product_rate(row, 1) > 0;
  if (first == second) return -1;
  return first ? 0 : 1;
}

// Either pointer may be null when the caller wants just one of the colours.
bool ConfigDiagnosticLevelTwoScreen::_use_tank_colours(int tank, RgbColor* fill, RgbColor* text) {
  const veltrin::config::LabelColors colours = veltrin::config::tank_colors(tank);
  if (fill != nullptr) *fill = colours.background;
  if (text != nullptr) *text = colours.text;
  return true;
}

bool ConfigDiagnosticLevelTwoScreen::_format_row_product_rate(std::string& text, int row, int product) const {
  if (live_ == nullptr) return false;
  // Without gui_data_ the drive type falls back to 0, which equals kGroundDrive, so the row shows
  // dashes.
  const int drive = gui_data_ ? static_cast<int>(gui_data_->config().config.config().planter().drive_system()) : 0;
  if (drive == kGroundDrive || drive == kOtherDrive) {
    text += "---";
    return true;
  }
  if (_format_row_not_planting(text, row, false)) return true;
  const std::optional<double> per_acre = commanded_per_acre(row, product);
  // Nothing has been added to the text at this point, so a false return leaves it unchanged.
  if (!per_acre) return false;
  text += whole_number(units_ == 1 ? *per_acre / kAcresPerHectare : *per_acre);
  return true;
}

}  // namespace Gui
