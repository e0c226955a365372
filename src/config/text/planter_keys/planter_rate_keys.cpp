// The saved rate, calibration status, liquid and row-map keys of the
// planter table.
#include <vector>

#include "config/display/display_config_text.h"
#include "config/text/key_tables/config_parts.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/key_tables/key_op_rows.h"
#include "config/text/planter_keys/planter_key_ops.h"
#include "config/values/value_utils.h"

namespace veltrin::config {
namespace {

using namespace parts;

using VariableRate = PlanterConfig_VariableRate;
using DriveSection = VariableRate::DriveSection;

// The saved modes are stored as enum numbers and not as names, so renumbering VRMode would change
// the meaning of existing text.
constexpr int64_t kLastVrMode = VariableRate::VR_MODE_AUTOMATIC_HOLD;
constexpr double kMaxManualRate = 1000000;
// These three counts fix the positions in the saved population text: items 0 to 5 are drive
// sections with two tanks each, and items 6 to 9 are serial drives. Changing the first count moves
// every serial drive.
constexpr int kSavedDriveSections = 6;
constexpr int kSavedTanks = 2;
constexpr int kSavedSerialDrives = 4;
// Limits both row maps, when reading and when printing.
constexpr int kRowMapSize = 54;
// The two maps share one reader but accept different output numbers: up to 53 for the swath
// outputs and up to 63 for the connector outputs. In both, -1 is the lowest value taken.
constexpr int kLastSwathOutput = 53;
constexpr int kLastConnectorOutput = 63;

// An enum number 0..4; any other text changes and creates nothing.
bool saved_mode_of(std::string_view text, VariableRate::VRMode* mode) {
  // Empty text is refused before parsing, so the outcome does not depend on what parse_int makes
  // of it.
  if (text.empty()) return false;
  bool ok = false;
  const int64_t value = parse_int(text, &ok);
  // The range is checked before the cast, which would otherwise accept a number that has no
  // enumerator. *mode is written only after this test has passed.
  if (!ok || value < 0 || value > kLastVrMode) return false;
  *mode = static_cast<VariableRate::VRMode>(value);
  return true;
}

void read_saved_seeding_mode(PlanterConfig& config, std::string_view text, int) {
  VariableRate::VRMode mode{};
  if (saved_mode_of(text, &mode)) rate(config).set_saved_seeding_mode(mode);
}

void read_saved_liquid_mode(PlanterConfig& config, std::string_view text, int) {
  VariableRate::VRMode mode{};
  if (saved_mode_of(text, &mode)) rate(config).set_saved_liquid_mode(mode);
}

// The text is parsed into a local value first, so empty, unreadable or out-of-range text leaves
// the saved rate as it was.
void read_saved_liquid_rate(PlanterConfig& config, std::string_view text, int) {
  double value = 0;
  if (!text.empty() && parse_double_in_range(&value, text, 0, kMaxManualRate)) {
    rate(config).set_saved_liquid_manual_rate(value);
  }
}

// Adds default entries until the index exists, then returns that entry for editing. The index must
// not be negative.
template <typename Message>
Message& grown_to(google::protobuf::RepeatedPtrField<Message>* list, int index) {
  while (list->size() <= index) list->Add();
  return *list->Mutable(index);
}

// The drive's manual population, only when the text holds a rate in range.
template <typename Drive>
void read_manual_rate(Drive& drive, std::string_view text) {
  double value = 0;
  if (parse_double_in_range(&value, text, 0, kMaxManualRate)) drive.set_manual_population(value);
}

// "t0|t1" for six drive sections, then one value for each of four serial
// drives, all comma separated.
void read_saved_manual_population(PlanterConfig& config, std::string_view text, int mode) {
  // Mode 1 selects the sidedress lists and any other mode the planting lists. Sections and serial
  // drives have to switch together, as they share one line of text.
  VariableRate& vr = rate(config);
  auto* sections = mode == 1 ? vr.mutable_sidedress_drive_section() : vr.mutable_planting_drive_section();
  auto* serials = mode == 1 ? vr.mutable_sidedress_serial_drive() : vr.mutable_planting_serial_drive();
  const std::vector<std::string_view> items = split_text(text, ',');
  const int count = static_cast<int>(items.size());
  // Stops at the end of the text, so a short line leaves the remaining sections as they were.
  for (int d = 0; d < kSavedDriveSections && d < count; ++d) {
    DriveSection& section = grown_to(sections, d);
    // The section was already created above, so a blank item still holds its place. On an empty
    // list, ",100|200" gives an unset section 0 and puts 100 and 200 into the tanks of section 1.
    if (items[d].empty()) continue;
    const std::vector<std::string_view> tanks = split_text(items[d], '|');
    // A single value such as "100" sets only the first tank and does not create the second. Values
    // after the second bar are ignored.
    for (int t = 0; t < kSavedTanks && t < static_cast<int>(tanks.size()); ++t) {
      read_manual_rate(grown_to(section.mutable_tank(), t), tanks[t]);
    }
  }
  // Serial drives start after the six section items, so item 6 goes to drive 0 and item 9 to drive
  // 3. A line with six items or fewer leaves them alone.
  for (int s = 0; s < kSavedSerialDrives && kSavedDriveSections + s < count; ++s) {
    read_manual_rate(grown_to(serials, s), items[kSavedDriveSections + s]);
  }
}

// Writes the full layout of twelve tank values and four serial values, whatever the config holds.
// The reader goes by position, so leaving out an absent drive would shift all that follow.
std::string saved_manual_population_text(const PlanterConfig& config, int mode) {
  const VariableRate& vr = config.variable_rate();
  const auto& sections = mode == 1 ? vr.sidedress_drive_section() : vr.planting_drive_section();
  const auto& serials = mode == 1 ? vr.sidedress_serial_drive() : vr.planting_serial_drive();
  std::string text;
  for (int d = 0; d < kSavedDriveSections; ++d) {
    if (d > 0) text += ',';
    for (int t = 0; t < kSavedTanks; ++t) {
      if (t > 0) text += '|';
      // The section count is tested first, since the tank count may only be asked of a section
      // that exists.
      const bool present = d < sections.size() && t < sections.Get(d).tank_size();
      text += fixed_text(present ? sections.Get(d).tank(t).manual_population() : 0.0);
    }
  }
  for (int s = 0; s < kSavedSerialDrives; ++s) {
    text += ',' + fixed_text(s < serials.size() ? serials.Get(s).manual_population() : 0.0);
  }
  return text;
}

// Item i of the comma list into entry i (the list lengthened with -1),
// only when it reads as a number in -1..last; entries past the text keep
// their value.
void read_row_map(google::protobuf::RepeatedField<int32_t>* map, std::string_view text, int last) {
  // Reading "3,x,7" into an empty map gives 3, -1, 7: the bad item keeps the padding value and the
  // later ones stay in position. Items beyond the 54th are dropped.
  const std::vector<std::string_view> items = split_text(text, ',');
  for (int i = 0; i < kRowMapSize && i < static_cast<int>(items.size()); ++i) {
    while (map->size() <= i) map->Add(-1);
    int32_t value = 0;
    if (parse_int_in_range(&value, items[i], -1, last)) map->Set(i, value);
  }
}

// The drive population row is the one here whose own functions look at the mode. The two mode rows
// and the two map rows use the same field in planting and sidedress context.
const PlanterKeyOps kRateOps[] = {
    {"saved_variable_rate_mode", read_saved_seeding_mode,
     [](const PlanterConfig& c, int) {
       // Printed as a number because read_saved_seeding_mode accepts nothing else; a name would be
       // rejected on the next read.
       return std::to_string(static_cast<uint32_t>(c.variable_rate().saved_seeding_mode()));
     }},
    {"saved_manual_population", read_saved_manual_population, saved_manual_population_text},
    {"saved_liquid_variable_rate_mode", read_saved_liquid_mode,
     [](const PlanterConfig& c, int) {
       return std::to_string(static_cast<uint32_t>(c.variable_rate().saved_liquid_mode()));
     }},
    {"saved_liquid_manual_rate", read_saved_liquid_rate,
     [](const PlanterConfig& c, int) { return fixed_text(c.variable_rate().saved_liquid_manual_rate()); }},
    ORV_KEY_ENUM("cal_status_lift_switch", lift, cal_status, kCalibrationStatusNames),
    ORV_KEY_ENUM("cal_status_vr_drive", rate, gear_ratio_cal_status, kCalibrationStatusNames),
    ORV_KEY_ENUM("cal_status_radar_pulses", radar, cal_status, kCalibrationStatusNames),
    ORV_KEY_ENUM("cal_status_liquid_drive", rate, liquid_cal_status, kCalibrationStatusNames),
    {"row_physical_outputs",
     [](PlanterConfig& c, std::string_view t, int) {
       // The limit passed here is the only difference from the way custom_tk_row_map is read,
       // apart from the target list.
       read_row_map(c.mutable_swath_control()->mutable_row_physical_output(), t, kLastSwathOutput);
     },
     [](const PlanterConfig& c, int) { return int_list_text(c.swath_control().row_physical_output(), kRowMapSize); }},
    ORV_KEY_UINT32("liquid_cal_revs", rate, liquid_cal_revs),
    ORV_KEY_UINT32("liquid_cal_rpms", rate, liquid_cal_rpm),
    ORV_KEY_FLOAT("liquid_flow_cal_factor", liquid, flow_cal_factor),
    ORV_KEY_FLOAT("liquid_pressure_max_psi", liquid, pressure_max_psi),
    ORV_KEY_UINT32("liquid_prescription_scale", rate, liquid_prescription_scale),
    ORV_KEY_UINT32("liquid_pressure_avg_window", liquid, pressure_avg_window),
    ORV_KEY_UINT32("liquid_rate_avg_window", liquid, flow_rate_avg_window),
    ORV_KEY_FLOAT("liquid_quick_adjust_increment", rate, liquid_quick_adjust_increment),
    {"custom_tk_row_map",
     [](PlanterConfig& c, std::string_view t, int) {
       read_row_map(c.mutable_planter()->mutable_row_tk_output(), t, kLastConnectorOutput);
     },
     [](const PlanterConfig& c, int) { return int_list_text(c.planter().row_tk_output(), kRowMapSize); }},
    ORV_KEY_FLOAT("swath_clutch_cal_speed", swath, clutch_cal_speed),
    ORV_KEY_YES_FLAG("enable_liquid_swath_control", swath, liquid_swath_control_enabled),
};

}  // namespace

// Exposes the table without copying it; the array behind the span lives as long as the program.
std::span<const PlanterKeyOps> rate_key_ops() { return kRateOps; }

}  // namespace veltrin::config
