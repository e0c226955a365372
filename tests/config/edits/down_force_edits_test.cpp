// The down-force operations that keep the settings following a system,
// mode or target consistent: the control-table targets, the gain steps, the
// relative pressure targets, the systems' lift and air springs, and the
// load-row gains of the sensor type.
#include "config/edits/down_force/down_force_edits.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlanterConfig.pb.h"
#include "edit_outcome.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;
using veltrin::config::PlanterConfig_Nimbrel;
using DownForce = PlanterConfig_DownForce;
using Handle = ChangeSet<CTPlanterConfig>;

// Only the system and the mode are set. Each test adds the other fields it depends on, and
// whatever stays unset reads as its default.
PlanterConfig with_down_force(DownForce::DownForceSystem system, DownForce::ControlMode mode) {
  PlanterConfig config;
  config.mutable_down_force()->set_down_force_system(system);
  config.mutable_down_force()->set_control_mode(mode);
  return config;
}

// The gain and targets go into the fields in force, and the custom copies stay unset. A custom
// value found in a committed change was therefore put there by the edit. The airbag system also
// means that the limits without Kalvorn apply.
PlanterConfig in_custom_mode(DownForce::ControlGain gain, float margin, int32_t contact) {
  PlanterConfig config = with_down_force(DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, DownForce::CONTROL_MODE_CUSTOM);
  config.mutable_down_force()->set_control_gain(gain);
  config.mutable_down_force()->set_margin_target(margin);
  config.mutable_down_force()->set_ground_contact_target(contact);
  return config;
}

// The one committed change; an empty configuration when there is none.
PlanterConfig committed_change(const EditOutcome& outcome) {
  // These are EXPECT checks because the ASSERT forms return without a value and cannot be used in
  // a function that returns one. A failure therefore runs on to the next line, which must cope
  // with an empty list.
  EXPECT_TRUE(outcome.result.ok) << outcome.result.message;
  EXPECT_EQ(outcome.committed.size(), 1u);
  // The configuration is returned by value because callers pass a temporary outcome, which is gone
  // once their statement ends.
  return outcome.committed.empty() ? PlanterConfig() : outcome.committed[0];
}

// The table is looked up by system and mode together: standard mode asks for 100 lb on Kalvorn but
// 60 lb on airbags. Starting from manual mode with the aggressive gain makes both the targets and
// the return to moderate visible.
TEST(DownForceEditsTest, AControlModeTakesItsTableTargetsAndTheModerateGain) {
  struct Case {
    DownForce::DownForceSystem system;
    DownForce::ControlMode mode;
    float margin;
    int32_t contact;
  };
  const Case cases[] = {
      {DownForce::DOWN_FORCE_SYSTEM_KALVORN, DownForce::CONTROL_MODE_STANDARD, 100, 100},
      {DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, DownForce::CONTROL_MODE_STANDARD, 60, 100},
      {DownForce::DOWN_FORCE_SYSTEM_SIDE_SPRINGS, DownForce::CONTROL_MODE_LIGHT, 0, 80},
      {DownForce::DOWN_FORCE_SYSTEM_KALVORN, DownForce::CONTROL_MODE_HEAVY, 150, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DownForce::ControlMode_Name(c.mode) + " on " + DownForce::DownForceSystem_Name(c.system));
    PlanterConfig current = with_down_force(c.system, DownForce::CONTROL_MODE_MANUAL);
    current.mutable_down_force()->set_control_gain(DownForce::CONTROL_GAIN_AGGRESSIVE);
    const PlanterConfig change = committed_change(
        run_edit(current, [&](Handle h) { return set_down_force_control_mode(std::move(h), c.mode); }));
    EXPECT_EQ(change.down_force().margin_target(), c.margin);
    EXPECT_EQ(change.down_force().ground_contact_target(), c.contact);
    EXPECT_EQ(change.down_force().control_gain(), DownForce::CONTROL_GAIN_MODERATE);
    // A fixed mode leaves the custom margin out of the change, so the operator's custom settings
    // survive and can be restored when custom mode is chosen again.
    EXPECT_FALSE(change.down_force().has_custom_margin_target());
  }
}

TEST(DownForceEditsTest, ManualModeWritesOnlyTheModeAndTheModerateGain) {
  const PlanterConfig current = in_custom_mode(DownForce::CONTROL_GAIN_STABLE, 40, 100);
  const PlanterConfig change = committed_change(run_edit(
      current, [](Handle h) { return set_down_force_control_mode(std::move(h), DownForce::CONTROL_MODE_MANUAL); }));
  // A committed change holds just the fields that were written, and the printed form lists those
  // that are set. The text therefore also proves that the margin of 40 and the contact of 100 were
  // not written again. Later tests use the same property when they read a has_ check as "was
  // written".
  EXPECT_EQ(change.ShortDebugString(),
            "down_force { control_mode: CONTROL_MODE_MANUAL control_gain: CONTROL_GAIN_MODERATE }");
}

// The custom settings are kept beside the ones in force while standard mode runs. On the switch,
// the custom margin of 42 is first moved to a row of the control table, and the resulting 40 is
// stored in both places so that they agree.
TEST(DownForceEditsTest, CustomModeRestoresTheCustomGainAndTargetsOnATableRow) {
  PlanterConfig current = with_down_force(DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, DownForce::CONTROL_MODE_STANDARD);
  current.mutable_down_force()->set_custom_control_gain(DownForce::CONTROL_GAIN_STABLE);
  current.mutable_down_force()->set_custom_margin_target(42);  // nearest stable row: 40 lb, 100 %
  current.mutable_down_force()->set_custom_ground_contact_target(100);
  const PlanterConfig change = committed_change(run_edit(
      current, [](Handle h) { return set_down_force_control_mode(std::move(h), DownForce::CONTROL_MODE_CUSTOM); }));
  EXPECT_EQ(change.down_force().control_gain(), DownForce::CONTROL_GAIN_STABLE);
  EXPECT_EQ(change.down_force().margin_target(), 40);
  EXPECT_EQ(change.down_force().custom_margin_target(), 40);
  EXPECT_EQ(change.down_force().ground_contact_target(), 100);
}

// Steps that would leave the range or skip a gain upwards change nothing: stable by 2 stays stable
// and does not reach aggressive. Downwards a larger step still counts, so moderate by -3 gives
// stable, and aggressive by -2 goes straight there.
TEST(DownForceEditsTest, AGainStepMovesOneGainAtATimeExceptAggressiveDownTwo) {
  struct Case {
    DownForce::ControlGain from;
    int32_t step;
    DownForce::ControlGain to;
  };
  const Case cases[] = {
      {DownForce::CONTROL_GAIN_STABLE, 1, DownForce::CONTROL_GAIN_MODERATE},
      {DownForce::CONTROL_GAIN_STABLE, 2, DownForce::CONTROL_GAIN_STABLE},
      {DownForce::CONTROL_GAIN_STABLE, -1, DownForce::CONTROL_GAIN_STABLE},
      {DownForce::CONTROL_GAIN_MODERATE, 1, DownForce::CONTROL_GAIN_AGGRESSIVE},
      {DownForce::CONTROL_GAIN_MODERATE, -3, DownForce::CONTROL_GAIN_STABLE},
      {DownForce::CONTROL_GAIN_AGGRESSIVE, -1, DownForce::CONTROL_GAIN_MODERATE},
      {DownForce::CONTROL_GAIN_AGGRESSIVE, -2, DownForce::CONTROL_GAIN_STABLE},
      {DownForce::CONTROL_GAIN_AGGRESSIVE, 1, DownForce::CONTROL_GAIN_AGGRESSIVE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DownForce::ControlGain_Name(c.from) + " by " + std::to_string(c.step));
    const PlanterConfig change = committed_change(run_edit(in_custom_mode(c.from, 60, 100), [&](Handle h) {
      return step_down_force_custom_control(std::move(h), c.step, 0);
    }));
    EXPECT_EQ(change.down_force().custom_control_gain(), c.to);
    // The custom gain is written even when the step has no effect, but the gain in force is
    // written only when it differs. For stable by -1 the change holds the custom gain alone.
    EXPECT_EQ(change.down_force().has_control_gain(), c.to != c.from);
    if (c.to != c.from) {
      EXPECT_EQ(change.down_force().control_gain(), c.to);
    }
  }
}

TEST(DownForceEditsTest, ATargetStepStaysWithinTheUsableRowsOfTheGain) {
  // Aggressive rows run from a margin of -20 to 195 lb; without Kalvorn the
  // custom margin limits (0 to 160 lb) leave the rows from 5 to 160 lb.
  struct Case {
    float margin;
    int32_t step;
    float to_margin;
  };
  // The step counts table rows, not pounds: one step up from 90 gives 100. A step of 0 still
  // snaps, taking 92 to the row at 90. Steps past either end stop at the last usable row, so -100
  // from 90 gives 5 and 3 from 160 stays there.
  const Case cases[] = {{160, 3, 160}, {90, -100, 5}, {90, 1, 100}, {92, 0, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.margin) + " by " + std::to_string(c.step));
    const PlanterConfig change =
        committed_change(run_edit(in_custom_mode(DownForce::CONTROL_GAIN_AGGRESSIVE, c.margin, 100),
                                  [&](Handle h) { return step_down_force_custom_control(std::move(h), 0, c.step); }));
    EXPECT_EQ(change.down_force().margin_target(), c.to_margin);
    EXPECT_EQ(change.down_force().custom_margin_target(), c.to_margin);
    EXPECT_EQ(change.down_force().custom_ground_contact_target(), 100);
  }
}

// The step starts from the stored custom settings and not from the targets of heavy mode. The gain
// moves first, from stable to moderate, and the target is then stepped in the moderate rows: 70 is
// nearest to 65, and one row further is 80.
TEST(DownForceEditsTest, AStepFromAFixedModeSwitchesToCustomWithTheCustomSettings) {
  PlanterConfig current = with_down_force(DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, DownForce::CONTROL_MODE_HEAVY);
  current.mutable_down_force()->set_custom_control_gain(DownForce::CONTROL_GAIN_STABLE);
  current.mutable_down_force()->set_custom_margin_target(70);
  const PlanterConfig change =
      committed_change(run_edit(current, [](Handle h) { return step_down_force_custom_control(std::move(h), 1, 1); }));
  EXPECT_EQ(change.down_force().control_mode(), DownForce::CONTROL_MODE_CUSTOM);
  EXPECT_EQ(change.down_force().control_gain(), DownForce::CONTROL_GAIN_MODERATE);
  EXPECT_EQ(change.down_force().margin_target(), 80);  // moderate's row after the one at 65 lb
}

// In a fixed mode the requested margin has no influence: 75 under standard on airbags gives that
// mode's 60. In custom mode 44 goes to 40. The two ties lie halfway between rows, 45 between 40
// and 50, and 50 between 45 and 55.
TEST(DownForceEditsTest, AMarginTargetSnapsToTheNearestRowOrTheFixedModesRow) {
  struct Case {
    PlanterConfig current;
    float margin;
    float to_margin;
  };
  const Case cases[] = {
      {with_down_force(DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, DownForce::CONTROL_MODE_STANDARD), 75, 60},
      {in_custom_mode(DownForce::CONTROL_GAIN_STABLE, 60, 100), 44, 40},
      // A tie takes the earlier row, under the moderate gain the later one.
      {in_custom_mode(DownForce::CONTROL_GAIN_STABLE, 60, 100), 45, 40},
      {in_custom_mode(DownForce::CONTROL_GAIN_MODERATE, 60, 100), 50, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.margin);
    const PlanterConfig change = committed_change(
        run_edit(c.current, [&](Handle h) { return set_down_force_margin_target(std::move(h), c.margin); }));
    EXPECT_EQ(change.down_force().margin_target(), c.to_margin);
    // The custom margin is written in standard mode too, unlike a mode change, which leaves it
    // alone.
    EXPECT_EQ(change.down_force().custom_margin_target(), c.to_margin);
  }
}

TEST(DownForceEditsTest, ANegativeTargetMovesByTheStepAndOnlyTheDownPressureIsClamped) {
  using Edit = veltrin::config::ValidationResult (*)(Handle, float, float);
  struct Case {
    const char* name;
    // Calls elsewhere in these tests can leave out the namespace, because the compiler finds the
    // functions through the type of the handle. Taking an address has no argument to search by, so
    // the table spells out the full names.
    Edit edit;
    float current;
    float target;
    float step;
    float stored;
  };
  // Any negative target means "move by the step", and its size is not used: -1 and -2 act alike.
  // For the down pressure, 118 plus 5 makes 123 and is held at 120, and 12 minus 5 makes 7 and is
  // raised to 10. A target of 100 is taken as it is and the step is ignored.
  const Case cases[] = {
      {"down +5", &veltrin::config::set_down_force_down_pressure_target, 40, -1, 5, 45},
      {"down past the highest", &veltrin::config::set_down_force_down_pressure_target, 118, -1, 5, 120},
      {"down past the lowest", &veltrin::config::set_down_force_down_pressure_target, 12, -1, -5, 10},
      {"down absolute", &veltrin::config::set_down_force_down_pressure_target, 40, 100, 5, 100},
      {"lift +5", &veltrin::config::set_down_force_lift_pressure_target, 10, -1, 5, 15},
      {"override -50", &veltrin::config::set_down_force_lift_override_force, 100, -2, -50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig current;
    // All three fields get the same start value, so one column of the table serves whichever
    // setter the case calls.
    current.mutable_down_force()->set_down_pressure_target(c.current);
    current.mutable_down_force()->set_lift_pressure_target(c.current);
    current.mutable_down_force()->set_lift_override_force(c.current);
    const PlanterConfig change =
        committed_change(run_edit(current, [&](Handle h) { return c.edit(std::move(h), c.target, c.step); }));
    const auto& down_force = change.down_force();
    // Only the field the setter wrote is present in the committed change, so the presence checks
    // pick it out without the case having to name it.
    const float stored = down_force.has_down_pressure_target()   ? down_force.down_pressure_target()
                         : down_force.has_lift_pressure_target() ? down_force.lift_pressure_target()
                                                                 : down_force.lift_override_force();
    EXPECT_EQ(stored, c.stored);
  }
}

TEST(DownForceEditsTest, AnUnclampedTargetOutsideItsLimitsIsWrittenAndRefused) {
  // The manager is declared before the handles and so outlives them. The edits take the handle by
  // value, yet their writes are visible through change_set afterwards, because copies of a handle
  // share one tree.
  ScopedConfigManager manager;
  const Handle change_set;
  const auto lift = set_down_force_lift_pressure_target(change_set, -1, 500);
  EXPECT_FALSE(lift.ok);
  // The lift target was not set and counts as 10, so moving it by 500 gives 510. The value stays
  // in the tree although the edit is refused.
  EXPECT_EQ(change_set->down_force().lift_pressure_target(), 510);
  const Handle zero_set;
  // Zero is not negative, so it is an absolute target and the step of 5 is ignored. Clamping
  // belongs to the relative move: an absolute 0 is not raised to the lowest pressure of 10 but
  // stored and refused.
  EXPECT_FALSE(set_down_force_down_pressure_target(zero_set, 0, 5).ok);
  EXPECT_EQ(zero_set->down_force().down_pressure_target(), 0);
}

// Choosing Kalvorn replaces the lift system as well, since VT airbags were stored before. The gain
// becomes aggressive, where a mode change would give moderate, and the standard margin is looked
// up again for the new system, going from 60 to 100.
TEST(DownForceEditsTest, KalvornBringsItsLiftSystemGainsAndTableTargets) {
  PlanterConfig current = with_down_force(DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, DownForce::CONTROL_MODE_STANDARD);
  current.mutable_down_force()->set_lift_force_system(DownForce::LIFT_FORCE_SYSTEM_VT_AIRBAGS);
  current.mutable_down_force()->set_lift_force_system_name("bags");
  const PlanterConfig change = committed_change(run_edit(current, [](Handle h) {
    return set_down_force_down_force_system(std::move(h), DownForce::DOWN_FORCE_SYSTEM_KALVORN, "K");
  }));
  const auto& down_force = change.down_force();
  EXPECT_EQ(down_force.down_force_system_name(), "K");
  EXPECT_EQ(down_force.lift_force_system(), DownForce::LIFT_FORCE_SYSTEM_KALVORN);
  // An unset name also reads as an empty string. The presence check shows that an empty name was
  // really written, which is needed to replace the stored "bags".
  ASSERT_TRUE(down_force.has_lift_force_system_name());
  EXPECT_EQ(down_force.lift_force_system_name(), "");
  EXPECT_EQ(down_force.control_gain(), DownForce::CONTROL_GAIN_AGGRESSIVE);
  EXPECT_EQ(down_force.custom_control_gain(), DownForce::CONTROL_GAIN_AGGRESSIVE);
  EXPECT_EQ(down_force.margin_target(), 100);
  EXPECT_EQ(down_force.custom_margin_target(), 100);
  EXPECT_EQ(down_force.custom_ground_contact_target(), 100);
}

TEST(DownForceEditsTest, LeavingKalvornDropsOnlyAKalvornLiftSystem) {
  for (const auto lift : {DownForce::LIFT_FORCE_SYSTEM_KALVORN, DownForce::LIFT_FORCE_SYSTEM_VT_AIRBAGS}) {
    SCOPED_TRACE(DownForce::LiftForceSystem_Name(lift));
    PlanterConfig current = with_down_force(DownForce::DOWN_FORCE_SYSTEM_KALVORN, DownForce::CONTROL_MODE_STANDARD);
    current.mutable_down_force()->set_lift_force_system(lift);
    // A pressure of 50 lies within the lift limits of 10 to 100 psi that hold without Kalvorn, so
    // the switch has no reason to move it.
    current.mutable_down_force()->set_lift_pressure_target(50);
    const PlanterConfig change = committed_change(run_edit(current, [](Handle h) {
      return set_down_force_down_force_system(std::move(h), DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, nullptr);
    }));
    const bool dropped = lift == DownForce::LIFT_FORCE_SYSTEM_KALVORN;
    // VT airbags work without Kalvorn, so that choice must not appear in the change at all. A
    // stored Kalvorn lift system has to be replaced with none.
    EXPECT_EQ(change.down_force().has_lift_force_system(), dropped);
    if (dropped) {
      EXPECT_EQ(change.down_force().lift_force_system(), DownForce::LIFT_FORCE_SYSTEM_NONE);
    }
  }
}

// The two pressures start far above the limits that hold without Kalvorn. Leaving Kalvorn brings
// them down to 120 and 100. Choosing Kalvorn again, or going from airbags to dual airbags, keeps
// 2000 and 3000.
TEST(DownForceEditsTest, OnlyASwitchBetweenKalvornAndAnotherSystemBringsThePressuresWithinLimits) {
  struct Case {
    DownForce::DownForceSystem from;
    DownForce::DownForceSystem to;
    float down;
    float lift;
  };
  const Case cases[] = {
      // Without Kalvorn: down 10 to 120 psi, lift 10 to 100 psi.
      {DownForce::DOWN_FORCE_SYSTEM_KALVORN, DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, 120, 100},
      {DownForce::DOWN_FORCE_SYSTEM_KALVORN, DownForce::DOWN_FORCE_SYSTEM_KALVORN, 2000, 3000},
      {DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, DownForce::DOWN_FORCE_SYSTEM_DUAL_AIRBAGS, 2000, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DownForce::DownForceSystem_Name(c.from) + " to " + DownForce::DownForceSystem_Name(c.to));
    PlanterConfig current = with_down_force(c.from, DownForce::CONTROL_MODE_STANDARD);
    current.mutable_down_force()->set_down_pressure_target(2000);
    current.mutable_down_force()->set_lift_pressure_target(3000);
    ScopedConfigManager manager(current);
    // The values are read from the open tree, which also shows stored fields the edit did not
    // touch. A committed change would leave out the pressures that stayed the same.
    const Handle change_set;
    set_down_force_down_force_system(change_set, c.to, "");
    EXPECT_EQ(change_set->down_force().down_pressure_target(), c.down);
    EXPECT_EQ(change_set->down_force().lift_pressure_target(), c.lift);
  }
}

// The air spring type combines both systems: dual airbags with VT lift give down force and lift,
// and side springs without lift give none. It is written in each case here, while the airbag count
// is written only when the chosen system differs from the stored one: 2 for dual airbags, 1 for
// side springs.
TEST(DownForceEditsTest, TheSystemsSetTheNimbrelAirSpringsAndANewSystemItsAirbagCount) {
  struct Case {
    DownForce::DownForceSystem stored;
    DownForce::DownForceSystem chosen;
    DownForce::LiftForceSystem lift;
    PlanterConfig_Nimbrel::AirSpringType springs;
    bool count_written;
    uint32_t count;
  };
  const Case cases[] = {
      {DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, DownForce::DOWN_FORCE_SYSTEM_DUAL_AIRBAGS,
       DownForce::LIFT_FORCE_SYSTEM_VT_AIRBAGS, PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT, true, 2},
      {DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, DownForce::DOWN_FORCE_SYSTEM_SIDE_SPRINGS,
       DownForce::LIFT_FORCE_SYSTEM_NONE, PlanterConfig_Nimbrel::AIR_SPRING_TYPE_NONE, true, 1},
      {DownForce::DOWN_FORCE_SYSTEM_DUAL_AIRBAGS, DownForce::DOWN_FORCE_SYSTEM_DUAL_AIRBAGS,
       DownForce::LIFT_FORCE_SYSTEM_NONE, PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY, false, 0},
      {DownForce::DOWN_FORCE_SYSTEM_OTHER, DownForce::DOWN_FORCE_SYSTEM_OTHER, DownForce::LIFT_FORCE_SYSTEM_VT_AIRBAGS,
       PlanterConfig_Nimbrel::AIR_SPRING_TYPE_LIFT_ONLY, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DownForce::DownForceSystem_Name(c.chosen));
    PlanterConfig current = with_down_force(c.stored, DownForce::CONTROL_MODE_STANDARD);
    current.mutable_down_force()->set_lift_force_system(c.lift);
    const PlanterConfig change = committed_change(
        run_edit(current, [&](Handle h) { return set_down_force_down_force_system(std::move(h), c.chosen, ""); }));
    EXPECT_EQ(change.nimbrel().air_spring_type(), c.springs);
    EXPECT_EQ(change.nimbrel().has_down_airbag_count(), c.count_written);
    if (c.count_written) {
      EXPECT_EQ(change.nimbrel().down_airbag_count(), c.count);
    }
  }
}

// The lift system alone cannot decide the air spring type, so the edit reads the down-force system
// from the stored configuration. Airbags there and VT airbags here give both directions. The
// airbag count is left out because the down-force system has not changed.
TEST(DownForceEditsTest, ALiftSystemSetsTheAirSpringsAgainstTheStoredDownForceSystem) {
  const PlanterConfig current = with_down_force(DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, DownForce::CONTROL_MODE_STANDARD);
  const PlanterConfig change = committed_change(run_edit(current, [](Handle h) {
    return set_down_force_lift_force_system(std::move(h), DownForce::LIFT_FORCE_SYSTEM_VT_AIRBAGS, "VT");
  }));
  EXPECT_EQ(change.down_force().lift_force_system_name(), "VT");
  EXPECT_EQ(change.nimbrel().air_spring_type(), PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT);
  EXPECT_FALSE(change.nimbrel().has_down_airbag_count());
}

TEST(DownForceEditsTest, ANewSensorTypeSetsTheGainOfAllFiftyFourLoadRows) {
  PlanterConfig current;
  // One row with a gain of 0.5 is stored, so the edit has to overwrite an existing row as well as
  // add the other 53.
  current.mutable_sensors()->mutable_load()->add_row()->set_gain(0.5f);
  const PlanterConfig change = committed_change(run_edit(
      current, [](Handle h) { return set_down_force_sensor_type(std::move(h), DownForce::SENSOR_TYPE_CUSTOM); }));
  EXPECT_EQ(change.down_force().sensor_type(), DownForce::SENSOR_TYPE_CUSTOM);
  // The size is asserted before the loop, which would pass without checking anything on an empty
  // list.
  ASSERT_EQ(change.sensors().load().row_size(), 54);
  for (const auto& row : change.sensors().load().row()) EXPECT_EQ(row.gain(), 0.065f);

  // The stored type now equals the chosen one. The gains are not renewed in that case, although
  // the first row still holds 0.5: they are tied to a change of type, so choosing the same sensor
  // again keeps adjusted gains.
  current.mutable_down_force()->set_sensor_type(DownForce::SENSOR_TYPE_CUSTOM);
  const EditOutcome same = run_edit(
      current, [](Handle h) { return set_down_force_sensor_type(std::move(h), DownForce::SENSOR_TYPE_CUSTOM); });
  EXPECT_TRUE(same.result.ok) << same.result.message;
  EXPECT_TRUE(same.committed.empty());  // nothing written
}

TEST(DownForceEditsTest, AnUndeclaredChoiceIsRefusedWithItsLimitsTextAndWritesNothing) {
  using Edit = veltrin::config::ValidationResult (*)(Handle);
  struct Case {
    // A plain function pointer is enough here because the lambdas capture nothing and convert to
    // one.
    Edit edit;
    const char* refusal;
  };
  const Case cases[] = {
      {[](Handle h) { return set_down_force_down_force_system(std::move(h), DownForce::DownForceSystem(40), ""); },
       "The down force system type is not one of the allowable options."},
      {[](Handle h) { return set_down_force_lift_force_system(std::move(h), DownForce::LiftForceSystem(40), ""); },
       "The lift force system type is not one of the allowable options."},
      {[](Handle h) { return set_down_force_control_mode(std::move(h), DownForce::ControlMode(40)); },
       "The down force control mode is not one of the allowable options."},
      {[](Handle h) { return set_down_force_sensor_type(std::move(h), DownForce::SensorType(40)); },
       "The down force sensor type is not one of the allowable options."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    // The value 40 is declared by none of the four enumerations. Each edit refuses it with its own
    // text and commits nothing, so the settings that normally follow a system, mode or sensor are
    // not written either.
    const EditOutcome outcome = run_edit(PlanterConfig(), c.edit);
    EXPECT_EQ(outcome.result.message, c.refusal);
    EXPECT_TRUE(outcome.committed.empty());
  }
}

}  // namespace
