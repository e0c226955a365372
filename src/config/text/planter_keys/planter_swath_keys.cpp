// The swath control and lift switch keys of the planter table.
#include <vector>

#include "config/text/enum_names/enum_names.h"
#include "config/text/values/key_values.h"
#include "config/text/planter_keys/planter_key_ops.h"
#include "config/text/values/value_format.h"

namespace veltrin::config {
namespace {

using Swath = PlanterConfig_SwathControl;
using Lift = PlanterConfig_PlanterSensors_LiftSwitch;

// Rows past this count are neither read from the text nor asked for when the list is printed.
constexpr int kTextSwathRows = 54;
constexpr int64_t kMaxSwathSections = 54;
// Replaces the general limit of 54 while the three-output harness rule in read_section_count
// applies.
constexpr int64_t kMaxHarnessSections = 3;

// This creates the swath message when it is absent. Code that only needs the current value uses
// the const swath_control() instead, which creates nothing.
Swath& swath_of(PlanterConfig& config) { return *config.mutable_swath_control(); }
// Reaches through two nested messages and creates both the sensors and the lift switch entry if
// they are missing.
Lift& lift_of(PlanterConfig& config) { return *config.mutable_sensors()->mutable_lift(); }

// The upper limit depends on the control style and clutch type already in the config, so their
// lines have to be read before this one for the smaller limit to apply. With the harness, 3 is
// stored and 5 is ignored; otherwise anything up to 54 is stored.
void read_section_count(PlanterConfig& config, std::string_view text, int) {
  const Swath& swath = config.swath_control();
  // Both conditions must hold. The harness clutch type under another control style keeps the limit
  // of 54.
  const bool harness = swath.control_style() == Swath::CONTROL_DRIVELINE_DISCONNECTS &&
                       swath.clutch_type() == Swath::CLUTCH_TYPE_THREE_OUTPUT_HARNESS;
  bool ok = false;
  const int64_t count = parse_int(text, &ok);
  // Zero is a valid count. Testing the 64-bit value first keeps a negative number from turning
  // into a large unsigned one.
  if (ok && count >= 0 && count <= (harness ? kMaxHarnessSections : kMaxSwathSections)) {
    swath_of(config).set_section_count(static_cast<uint32_t>(count));
  }
}

// "Enabled" is accepted as another word for the prompt mode and is tested before the names table.
// Text that matches neither leaves the stored mode to the last step.
void read_timing_mode(PlanterConfig& config, std::string_view text, int) {
  Swath& swath = swath_of(config);
  Swath::TimingCalMode mode{};
  if (cleaned_text(text) == "Enabled") {
    swath.set_timing_cal_mode(Swath::TIMING_CAL_MODE_PROMPT);
  } else if (enum_value(kTimingCalModeNames, text, &mode)) {
    swath.set_timing_cal_mode(mode);
  }
  // Automatic mode is never left in place by this reader. The test looks at the stored mode and
  // not at the text, so it also converts an automatic mode that was there before an unrecognised
  // line.
  if (swath.timing_cal_mode() == Swath::TIMING_CAL_MODE_AUTO) swath.set_timing_cal_mode(Swath::TIMING_CAL_MODE_PROMPT);
}

// Items are matched to rows by position, and new rows start at -1. An item that is no number keeps
// the row's value, so "1,x,2" on an empty list gives 1, -1, 2. Rows beyond the end of the text are
// unchanged.
void read_swath_row_sections(PlanterConfig& config, std::string_view text, int) {
  auto* rows = swath_of(config).mutable_row_swath_section();
  const std::vector<std::string_view> pieces = split_text(text, ',');
  for (int i = 0; i < static_cast<int>(pieces.size()) && i < kTextSwathRows; ++i) {
    while (rows->size() <= i) rows->Add(-1);
    rows->Set(i, int32_or(pieces[i], rows->Get(i)));
  }
}

// The field argument is pasted into the setter name and also used as the getter, so it must be the
// exact name of a field in the swath message. Unreadable text falls back to the field's current
// value.
#define SWATH_FLOAT(key, field)                                                           \
  {                                                                                       \
    key,                                                                                  \
        [](PlanterConfig& c, std::string_view t, int) {                                   \
          swath_of(c).set_##field(float_or(t, c.swath_control().field()));                \
        },                                                                                \
        [](const PlanterConfig& c, int) { return fixed_text(c.swath_control().field()); } \
  }
// Only the exact text "Yes" sets the flag. Everything else, including "yes" and empty text, clears
// it, whereas the float and enum rows keep their old value on text they cannot read.
#define SWATH_FLAG(key, field)                                                                           \
  {                                                                                                      \
    key, [](PlanterConfig& c, std::string_view t, int) { swath_of(c).set_##field(t == "Yes"); },         \
        [](const PlanterConfig& c, int) { return std::string(print_yes_no(c.swath_control().field())); } \
  }
// The enum type is passed separately because the lambda has to declare a variable for enum_value
// to fill. An unknown name skips the setter, so the field keeps its value and no swath message is
// created.
#define SWATH_ENUM(key, field, names, type)                                                     \
  {                                                                                             \
    key,                                                                                        \
        [](PlanterConfig& c, std::string_view t, int) {                                         \
          type value{};                                                                         \
          if (enum_value(names, t, &value)) swath_of(c).set_##field(value);                     \
        },                                                                                      \
        [](const PlanterConfig& c, int) { return enum_text(names, c.swath_control().field()); } \
  }
// Works like SWATH_FLOAT, but reads and writes the lift switch inside the sensors message.
#define LIFT_FLOAT(key, field)                                                             \
  {                                                                                        \
    key,                                                                                   \
        [](PlanterConfig& c, std::string_view t, int) {                                    \
          lift_of(c).set_##field(float_or(t, c.sensors().lift().field()));                 \
        },                                                                                 \
        [](const PlanterConfig& c, int) { return fixed_text(c.sensors().lift().field()); } \
  }

// Each delay and its recommendation are separate fields under separate keys. Reading one does not
// change the other, so a recommendation takes no effect on the delay here.
const PlanterKeyOps kSwathOps[] = {
    SWATH_FLOAT("simulated_headlands_width", simulated_headlands_width),
    SWATH_ENUM("swath_control_style", control_style, kSwathControlStyleNames, Swath::ControlStyle),
    SWATH_ENUM("swath_clutch_type", clutch_type, kClutchTypeNames, Swath::ClutchType),
    {"swath_section_count", read_section_count,
     [](const PlanterConfig& c, int) { return std::to_string(c.swath_control().section_count()); }},
    {"swath_timing_calibration_mode", read_timing_mode,
     [](const PlanterConfig& c, int) { return enum_text(kTimingCalModeNames, c.swath_control().timing_cal_mode()); }},
    SWATH_FLAG("swath_control_plan_field_boundary", control_plan_field_boundary),
    SWATH_FLAG("swath_control_plan_inner_boundary", control_plan_inner_boundary),
    SWATH_FLAG("swath_control_plan_map_coverage", control_plan_map_coverage),
    SWATH_FLAG("swath_control_plan_sim_headlands", control_plan_sim_headlands),
    SWATH_ENUM("swath_control_coverage_pattern", coverage_pattern, kSwathCoveragePatternNames, Swath::CoveragePattern),
    {"swath_control_coverage_offset",
     [](PlanterConfig& c, std::string_view t, int) {
       // The current offset is the fallback for text that is not an unsigned number.
       swath_of(c).set_coverage_offset(uint32_or(t, c.swath_control().coverage_offset()));
     },
     [](const PlanterConfig& c, int) { return std::to_string(c.swath_control().coverage_offset()); }},
    SWATH_FLOAT("swath_control_start_delay", start_delay),
    SWATH_FLOAT("swath_control_start_delay_recommendation", start_delay_recommendation),
    SWATH_FLOAT("swath_control_stop_delay", stop_delay),
    SWATH_FLOAT("swath_control_stop_delay_recommendation", stop_delay_recommendation),
    SWATH_FLOAT("swath_control_stop_delay_variation", stop_delay_variation),
    SWATH_FLOAT("swath_control_stop_delay_variation_recommendation", stop_delay_variation_recommendation),
    SWATH_FLOAT("swath_control_delay_cal_meter_rps", delay_cal_meter_rps),
    SWATH_FLOAT("swath_control_delay_cal_meter_rps_recommendation", delay_cal_meter_rps_recommendation),
    {"planter_row_swath_section", read_swath_row_sections,
     [](const PlanterConfig& c, int) { return int_list_text(c.swath_control().row_swath_section(), kTextSwathRows); }},
    LIFT_FLOAT("lift_switch_lowered_percentage", lowered_percentage),
    LIFT_FLOAT("lift_switch_lifted_percentage", lifted_percentage),
    LIFT_FLOAT("lift_switch_planting_percentage", planting_percentage),
};

#undef SWATH_FLOAT
#undef SWATH_FLAG
#undef SWATH_ENUM
#undef LIFT_FLOAT

}  // namespace

// Callers get a view of the static table, so the rows must stay constant and are shared by all of
// them.
std::span<const PlanterKeyOps> swath_key_ops() { return kSwathOps; }

}  // namespace veltrin::config
