// The down-force control profiles found for the configured targets, in
// every configuration form, and the air-spring settings that follow the
// down-force and lift-force systems.
#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"
#include "config/change/config_views.h"
#include "config/down_force/down_force_profiles.h"
#include "config/upgrade/upgrade_rules.h"

namespace veltrin::config {
namespace {

using ProfileDownForce = PlanterConfig_DownForce;
using ProfileNimbrel = PlanterConfig_Nimbrel;

// Tests how configured targets lead to a down-force control profile and how the air-spring
// settings follow the chosen systems. Each profile case is turned into a configuration and looked
// up through the four reading forms of ConfigViews, which must agree. In custom mode the result
// must also be the expected entry of the gain's own table. The air-spring cases instead run a
// writing rule on a plain message and on a tree, both starting empty.
struct ProfileCase {
  const char* what;
  ProfileDownForce::DownForceSystem system;
  ProfileDownForce::ControlMode mode;
  ProfileDownForce::ControlGain gain;
  float margin;
  int32_t contact;
  // When true, a target without its own row finds nothing: 50 gives row 6 of the stable table, 51
  // gives no profile. When false, the nearest row is taken.
  bool exact;
  // Rows to move from the one found, held at the ends of the usable range: from row 6 a step of 2
  // reaches row 8, and a step of 40 stops at row 14, the last of 15.
  int step;
  // The profile's targets; a negative row means none is found.
  int row;
  float margin_target;
  int32_t contact_target;
};

constexpr auto kSprings = ProfileDownForce::DOWN_FORCE_SYSTEM_AIRBAGS;
constexpr auto kKalvorn = ProfileDownForce::DOWN_FORCE_SYSTEM_KALVORN;
constexpr auto kCustom = ProfileDownForce::CONTROL_MODE_CUSTOM;
constexpr auto kStable = ProfileDownForce::CONTROL_GAIN_STABLE;
constexpr auto kModerate = ProfileDownForce::CONTROL_GAIN_MODERATE;
constexpr auto kAggressive = ProfileDownForce::CONTROL_GAIN_AGGRESSIVE;

TEST(DownForceProfiles, TheConfiguredTargetsFindTheirProfile) {
  // Ties depend on the gain: stable 35 keeps row 4 with 30, while moderate 30 takes row 5 with 35.
  // The aggressive table is narrowed on springs, where a step of -1 from margin 5 stays on row 4
  // and a step of 3 from 160 stays on row 19. Kalvorn may use the rows outside that span, down to
  // -20 at row 0 and up to 195 at row 23. The light cases show that a fixed mode ignores targets,
  // exactness and step.
  const ProfileCase cases[] = {
      {"moderate tie: the later row", kSprings, kCustom, kModerate, 30, 100, false, 0, 5, 35, 100},
      {"stable tie: the earlier row", kSprings, kCustom, kStable, 35, 100, false, 0, 4, 30, 100},
      {"an exact row", kSprings, kCustom, kStable, 50, 100, true, 0, 6, 50, 100},
      {"exact without a row", kSprings, kCustom, kStable, 51, 100, true, 0, -1, 0, 0},
      {"a step from the row", kSprings, kCustom, kStable, 50, 100, true, 2, 8, 70, 100},
      {"a step past the table", kSprings, kCustom, kStable, 50, 100, true, 40, 14, 130, 100},
      {"aggressive: no negative margins", kSprings, kCustom, kAggressive, 5, 100, false, -1, 4, 5, 100},
      {"aggressive: nothing above 160", kSprings, kCustom, kAggressive, 160, 100, false, 3, 19, 160, 100},
      {"aggressive Kalvorn: every row", kKalvorn, kCustom, kAggressive, 190, 100, false, 5, 23, 195, 100},
      {"aggressive Kalvorn: negative rows", kKalvorn, kCustom, kAggressive, -20, 80, true, 0, 0, -20, 80},
      {"light on springs", kSprings, ProfileDownForce::CONTROL_MODE_LIGHT, kStable, 51, 3, true, 7, 0, 0, 80},
      {"light on Kalvorn", kKalvorn, ProfileDownForce::CONTROL_MODE_LIGHT, kStable, 51, 3, true, 7, 0, 50, 100},
      {"standard on springs", kSprings, ProfileDownForce::CONTROL_MODE_STANDARD, kStable, 0, 0, false, 0, 0, 60, 100},
      {"heavy on Kalvorn", kKalvorn, ProfileDownForce::CONTROL_MODE_HEAVY, kStable, 0, 0, false, 0, 0, 150, 100},
      {"manual on springs", kSprings, ProfileDownForce::CONTROL_MODE_MANUAL, kStable, 0, 0, false, 0, 0, 20, 100},
  };
  for (const ProfileCase& c : cases) {
    PlanterConfig config;
    ProfileDownForce& down_force = *config.mutable_down_force();
    down_force.set_down_force_system(c.system);
    down_force.set_control_mode(c.mode);
    down_force.set_control_gain(c.gain);
    down_force.set_margin_target(c.margin);
    down_force.set_ground_contact_target(c.contact);
    const ConfigViews views(config);
    // The result type is spelled out because it cannot be deduced from the lambda.
    for (const auto& [form, profile] : views.each<const DownForceControlProfile*>(
             [&c](const auto& view) { return find_down_force_profile(view, c.exact, c.step); })) {
      SCOPED_TRACE(testing::Message() << c.what << " (" << form << ")");
      if (c.row < 0) {
        EXPECT_EQ(profile, nullptr);
        continue;
      }
      // A failed assertion leaves the whole test here, before the null profile would be read
      // below.
      ASSERT_NE(profile, nullptr);
      EXPECT_EQ(profile->margin_target, c.margin_target);
      EXPECT_EQ(profile->ground_contact_target, c.contact_target);
      if (c.mode == kCustom) {
        // Addresses are compared, so another row with the same targets would not pass. For the
        // fixed modes the row is merely a sign that a profile is expected, not a position.
        EXPECT_EQ(profile, &custom_down_force_profiles(c.gain)[static_cast<std::size_t>(c.row)]);
      }
    }
  }
}

TEST(DownForceProfiles, AnUndeclaredModeHasNoProfile) {
  EXPECT_EQ(fixed_down_force_profile(5, false), nullptr);
  EXPECT_EQ(fixed_down_force_profile(-1, true), nullptr);
  // Custom is a declared mode, but its profile depends on the targets, so the fixed lookup has
  // none to give.
  EXPECT_EQ(fixed_down_force_profile(ProfileDownForce::CONTROL_MODE_CUSTOM, false), nullptr);
  // The last rows expected above, 14 for stable and 23 for aggressive, depend on these sizes.
  EXPECT_EQ(custom_down_force_profiles(kStable).size(), 15u);
  EXPECT_EQ(custom_down_force_profiles(kModerate).size(), 16u);
  EXPECT_EQ(custom_down_force_profiles(kAggressive).size(), 24u);
  EXPECT_TRUE(custom_down_force_profiles(3).empty());
}

TEST(DownForceProfiles, AirSpringsFollowTheDownForceAndLiftSystems) {
  const auto kNoLift = ProfileDownForce::LIFT_FORCE_SYSTEM_NONE;
  const auto kLift = ProfileDownForce::LIFT_FORCE_SYSTEM_VT_AIRBAGS;
  const struct {
    ProfileDownForce::DownForceSystem system;
    ProfileDownForce::LiftForceSystem lift;
    // The cases whose system differs from this one expect an airbag count, 2 for dual airbags and
    // 1 otherwise. The case where both are dual airbags expects the count to stay unwritten.
    ProfileDownForce::DownForceSystem committed;
    ProfileNimbrel::AirSpringType type;
    int airbags;  // 0: not written
  } cases[] = {
      {ProfileDownForce::DOWN_FORCE_SYSTEM_DUAL_AIRBAGS, kNoLift, kSprings,
       ProfileNimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY, 2},
      {ProfileDownForce::DOWN_FORCE_SYSTEM_DUAL_AIRBAGS, kLift, ProfileDownForce::DOWN_FORCE_SYSTEM_DUAL_AIRBAGS,
       ProfileNimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT, 0},
      {ProfileDownForce::DOWN_FORCE_SYSTEM_SIDE_SPRINGS, kLift, kSprings, ProfileNimbrel::AIR_SPRING_TYPE_LIFT_ONLY, 1},
      {ProfileDownForce::DOWN_FORCE_SYSTEM_OTHER, kNoLift, kSprings, ProfileNimbrel::AIR_SPRING_TYPE_NONE, 1},
      {kKalvorn, kNoLift, kSprings, ProfileNimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY, 1},
  };
  for (const auto& c : cases) {
    // Starting from an empty configuration means that a field present in the result was put there
    // by the rule.
    for (const auto& [form, result] : written_in_each_form(PlanterConfig{}, [&c](auto& written) {
           update_nimbrel_springs(written, c.system, c.lift, c.committed);
         })) {
      SCOPED_TRACE(testing::Message() << "system " << c.system << " lift " << c.lift << " (" << form << ")");
      EXPECT_TRUE(result.nimbrel().has_air_spring_type());
      EXPECT_EQ(result.nimbrel().air_spring_type(), c.type);
      EXPECT_EQ(result.nimbrel().has_down_airbag_count(), c.airbags != 0);
      if (c.airbags != 0) {
        EXPECT_EQ(result.nimbrel().down_airbag_count(), static_cast<uint32_t>(c.airbags));
      }
    }
  }
}

}  // namespace
}  // namespace veltrin::config
