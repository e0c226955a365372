// The planter operations that carry the layout along: the type and row
// count with its cascade, the frame type, the row spacing and the exit
// offsets, with what each commits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "RyzelConfig.pb.h"
#include "config/down_force/down_force_sensor_rule.h"
#include "config/edits/rates/drive_edits.h"
#include "config/edits/planter/planter_edits.h"
#include "config/edits/planter/planter_row_edits.h"
#include "edit_outcome.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_Population;
using veltrin::config::ValidationResult;
using Handle = ChangeSet<CTPlanterConfig>;

// A 16-row planter planting all rows with one set point on all rows.
PlanterConfig sixteen_row_planter() {
  // Row lists have 54 entries whatever the row count. Here the first 16 flags are true and the
  // other 38 are false, which lets a test see whether the list was rebuilt for a new count.
  PlanterConfig config;
  auto* planter = config.mutable_planter();
  planter->set_num_rows(16);
  planter->set_active_rows(veltrin::config::PlanterConfig::ACTIVE_ROWS_ALL);
  auto* population = config.mutable_population();
  population->add_set_point(32000);
  population->add_assigned_rows(PlanterConfig_Population::ASSIGNED_ROWS_ALL);
  auto* rows = population->add_row_list();
  for (int r = 0; r < 54; ++r) rows->add_row_active(r < 16);
  return config;
}

// Going from 16 to 24 rows has to rebuild each list that depends on the row count. The change is
// checked list by list, because a list left out of it would keep its 16-row content.
TEST(PlanterLayoutEditsTest, RowCountSixteenToTwentyFourCarriesTheRowListsAlong) {
  const EditOutcome outcome = run_edit(sixteen_row_planter(), [](Handle h) {
    return veltrin::config::set_planter_type_and_row_count(std::move(h), PlanterConfig_Planter::PLANTER_TYPE_STD, 24,
                                                           true);
  });
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const PlanterConfig& changed = outcome.committed[0];
  EXPECT_EQ(changed.planter().num_rows(), 24u);
  // Presence matters here: an empty model that is set clears the stored name, while an unset one
  // would leave it in force.
  EXPECT_TRUE(changed.planter().has_model());
  EXPECT_EQ(changed.planter().model(), "");
  // The planter's own flags stop at the row count, so rows 0 to 23 are true and 24 to 53 are
  // false. The set point's list below differs, since its choice of all rows fills the 54 entries.
  std::vector<bool> planted(54, false);
  for (int r = 0; r < 24; ++r) planted[static_cast<std::size_t>(r)] = true;
  EXPECT_EQ(list_entries(changed.planter().row_active()), planted);
  ASSERT_EQ(changed.population().row_list_size(), 1);
  EXPECT_EQ(list_entries(changed.population().row_list(0).row_active()), std::vector<bool>(54, true));  // ALL: 54 rows
  EXPECT_EQ(changed.planter().row_y_offset_size(), 54);
  // The offsets are computed anew for the new layout, so the table no longer counts as the
  // operator's own.
  EXPECT_FALSE(changed.planter().row_y_offset_custom_table());
  EXPECT_EQ(changed.planter().row_exit_location_size(), 54);
  EXPECT_EQ(changed.planter().row_tk_output_size(), 0);  // not a custom planter
}

TEST(PlanterLayoutEditsTest, RefusedRowCountFailsTheSetAndCommitsNothing) {
  ScopedConfigManager manager(sixteen_row_planter());
  std::vector<ValidationResult> results;
  {
    // The inner block ends the handle's life, which releases the change set. The queue is read
    // after that, because before the release it would be empty even for a valid edit.
    Handle handle;
    results.push_back(
        veltrin::config::set_planter_type_and_row_count(handle, PlanterConfig_Planter::PLANTER_TYPE_STD, 7, false));
    // The same handle is passed to both calls, so they work on one change set. This edit would be
    // acceptable by itself, but the earlier failure sticks and its message is repeated behind a
    // prefix.
    results.push_back(veltrin::config::set_planter_model(handle, "X"));
  }
  EXPECT_EQ(results[0].message, "Invalid row count.");
  EXPECT_EQ(results[1].message, "A previous error occurred: Invalid row count.");
  EXPECT_TRUE(manager->take_queued().empty());
}

TEST(PlanterLayoutEditsTest, CustomPlanterOutputsFollowAChangedTypeOrRowCountOnly) {
  std::vector<int> wired(54);
  for (int r = 0; r < 54; ++r) wired[static_cast<std::size_t>(r)] = r;
  // The single stored output of 40 differs from the default wiring, in which row r goes to output
  // r. Finding 0 to 53 in the change therefore means that the outputs were rewired.
  PlanterConfig custom = sixteen_row_planter();
  custom.mutable_planter()->set_type(PlanterConfig_Planter::PLANTER_TYPE_CUSTOM);
  custom.mutable_planter()->set_make(PlanterConfig_Planter::PLANTER_MAKE_CUSTOM);
  custom.mutable_planter()->add_row_tk_output(40);
  const struct {
    uint32_t rows;
    bool rewired;
  } cases[] = {{24, true}, {16, false}};
  // With 24 rows the count changes and the outputs are rewired. With 16 rows type and count stay
  // the same, so the wiring must be left alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    const EditOutcome outcome = run_edit(custom, [&](Handle h) {
      return veltrin::config::set_planter_type_and_row_count(std::move(h), PlanterConfig_Planter::PLANTER_TYPE_CUSTOM,
                                                             c.rows, false);
    });
    ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    const auto& outputs = outcome.committed[0].planter().row_tk_output();
    if (c.rewired) {
      EXPECT_EQ(list_entries(outputs), wired);
    } else {
      // An empty list in the change means that the stored wiring was not touched. The edit still
      // commits a change in this case, so the list has to be checked and not just the number of
      // commits.
      EXPECT_EQ(outputs.size(), 0);
    }
  }
}

TEST(PlanterLayoutEditsTest, SameFrameTypeWritesNothing) {
  PlanterConfig current = sixteen_row_planter();
  current.mutable_planter()->set_frame_type(PlanterConfig_Planter::FRAME_TYPE_DUAL_REAR);
  const EditOutcome same = run_edit(current, [](Handle h) {
    return veltrin::config::set_planter_frame_type(std::move(h), PlanterConfig_Planter::FRAME_TYPE_DUAL_REAR);
  });
  ASSERT_TRUE(same.result.ok) << same.result.message;
  // Success with an empty queue shows that choosing the frame type already stored is accepted
  // without writing anything, so the exits and row lists derived from it are not rebuilt.
  EXPECT_TRUE(same.committed.empty());

  const EditOutcome front = run_edit(current, [](Handle h) {
    return veltrin::config::set_planter_frame_type(std::move(h), PlanterConfig_Planter::FRAME_TYPE_DUAL_FRONT);
  });
  ASSERT_TRUE(front.result.ok) << front.result.message;
  ASSERT_EQ(front.committed.size(), 1u);
  const auto& planter = front.committed[0].planter();
  // The front frame assigns the right rows to exit 1 and the left rows to exit 2, and the exit of
  // each row must agree with that. Of the 16 rows, row 0 is on exit 2 and row 15 on exit 1, while
  // row 16 is past the planter and gets 0.
  EXPECT_EQ(planter.exit1_rows(), PlanterConfig::ACTIVE_ROWS_RIGHT);
  EXPECT_EQ(planter.exit2_rows(), PlanterConfig::ACTIVE_ROWS_LEFT);
  ASSERT_EQ(planter.row_exit_location_size(), 54);
  EXPECT_EQ(planter.row_exit_location(0), 2u);   // left half on exit 2
  EXPECT_EQ(planter.row_exit_location(15), 1u);  // right half on exit 1
  EXPECT_EQ(planter.row_exit_location(16), 0u);
}

TEST(PlanterLayoutEditsTest, ExitOffsetKeepsTheOperatorsRowOffsetsUnlessYChanges) {
  PlanterConfig current = sixteen_row_planter();
  auto* planter = current.mutable_planter();
  planter->set_row_y_offset_custom_table(true);
  // The stored y of 2.0 decides the two cases. Sending 2.0 again with a new x keeps the custom
  // table, while 3.0 moves the exit along y and makes the row offsets out of date.
  planter->mutable_exit1_offset()->set_y(2.0f);
  for (int r = 0; r < 54; ++r) planter->add_row_y_offset(1.5f);
  const struct {
    float y;
    bool custom_kept;
  } cases[] = {{2.0f, true}, {3.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    const EditOutcome outcome = run_edit(
        current, [&](Handle h) { return veltrin::config::set_planter_exit1_offset(std::move(h), 1.0f, c.y, 0.5f); });
    ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    const auto& changed = outcome.committed[0].planter();
    EXPECT_EQ(changed.exit1_offset().x(), 1.0f);
    // The checks look for presence in the change: a kept table must not appear there at all, while
    // a replaced one brings both the flag and a new list of offsets.
    EXPECT_EQ(changed.has_row_y_offset_custom_table(), !c.custom_kept);
    EXPECT_EQ(changed.row_y_offset_size() > 0, !c.custom_kept);
  }
}

// With the odd rows planting, 8 of the 16 rows are in use and lie two rows apart, so a spacing of
// 20 becomes an effective 40. The width is 8 * 40 / 12, about 26.67, and is compared with a small
// tolerance because the division is not exact.
TEST(PlanterLayoutEditsTest, RowSpacingRecomputesEffectiveSpacingAndWidth) {
  PlanterConfig current = sixteen_row_planter();
  current.mutable_planter()->set_active_rows(PlanterConfig::ACTIVE_ROWS_ODD);
  const EditOutcome outcome =
      run_edit(current, [](Handle h) { return veltrin::config::set_planter_row_spacing(std::move(h), 20.0f); });
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const auto& planter = outcome.committed[0].planter();
  EXPECT_EQ(planter.effective_row_spacing(), 40.0f);
  EXPECT_FLOAT_EQ(planter.effective_planter_width(), 8 * 40.0f / 12);
  EXPECT_EQ(planter.row_y_offset_size(), 54);
}

TEST(PlanterLayoutEditsTest, MakeBringsItsSensorAndGainsOnlyWhenItChanges) {
  using DownForce = veltrin::config::PlanterConfig_DownForce;
  const struct {
    const char* name;
    // `make` is the choice passed in, `previous` is the make it is compared with, and `stored` is
    // what the configuration must hold afterwards. The first and last can differ: choosing White
    // 9000 stores White and expresses the rest through the sensor type.
    PlanterConfig_Planter::PlanterMake make, previous, stored;
    bool gains_rewritten;
  } cases[] = {
      {"White 9000", PlanterConfig_Planter::PLANTER_MAKE_WHITE_9000, PlanterConfig_Planter::PLANTER_MAKE_DEERE,
       PlanterConfig_Planter::PLANTER_MAKE_WHITE, true},
      {"the make shown", PlanterConfig_Planter::PLANTER_MAKE_DEERE, PlanterConfig_Planter::PLANTER_MAKE_DEERE,
       PlanterConfig_Planter::PLANTER_MAKE_DEERE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig current = sixteen_row_planter();
    // The model must be emptied in both cases, even when the make stays the same.
    current.mutable_planter()->set_model("Old");
    // A sensor the stored make allows: its own rule leaves the gains alone.
    current.mutable_down_force()->set_sensor_type(
        veltrin::config::allowed_down_force_sensor_types(PlanterConfig_Planter::PLANTER_MAKE_DEERE).front());
    const EditOutcome outcome = run_edit(
        current, [&](Handle h) { return veltrin::config::set_planter_make(std::move(h), c.make, c.previous); });
    ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    const PlanterConfig& changed = outcome.committed[0];
    EXPECT_EQ(changed.planter().make(), c.stored);
    EXPECT_EQ(changed.planter().model(), "");
    // Two truth values are compared: the change holds 54 load sensor rows exactly when the make
    // differs from the previous one. A rewrite without a change of make would overwrite the gains
    // in use.
    EXPECT_EQ(changed.sensors().load().row_size() == 54, c.gains_rewritten);
    if (c.stored == PlanterConfig_Planter::PLANTER_MAKE_WHITE) {
      EXPECT_EQ(changed.down_force().sensor_type(), DownForce::SENSOR_TYPE_WHITE_9000_TESSIK_LINK);
    }
  }
}

TEST(PlanterLayoutEditsTest, LeavingElectricDrivesRebrandsTheSectionsInUse) {
  using Section = veltrin::config::PlanterConfig_VariableRate_DriveSection;
  const struct {
    PlanterConfig_Planter::DriveSystem system;
    bool rebranded;
  } cases[] = {{PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, true}, {PlanterConfig_Planter::DRIVE_SYSTEM_KSORT, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    PlanterConfig current = sixteen_row_planter();
    // Both cases start from the same drive system with two sections of its brand, so the outcome
    // depends on the new system alone. Changing to ground drive turns the brands into VELTRIN, and
    // changing to KSORT leaves them.
    current.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
    for (int s = 0; s < 2; ++s) {
      current.mutable_variable_rate()->add_planting_drive_section()->set_brand(Section::VR_DRIVE_BRAND_KROTOR);
    }
    const EditOutcome outcome = run_edit(
        current, [&](Handle h) { return veltrin::config::set_planter_drive_system(std::move(h), c.system, "Drive"); });
    ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    const PlanterConfig& changed = outcome.committed[0];
    EXPECT_EQ(changed.planter().drive_system(), c.system);
    EXPECT_EQ(changed.planter().drive_system_name(), "Drive");
    // The list may come back longer than the two sections set up here, so only a lower bound is
    // required. It is an ASSERT because the loop below indexes both sections.
    ASSERT_GE(changed.variable_rate().planting_drive_section_size(), 2);
    for (int s = 0; s < 2; ++s) {
      const auto& section = changed.variable_rate().planting_drive_section(s);
      EXPECT_EQ(section.brand(), c.rebranded ? Section::VR_DRIVE_BRAND_VELTRIN : Section::VR_DRIVE_BRAND_KROTOR);
    }
  }
}

TEST(PlanterLayoutEditsTest, AnElectricDriveGivesEveryCropItsTypesSeedsPerRevolution) {
  PlanterConfig current = sixteen_row_planter();
  // Starting from ground drive makes the edit a real change to an electric drive, which is what
  // triggers the new values.
  current.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_GROUND);
  for (const auto type : {veltrin::config::RyzelCrop::TYPE_CORN, veltrin::config::RyzelCrop::TYPE_BEANS}) {
    auto* crop = current.add_crop();
    crop->mutable_ryzel()->set_type(type);
    // Both crops start at 30, which is neither of the expected values, so 27 for corn and 80 for
    // beans must both come from the edit. A crop that was skipped would be noticed.
    crop->mutable_vr_drive()->set_seeds_per_revolution(30);
  }
  const EditOutcome outcome = run_edit(current, [](Handle h) {
    return veltrin::config::set_planter_drive_system(std::move(h), PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, "");
  });
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const PlanterConfig& changed = outcome.committed[0];
  ASSERT_EQ(changed.crop_size(), 2);
  EXPECT_EQ(changed.crop(0).vr_drive().seeds_per_revolution(), 27u);
  EXPECT_EQ(changed.crop(1).vr_drive().seeds_per_revolution(), 80u);
  // The same edit also switches the population mode to variable rate, so one change of drive
  // system reaches the planter, the crops and the population.
  EXPECT_EQ(changed.population().mode(), veltrin::config::PlanterConfig_Population::POPULATION_MODE_VARIABLE_RATE);
}

TEST(PlanterLayoutEditsTest, UndeclaredOptionsAreRefusedWritingNothing) {
  // The numbers 40 and 9 are cast to enums that do not declare them. Such a value compiles without
  // complaint, so the edit has to check it at run time.
  const std::function<ValidationResult(Handle)> edits[] = {
      [](Handle h) {
        // The row count of 16 matches the stored planter, which leaves the type as the reason for
        // the refusal.
        return veltrin::config::set_planter_type_and_row_count(std::move(h), PlanterConfig_Planter::PlanterType(40), 16,
                                                               false);
      },
      [](Handle h) { return veltrin::config::set_planter_exit2_rows(std::move(h), PlanterConfig::ActiveRows(9)); },
      [](Handle h) {
        return veltrin::config::set_variable_rate_drive_section_rows(std::move(h), 0, PlanterConfig::ActiveRows(9));
      },
      [](Handle h) {
        return veltrin::config::set_planter_make(std::move(h), PlanterConfig_Planter::PlanterMake(9),
                                                 PlanterConfig_Planter::PLANTER_MAKE_DEERE);
      },
  };
  for (const auto& edit : edits) {
    const EditOutcome outcome = run_edit(sixteen_row_planter(), edit);
    EXPECT_FALSE(outcome.result.ok);
    // Just the common ending of the message is searched for, so one check serves the four edits
    // whatever text comes before it.
    EXPECT_NE(outcome.result.message.find("is not one of the allowable options."), std::string::npos)
        << outcome.result.message;
    EXPECT_TRUE(outcome.committed.empty());
  }
}

}  // namespace
