// The limit operations over a change-set handle: each bound follows the
// settings the change set sees, its own writes laid over the stored
// configuration.
#include "config/change/limit_operations.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change/drive_lists.h"
#include "ct_generated/ct_wrappers.h"
#include "support/recording_config_manager.h"

namespace veltrin::config {
namespace {

using Handle = ChangeSet<CTPlanterConfig>;
using LimitsDownForce = PlanterConfig_DownForce;
using LimitsSwath = PlanterConfig_SwathControl;
using LimitsDrive = PlanterConfig_VariableRate_DriveSection;

// Tests that limits follow the settings in an open change set and not just the stored
// configuration. Each case writes its change into the handle's tree, asks a limit function through
// that same handle, and compares the answer as text. Numeric bounds become "low..high" and choices
// become a row of numbers, so one table can hold limits of different types. The drive cases differ
// in that they write the brand while asking.
template <class T>
std::string bounds_text(const ValueLimits<T>& limits) {
  T low{};
  T high{};
  // Both ends must exist; a limit with just one of them is also reported as "none".
  if (!limits.lowest_allowed(&low) || !limits.highest_allowed(&high)) return "none";
  std::ostringstream text;
  // The plus sign promotes a character-sized type to int, which would otherwise be printed as a
  // character.
  text << +low << ".." << +high;
  return text.str();
}

// A space follows each number, including the last, so expected texts such as "0 10 11 12 " end
// with one. The order of the options counts too.
std::string options_text(const ValueLimits<LimitsSwath::ClutchType>& limits) {
  std::ostringstream text;
  for (const auto option : limits.options) text << static_cast<int>(option) << " ";
  return text.str();
}

// The drive section 0 of the planting list, with the brand in the change.
const PlanterConfig_VariableRate_CTDriveSection& drive_of_brand(const Handle& handle, LimitsDrive::Brand brand) {
  // Section 0 has to exist before it can be fetched for writing, and the list may still be empty.
  change::grow_active_drive_sections(handle.tree(), 1);
  auto* drive = change::mutable_active_drive_section(handle.tree(), 0);
  drive->set_brand(brand);
  // The reference points into the handle's tree, so it must not be used after the handle is gone.
  return *drive;
}

struct LimitCase {
  const char* what;
  std::function<void(CTPlanterConfig&)> change;  // written into the change set first
  // May write as well as read: the handle is const, yet its tree can be changed through it.
  std::function<std::string(const Handle&)> ask;
  std::string expected;
};

void no_change(CTPlanterConfig&) {}

void to_kalvorn(CTPlanterConfig& tree) {
  tree.mutable_down_force()->set_down_force_system(LimitsDownForce::DOWN_FORCE_SYSTEM_KALVORN);
  tree.mutable_down_force()->set_applied_force_units(LimitsDownForce::APPLIED_FORCE_UNITS_PSI);
  tree.mutable_kalvorn()->set_applied_force_max(5000.0f);
  tree.mutable_kalvorn()->set_applied_force_min(-5000.0f);
}

// Style and clutch type are written together; with both in the change the highest section count
// drops from 54 to 3.
void to_harness(CTPlanterConfig& tree) {
  tree.mutable_swath_control()->set_control_style(LimitsSwath::CONTROL_DRIVELINE_DISCONNECTS);
  tree.mutable_swath_control()->set_clutch_type(LimitsSwath::CLUTCH_TYPE_THREE_OUTPUT_HARNESS);
}

// The style alone widens the clutch choices from the single option 0 to 0, 10, 11 and 12, without
// a clutch type being written.
void to_krotor_style(CTPlanterConfig& tree) {
  tree.mutable_swath_control()->set_control_style(LimitsSwath::CONTROL_KROTOR);
}

std::vector<LimitCase> limit_cases() {
  const auto margin = [](const Handle& h) { return bounds_text(custom_margin_target_limits(h)); };
  const auto down = [](const Handle& h) { return bounds_text(down_pressure_target_limits(h)); };
  const auto lift = [](const Handle& h) { return bounds_text(lift_pressure_target_limits(h)); };
  const auto sections = [](const Handle& h) { return bounds_text(swath_section_count_limits(h)); };
  const auto clutches = [](const Handle& h) { return options_text(swath_clutch_type_limits(h)); };
  // The brand is captured by value because the returned function is called long after this one has
  // ended.
  const auto encoder = [](LimitsDrive::Brand brand) {
    // The brand is in the tree before the limits are worked out, since arguments are evaluated
    // before the call.
    return [brand](const Handle& h) { return bounds_text(drive_encoder_pulses_limits(h, drive_of_brand(h, brand))); };
  };
  const auto pwm = [](LimitsDrive::Brand brand) {
    return [brand](const Handle& h) { return bounds_text(drive_pwm_frequency_limits(h, drive_of_brand(h, brand))); };
  };
  // A brand with a fixed value shows up as two equal ends, such as 100..100. The recommendation
  // starts at -1, one below the stop delay variation itself.
  return {
      {"custom margin, springs", no_change, margin, "0..160"},
      {"custom margin, Kalvorn in the change", to_kalvorn, margin, "-60..195"},
      {"down pressure, springs", no_change, down, "10..120"},
      {"lift pressure, springs", no_change, lift, "10..100"},
      {"down pressure, Kalvorn in the change", to_kalvorn, down, "0..2800"},
      {"lift pressure, Kalvorn in the change", to_kalvorn, lift, "0..3100"},
      {"applied force min", no_change, [](const Handle& h) { return bounds_text(applied_force_min_limits(h)); },
       "-450..0"},
      {"applied force max", no_change, [](const Handle& h) { return bounds_text(applied_force_max_limits(h)); },
       "0..650"},
      {"section count", no_change, sections, "0..54"},
      {"section count, harness in the change", to_harness, sections, "0..3"},
      {"clutch types, disabled style", no_change, clutches, "0 "},
      {"clutch types, kRotor style in the change", to_krotor_style, clutches, "0 10 11 12 "},
      {"stop delay variation", no_change, [](const Handle& h) { return bounds_text(stop_delay_variation_limits(h)); },
       "0..100"},
      {"stop delay variation recommendation", no_change,
       [](const Handle& h) { return bounds_text(stop_delay_variation_recommendation_limits(h)); }, "-1..100"},
      {"encoder pulses, kRotor", no_change, encoder(LimitsDrive::VR_DRIVE_BRAND_KROTOR), "10..1500"},
      {"encoder pulses, Veltrin", no_change, encoder(LimitsDrive::VR_DRIVE_BRAND_VELTRIN), "100..100"},
      {"encoder pulses, Deere", no_change, encoder(LimitsDrive::VR_DRIVE_BRAND_DEERE), "360..360"},
      {"PWM frequency, custom", no_change, pwm(LimitsDrive::VR_DRIVE_BRAND_CUSTOM), "100..300"},
      {"PWM frequency, Deere", no_change, pwm(LimitsDrive::VR_DRIVE_BRAND_DEERE), "175..175"},
      {"PWM frequency, Kinze", no_change, pwm(LimitsDrive::VR_DRIVE_BRAND_KINZE), "150..150"},
  };
}

TEST(LimitOperationsTest, TheBoundsFollowTheSettingsTheChangeSetSees) {
  for (const LimitCase& c : limit_cases()) {
    SCOPED_TRACE(c.what);
    // A new manager and handle for each case keep one case's changes out of the next. The manager
    // is declared first, so it is destroyed after the handle that works against it.
    ScopedConfigManager manager;
    const Handle handle;
    c.change(handle.tree());
    EXPECT_EQ(c.ask(handle), c.expected);
  }
}

}  // namespace
}  // namespace veltrin::config
