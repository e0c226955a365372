// The kRotor level-two screens' value boxes: each line's texts by logical
// column and the tank colours of the Actual and Tank boxes.
#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "config/drives/drive_sections.h"
#include "config/drives/two_tank_drive.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_krotor_screen.h"
#include "gui/gui_data/gui_display_data.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "options/options.h"
#include "packets/gui_row_event_flags.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

constexpr float kKRotorPoundsToKilograms = 0.4536f;
constexpr double kKRotorAcresToHectares = 0.404685642;
constexpr float kKRotorInsecticideMotorRatio = 38.28f;
// Added before printing, these move the point where a figure rounds up: 12.53 becomes 12.555 and
// prints as 12.6, where plain rounding would give 12.5.
constexpr float kKRotorTenthsRounding = 0.025f;
constexpr float kKRotorHundredthsRounding = 0.0025f;
constexpr int kKRotorDriveSectionLimit = 5;
constexpr uint8_t kKRotorFlowNone = 0;
constexpr uint8_t kKRotorFlowing = 1;
constexpr uint8_t kKRotorFlowBlocked = 2;

bool krotor_module_in_range(int module) { return module >= 0 && module < kDiagDriveGroups; }

std::string krotor_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

// Sets the text when one is asked for; always true.
bool krotor_put(std::string* out, const std::string& text) {
  if (out != nullptr) *out = text;
  return true;
}

std::string krotor_tenths(double value) {
  std::string text;
  string_printf(&text, "%.1f", value);
  return text;
}

std::string krotor_hundredths(double value) {
  std::string text;
  string_printf(&text, "%.2f", value);
  return text;
}

// "%u%%" of the value truncated; a reading outside the unsigned range (or
// not a number) is held to it.
std::string krotor_percent_text(float value) {
  // NaN is replaced before the clamp, which would let it through, and the upper bound is the
  // largest uint32_t: converting a float outside that range is undefined in C++.
  const double held = std::isnan(value) ? 0.0 : std::clamp(static_cast<double>(value), 0.0, 4294967295.0);
  return std::to_string(static_cast<uint32_t>(held)) + "%";
}

}  // namespace

std::string ConfigDiagnosticLevelTwoKRotorScreen::rate_text(float pounds_per_acre) const {
  if (units() != 1) return krotor_tenths(pounds_per_acre);
  const float kilograms = pounds_per_acre * kKRotorPoundsToKilograms;
  return krotor_tenths(kilograms / kKRotorAcresToHectares);
}

// Turns a motor speed into a meter speed. The insecticide drive has one fixed ratio, while a seed
// row takes the gear ratio of its drive section, so 120 at a ratio of 4 shows 30.0. A row with no
// section, or one outside 0 to 5, falls back to section 0. A missing section or a ratio of zero or
// less gives dashes instead of a division. The row must not be negative; row_value checks it
// before calling.
std::string ConfigDiagnosticLevelTwoKRotorScreen::meter_speed_text(int row, float speed) const {
  if (insecticide_screen()) return krotor_tenths(speed / kKRotorInsecticideMotorRatio + kKRotorTenthsRounding);
  const auto& vr = config().variable_rate();
  int section = row < vr.row_section_size() ? vr.row_section(row) : 0;
  if (section < 0 || section > kKRotorDriveSectionLimit) section = 0;
  const auto& sections = veltrin::config::active_drive_sections(config());
  if (section >= sections.size() || sections.Get(section).gear_ratio() <= 0.0f) return "---";
  const float meter = speed / sections.Get(section).gear_ratio();
  return krotor_tenths(meter + kKRotorTenthsRounding);
}

// A line without a row reads "Flow" even on a one-tank screen, so that test comes first. For the
// rest the sources are tried in order: a second seed tank's name wins over the insecticide label,
// and that over the row's hybrid.
bool ConfigDiagnosticLevelTwoKRotorScreen::tank_text(int row, int tank, std::string* text) {
  if (!_is_valid_row(row)) return krotor_put(text, krotor_tr("Flow"));
  if (shape().sub_lines <= 1) return false;
  if (text == nullptr) return true;
  std::string name;
  if (live() != nullptr && system_info_second_seed_tank(live()->system_info)) {
    name = veltrin::config::tank_name(tank);
  } else if (insecticide_screen()) {
    name = krotor_tr("Insect");
  } else if (veltrin::config::is_kprism_or_wprism_drive(config())) {
    // A tank without a hybrid on the row is named, so that its box is not blank.
    GString* hybrid = g_string_new("");
    veltrin::config::hybrid_name_for_row_or_tank(hybrid, config(), row, tank);
    // Copies the characters into the std::string before the GString that owns them is freed.
    name = hybrid->str;
    g_string_free(hybrid, TRUE);
  } else {
    name = krotor_tr("Seed");
  }
  *text = krotor_fit_tank_text(name);
  return true;
}

// Any logical column other than Volts is read as the current, so callers must pass only Volts or
// Amps. Volts show one decimal and amps two, each with its own rounding offset.
bool ConfigDiagnosticLevelTwoKRotorScreen::power_value(int logical, int module, int tank, std::string* text) const {
  // A location without a module has no power channel to read.
  if (live() == nullptr || !krotor_module_in_range(module) || tank < 0 || tank >= kDiagGroupReadings) return false;
  const DiagnosticReading& reading =
      live()->diagnostics.drive_groups[static_cast<std::size_t>(module)][static_cast<std::size_t>(tank)];
  if (logical == kKRotorVoltsColumn) return krotor_put(text, krotor_tenths(reading.a + kKRotorTenthsRounding));
  return krotor_put(text, krotor_hundredths(reading.c + kKRotorHundredthsRounding));
}

bool ConfigDiagnosticLevelTwoKRotorScreen::row_value(int logical, int row, int module, int tank, std::string* text) {
  // Power and Tank are answered before the row check because they also serve lines without a row:
  // power needs only a module, and Tank has its own text for that case.
  if (logical == kKRotorVoltsColumn || logical == kKRotorAmpsColumn) return power_value(logical, module, tank, text);
  if (logical == kKRotorTankColumn) return tank_text(row, tank, text);
  if (!_is_valid_row(row) || live() == nullptr) return false;
  const bool insecticide = insecticide_screen();
  const KRotorInsecticideRow& dose = live()->insecticide_status.rows[static_cast<std::size_t>(row)];
  const vr_drive_tank_t* drive =
      !insecticide && tank >= 0 && tank < kVrTanks
          ? &live()->drive_section_block.drive[static_cast<std::size_t>(row)].tank[static_cast<std::size_t>(tank)]
          : nullptr;
  // After this test drive is null only on the insecticide screen, which the cases below rely on
  // when they read it for a seed drive.
  if (!insecticide && drive == nullptr) return false;
  switch (logical) {
    case kKRotorActualColumn: {
      std::string shown;
      // The population belongs to the row, so both sub-lines show the same figure; without one the
      // box gets no text.
      if (!insecticide) return _format_row_population(shown, row) && krotor_put(text, shown);
      if (_format_swath_off(shown, row)) return krotor_put(text, shown);
      const auto& enabled = config().insecticide().non_seeding_row_enabled();
      const bool non_seeding = row < enabled.size() && enabled.Get(row);
      // A zero rate is replaced by the not-planting text only on a row that is not set up to apply
      // without seeding. Such a row shows its 0.0, since not planting is normal there.
      if (dose.insecticide_value == 0.0f && !non_seeding && _format_row_not_planting(shown, row, true))
        return krotor_put(text, shown);
      return krotor_put(text, rate_text(dose.insecticide_value));
    }
    case kKRotorCommandColumn: {
      if (insecticide) return krotor_put(text, rate_text(dose.vr_target));
      std::string shown;
      return _format_row_product_rate(shown, row, tank) && krotor_put(text, shown);
    }
    case kKRotorRpmActualColumn:
      // A soft or hard jam replaces the speed with a word. An encoder dropout also marks this box
      // in mark_events, but the speed stays readable.
      if (krotor_module_in_range(module) &&
          (event_active(kKRotorSoftJamEvent, module, tank) || event_active(kKRotorHardJamEvent, module, tank)))
        return krotor_put(text, krotor_tr("JAM"));
      return krotor_put(text, meter_speed_text(row, insecticide ? dose.actual_speed : drive->drive_value_1));
    case kKRotorRpmCommandColumn:
      return krotor_put(text, meter_speed_text(row, insecticide ? dose.commanded_speed : drive->drive_value_2));
    case kKRotorStabilityColumn: {
      if (insecticide) return false;
      // A fraction scaled to percent and cut off, so 0.876 shows 87%.
      return krotor_put(text, krotor_percent_text(drive->drive_value_4 * 100.0f));
    }
    case kKRotorDutyColumn: {
      // Already a percentage; the added half makes the truncation round to nearest, so 42.6 shows
      // 43%.
      return krotor_put(text, krotor_percent_text((insecticide ? dose.duty_cycle : drive->drive_value_3) + 0.5f));
    }
    case kKRotorStatusColumn: {
      if (!insecticide || opt::enable_insecticide_blocked_field == 0) return false;
      switch (dose.insecticide_state) {
        case kKRotorFlowNone:
          return krotor_put(text, krotor_tr("No Flow"));
        case kKRotorFlowing:
          return krotor_put(text, krotor_tr("OK"));
        case kKRotorFlowBlocked:
          return krotor_put(text, krotor_tr("Block"));
        default:
          // A state with no word of its own is shown as its number.
          return krotor_put(text, std::to_string(dose.insecticide_state));
      }
    }
    default:
      return false;
  }
}

// Relies on update_states having filled the cell and tank states. The text is refused for a column
// or sub-line the screen lacks, for a location whose system is absent or blocked, and for a tank
// or cell set to NONE. A displayable without a location goes on with row and module -1, which
// leaves it the "Flow" label.
bool ConfigDiagnosticLevelTwoKRotorScreen::get_value_text(int displayable, int sub_line, int column, std::string* text,
                                                          DiagState* state) {
  const KRotorScreenShape s = shape();
  const int logical = krotor_logical_column(s, column);
  if (sub_line < 0 || sub_line >= s.sub_lines || logical >= kKRotorLogicalColumns || diag() == nullptr) return false;
  const int location = _location_of(displayable);
  if (location >= 0) {
    const DiagState shown =
        diag()->system_location_states[static_cast<std::size_t>(get_system_type())][static_cast<std::size_t>(location)];
    if (shown == DiagState::NONE || shown == DiagState::BLOCKED) return false;
  }
  const int row = location >= 0 ? diag()->location_rows[static_cast<std::size_t>(location)] : -1;
  const int module = location >= 0 ? diag()->location_modules[static_cast<std::size_t>(location)] : -1;
  const int tank = krotor_tank_of_sub_line(s, sub_line);
  const DiagState cell = cell_state(displayable, sub_line, logical);
  if (tank_state(displayable, tank) == DiagState::NONE || cell == DiagState::NONE) return false;
  // Set before the text is fetched, so the caller can receive a state even when the result is
  // false.
  if (state != nullptr) *state = cell;
  return row_value(logical, row, module, tank, text);
}

bool ConfigDiagnosticLevelTwoKRotorScreen::get_value_colors(int displayable, int sub_line, int column, RgbColor* fill,
                                                            RgbColor* text) {
  const KRotorScreenShape s = shape();
  // Tank colours tell two seed tanks apart, so a screen with one tank or with insecticide keeps
  // its normal colours.
  if (s.insecticide || s.sub_lines != kKRotorMaxSubLines) return false;
  const int row = _row_of(displayable);
  if (!_is_valid_row(row)) return false;
  const int logical = krotor_logical_column(s, column);
  int tank = -1;
  if (logical == kKRotorTankColumn) {
    tank = krotor_tank_of_sub_line(s, sub_line);
  } else if (logical == kKRotorActualColumn) {
    // Does not depend on the sub-line, so both Actual boxes of a row take the same tank's colour;
    // a negative tank leaves them uncoloured.
    tank = _only_commanded_tank(row);
  }
  return tank >= 0 && _use_tank_colours(tank, fill, text);
}

}  // namespace Gui
