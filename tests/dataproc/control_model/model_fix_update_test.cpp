// The planter control model at a GPS fix: the fix record's drive slots,
// serial drives, swath units and kDose rows, rate control's results taken
// back, and whether the location is reliable.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "dataproc/control_model/planter_control_model.h"
#include "dataproc/planter_location/planter_location_record.h"

namespace {

using veltrin::config::ConfigRef;
using veltrin::config::PlanterConfig;
using veltrin::planting::planter_model::STATE_VALID;
using FixPlanter = veltrin::config::PlanterConfig_Planter;
using FixDrive = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using FixSerial = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

// Start of the synthetic clock, 40 seconds in microseconds. Later fixes only add to it, so time
// runs forward through a test.
constexpr int64_t kFixUpdateTimeUs = 40'000'000;

// Copies the config into a new shared object. A test that changes its PlanterConfig afterwards
// therefore has to call configure() with a new ref before the model can see the change.
ConfigRef fix_ref(const PlanterConfig& config) {
  return ConfigRef(std::make_shared<const PlanterConfig>(config),
                   std::make_shared<const veltrin::config::CTDependencyList>());
}

// rows active rows; row r on drive entry drives[r] (when given) and swath
// section r / 2; sections as states of the planting list.
PlanterConfig fix_config(int rows, FixPlanter::DriveSystem drive_system,
                         std::initializer_list<FixDrive::State> sections, std::initializer_list<int> drives = {}) {
  // With five rows the swath sections are 0, 0, 1, 1, 2 and the count is (5 + 1) / 2 = 3, so an
  // odd last row still gets a section of its own.
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  config.mutable_planter()->set_drive_system(drive_system);
  for (int r = 0; r < rows; ++r) {
    config.mutable_planter()->add_row_active(true);
    config.mutable_planter()->add_row_y_offset(2.5f * static_cast<float>(r));
    config.mutable_swath_control()->add_row_swath_section(r / 2);
  }
  // Without a drives list row_section stays empty, so such a config gives no row a drive entry.
  for (int drive : drives) config.mutable_variable_rate()->add_row_section(drive);
  config.mutable_swath_control()->set_section_count(static_cast<uint32_t>((rows + 1) / 2));
  // The order of the list gives the drive section index: the first state is section 0.
  for (FixDrive::State state : sections) config.mutable_variable_rate()->add_planting_drive_section()->set_state(state);
  return config;
}

// Builds a fix that announces a new and valid position. The longitude is fixed, so fixes that
// differ only in latitude lie on a north-south line.
Comm::GpsFix fix_at(int64_t time_us, double latitude) {
  Comm::GpsFix fix;
  fix.position_time = time_us;
  fix.gps_time = time_us;
  fix.latitude = latitude;
  fix.longitude = -93.0;
  fix.events = Comm::kGpsEventNewPosition | Comm::kGpsEventValidPosition;
  fix.speed = 5.0f;
  return fix;
}

// GPS state that is valid, usable and at a steady 5 by default. The reliability test varies the
// two flags, and the turn test raises both speeds to match its path.
FixGpsState fix_gps(int valid = 1, int usable = 1) {
  FixGpsState gps;
  gps.gps_valid = valid;
  gps.gps_usable = usable;
  gps.secondary_speed = 5.0f;
  gps.filtered_secondary_speed = 5.0f;
  return gps;
}

// Holds one model and one record for the whole test. The tests for leftover slots depend on this:
// they reconfigure the model and update the same record again.
class ModelFixUpdateTest : public ::testing::Test {
 protected:
  // Feeds one fix to the model and returns what update_fix returned. Without a fix of its own,
  // each call moves 100 ms and 1e-5 degrees north, so the third call has time 40'200'000 and
  // latitude 42.00002.
  bool update(double default_rate = 0.0, const Comm::GpsFix* fix = nullptr) {
    const Comm::GpsFix next = fix != nullptr ? *fix : fix_at(kFixUpdateTimeUs + 100'000 * fixes_, 42.0 + 1e-5 * fixes_);
    // Counts calls that bring their own fix too, so a generated fix after one of those still gets
    // a later time than the start.
    ++fixes_;
    return model_.update_fix(record_, next, fix_gps(), default_rate, nullptr);
  }

  PlanterControlModel model_;
  PlanterLocationRecord record_;
  int fixes_ = 0;
};

// A fix with unit 1 has to be refused before anything is written: no hook call, no heading point
// and no change to the record.
TEST_F(ModelFixUpdateTest, AFixFromAnotherUnitChangesNothing) {
  model_.configure(fix_ref(fix_config(4, FixPlanter::DRIVE_SYSTEM_KROTOR, {})), 0);
  // Values that no update would leave behind, so a partial write to the row count or to a unit
  // would show.
  record_.row_count = 77;
  record_.sections[0].dte = 5.0f;
  Comm::GpsFix fix = fix_at(kFixUpdateTimeUs, 42.0);
  fix.unit = 1;
  bool called = false;
  const PlanterControlModel::FixHook hook = [&called](const PlanterControlModel::ElementState&) { called = true; };

  EXPECT_FALSE(model_.update_fix(record_, fix, fix_gps(), 1.0, &hook));
  EXPECT_FALSE(called);
  EXPECT_EQ(record_.row_count, 77);
  EXPECT_EQ(record_.sections[0].dte, 5.0f);
  EXPECT_EQ(model_.heading.point_count(), 0);

  // The same fix is accepted once only the unit is changed, which shows that the unit alone caused
  // the refusal.
  fix.unit = 0;
  EXPECT_TRUE(model_.update_fix(record_, fix, fix_gps(), 1.0, &hook));
  EXPECT_TRUE(called);
}

// An electric planter uses the record's row slots by row number, and the slots past the last row
// must not be valid.
TEST_F(ModelFixUpdateTest, ElectricPlanterFillsOneSlotPerRow) {
  model_.configure(fix_ref(fix_config(16, FixPlanter::DRIVE_SYSTEM_KROTOR, {})), 0);
  // The expectations below show where the values land: 1.5 in manual_rate, 40.0 in meter_rate and
  // 2.0 in commanded_speed, all at tank index 0.
  model_.row_rates[3].tanks[0] = {1.5, 40.0, 0.0, 2.0f};
  model_.row_rates[15].tanks[1] = {0.0, 41.0, 0.0, 3.0f};
  // A leftover in the record. The model has no next rate for this row, so the update must replace
  // the 9.0 with 0.0.
  record_.rows[3].next_rate[0] = 9.0;
  Comm::GpsFix fix = fix_at(kFixUpdateTimeUs, 42.0);
  // Added with |= so that the new-position and valid-position events from fix_at stay set.
  fix.events |= Comm::kGpsEventRestart;

  ASSERT_TRUE(update(0.0, &fix));
  EXPECT_EQ(record_.row_count, 16);
  // Runs over the full slot array and not just the 16 rows, so a slot marked valid by mistake
  // further up is found.
  for (int r = 0; r < kPlanterLocationRows; ++r) {
    EXPECT_EQ(record_.rows[r].state.has(STATE_VALID), r < 16) << "row " << r;
  }
  EXPECT_EQ(record_.rows[3].manual_rate[0], 1.5);
  EXPECT_EQ(record_.rows[3].meter_rate[0], 40.0);
  EXPECT_EQ(record_.rows[3].commanded_speed[0], 2.0f);
  EXPECT_EQ(record_.rows[3].next_rate[0], 0.0);
  EXPECT_EQ(record_.rows[15].meter_rate[1], 41.0);
  EXPECT_EQ(record_.planter_rows, 16);
  EXPECT_EQ(model_.gps_flag_byte, 1);
  // The record holds the planter element's place.
  EXPECT_EQ(record_.map_x, model_.core.planter().state.map_x);
  EXPECT_EQ(record_.map_y, model_.core.planter().state.map_y);
  // Rules out that the two comparisons above passed only because both places were still zero.
  EXPECT_NE(record_.map_x, 0u);
}

// Drives the model round a circle and then straight north, and checks the sign and the size of the
// turn rate in the record.
TEST_F(ModelFixUpdateTest, TurnRateFollowsTheGpsElementsTurn) {
  // 10 mph on a 400 ft circle is 14.67 ft/s over 400 ft: 2.10 degrees per
  // second; turning left (counter-clockwise) the rate is negative.
  model_.configure(fix_ref(fix_config(4, FixPlanter::DRIVE_SYSTEM_KROTOR, {})), 0);
  constexpr double kRadiusFt = 400.0;
  constexpr double kFtPerDegree = 364'000.0;
  constexpr double kLatitude = 42.0;
  // One fix covers 14.667 * 0.2 = 2.93 ft, which on 400 ft is 0.00733 radians or 0.42 degrees.
  // Five fixes a second make that 2.10 degrees per second.
  const double step = 14.667 * 0.2 / kRadiusFt;  // radians per fix at 5 Hz
  FixGpsState gps = fix_gps();
  gps.secondary_speed = 10.0f;
  gps.filtered_secondary_speed = 10.0f;
  for (int i = 0; i < 150; ++i) {
    const double angle = step * i;
    Comm::GpsFix fix = fix_at(kFixUpdateTimeUs + 200'000 * i, 0.0);
    // The path starts at the circle's easternmost point with both offsets zero, goes north first
    // and then bends west, which is counter-clockwise.
    fix.latitude = kLatitude + kRadiusFt * std::sin(angle) / kFtPerDegree;
    // A degree of longitude is shorter than one of latitude by cos(latitude), about 270,500 ft at
    // 42 degrees. Without this division the path would be an ellipse and the radius would vary.
    fix.longitude = -93.0 + kRadiusFt * (std::cos(angle) - 1.0) / (kFtPerDegree * std::cos(kLatitude * M_PI / 180.0));
    ASSERT_TRUE(model_.update_fix(record_, fix, gps, 0.0, nullptr));
  }
  // Checked before the rate, because a rate is worth judging only once the model has found a
  // radius.
  ASSERT_TRUE(model_.core.antenna().state.has(veltrin::planting::planter_model::STATE_RADIUS_KNOWN));
  // The band of -1.7 to -2.5 surrounds the computed -2.10 and leaves room for the map's pixel
  // steps.
  EXPECT_LT(record_.turn_rate_dps, -1.7f);
  EXPECT_GT(record_.turn_rate_dps, -2.5f);

  // Straight north a fresh model sees almost no turn (the map's pixel steps
  // leave a radius of some thousands of feet).
  PlanterControlModel straight;
  // The new model writes into the same record, which still holds the rate from the circle. A
  // result near zero therefore also shows that the old rate was overwritten.
  straight.configure(fix_ref(fix_config(4, FixPlanter::DRIVE_SYSTEM_KROTOR, {})), 0);
  for (int i = 0; i < 150; ++i) {
    // 2.9334 ft per fix is the same distance as on the circle, so the two runs differ in direction
    // and not in speed.
    const Comm::GpsFix fix = fix_at(kFixUpdateTimeUs + 200'000 * i, kLatitude + 2.9334 * i / kFtPerDegree);
    ASSERT_TRUE(straight.update_fix(record_, fix, gps, 0.0, nullptr));
  }
  EXPECT_LT(std::fabs(record_.turn_rate_dps), 0.3f);
}

// A ground-drive planter uses one row slot per drive section, so six rows with three sections give
// a row count of 3. Taking a section away must empty the slot it used.
TEST_F(ModelFixUpdateTest, ARemovedDriveSectionLeavesNoStaleSlot) {
  model_.configure(fix_ref(fix_config(6, FixPlanter::DRIVE_SYSTEM_OTHER,
                                      {FixDrive::VR_DRIVE_STATE_SEEDING, FixDrive::VR_DRIVE_STATE_SEEDING,
                                       FixDrive::VR_DRIVE_STATE_FLUID})),
                   0);
  model_.drive_sections[2].tanks[0] = {3.0, 9.0, 0.0, 1.0f};
  ASSERT_TRUE(update());
  EXPECT_EQ(record_.row_count, 3);
  EXPECT_TRUE(record_.rows[2].state.has(STATE_VALID));
  EXPECT_EQ(record_.rows[2].meter_rate[0], 9.0);

  // Same model and same record, now with two sections. Slot 2 still holds the 9.0 from the first
  // update until the next one clears it.
  model_.configure(fix_ref(fix_config(6, FixPlanter::DRIVE_SYSTEM_OTHER,
                                      {FixDrive::VR_DRIVE_STATE_SEEDING, FixDrive::VR_DRIVE_STATE_SEEDING})),
                   0);
  ASSERT_TRUE(update());
  EXPECT_EQ(record_.row_count, 2);
  EXPECT_FALSE(record_.rows[2].state.has(STATE_VALID));
  EXPECT_EQ(record_.rows[2].meter_rate[0], 0.0);
  EXPECT_EQ(record_.rows[2].manual_rate[0], 0.0);
  EXPECT_EQ(record_.rows[2].commanded_speed[0], 0.0f);
}

// The electric counterpart: going from 8 to 4 rows must clear slot 7, both its state and its
// rates.
TEST_F(ModelFixUpdateTest, ElectricSlotsAboveTheNewRowCountAreCleared) {
  model_.configure(fix_ref(fix_config(8, FixPlanter::DRIVE_SYSTEM_KROTOR, {})), 0);
  model_.row_rates[7].tanks[0] = {1.0, 2.0, 0.0, 3.0f};
  ASSERT_TRUE(update());
  // Without this check the zeros expected later could also come from a slot that was never filled.
  ASSERT_EQ(record_.rows[7].meter_rate[0], 2.0);

  model_.configure(fix_ref(fix_config(4, FixPlanter::DRIVE_SYSTEM_KROTOR, {})), 0);
  ASSERT_TRUE(update());
  EXPECT_EQ(record_.row_count, 4);
  EXPECT_FALSE(record_.rows[7].state.has(STATE_VALID));
  EXPECT_EQ(record_.rows[7].meter_rate[0], 0.0);
  EXPECT_EQ(record_.rows[7].manual_rate[0], 0.0);
}

// Follows the record's drive_sections through three changes: section-based rates on, off, and on
// again before a switch to ground drive.
TEST_F(ModelFixUpdateTest, SectionBasedRatesCarryTheDriveSectionsOnlyWhileSet) {
  PlanterConfig config = fix_config(4, FixPlanter::DRIVE_SYSTEM_KROTOR,
                                    {FixDrive::VR_DRIVE_STATE_SEEDING, FixDrive::VR_DRIVE_STATE_SEEDING});
  config.mutable_krotor()->set_section_based_vr_enabled(true);
  model_.configure(fix_ref(config), 0);
  ASSERT_TRUE(update());
  EXPECT_EQ(record_.section_based, 1);
  EXPECT_TRUE(record_.drive_sections[1].has(STATE_VALID));
  // Only two drive sections are configured, so entry 2 stays invalid even while section-based
  // rates are on.
  EXPECT_FALSE(record_.drive_sections[2].has(STATE_VALID));

  config.mutable_krotor()->set_section_based_vr_enabled(false);
  model_.configure(fix_ref(config), 0);
  ASSERT_TRUE(update());
  EXPECT_EQ(record_.section_based, 0);
  EXPECT_FALSE(record_.drive_sections[1].has(STATE_VALID));

  // A ground-drive planter never keeps them.
  config.mutable_krotor()->set_section_based_vr_enabled(true);
  model_.configure(fix_ref(config), 0);
  // Fills the drive sections again, so that the switch to ground drive has something to clear.
  ASSERT_TRUE(update());
  config.mutable_planter()->set_drive_system(FixPlanter::DRIVE_SYSTEM_OTHER);
  model_.configure(fix_ref(config), 0);
  ASSERT_TRUE(update());
  EXPECT_EQ(record_.section_based, 0);
  EXPECT_FALSE(record_.drive_sections[0].has(STATE_VALID));
  // The row slots are still in use on a ground-drive planter, where slot 0 stands for drive
  // section 0.
  EXPECT_TRUE(record_.rows[0].state.has(STATE_VALID));
}

// Checks which rate becomes a swath unit's population: that of its first active row on a seeding
// drive section or serial drive, or else the default.
TEST_F(ModelFixUpdateTest, UnitsTakeTheDefaultRateUnlessASeedingDriveServesThem) {
  // No seeding drive at all: every unit the default rate.
  model_.configure(
      fix_ref(fix_config(4, FixPlanter::DRIVE_SYSTEM_OTHER, {FixDrive::VR_DRIVE_STATE_FLUID}, {0, 0, 0, 0})), 0);
  // A liquid rate on the drive that serves all four rows. It must not turn up as a population.
  model_.drive_sections[0].tanks[0].commanded_rate = 12.0;
  ASSERT_TRUE(update(34'000.0));
  ASSERT_EQ(record_.section_count, 2);
  EXPECT_EQ(record_.sections[0].population, 34'000.0f);
  EXPECT_EQ(record_.sections[1].population, 34'000.0f);

  // Rows 0-1 (unit 0) on a liquid drive, row 2 (unit 1) on seeding drive 1,
  // row 3 on serial drive 0: unit 1 takes drive 1's commanded rate; a
  // third unit with no seeding row keeps the default.
  PlanterConfig config =
      fix_config(6, FixPlanter::DRIVE_SYSTEM_OTHER, {FixDrive::VR_DRIVE_STATE_FLUID, FixDrive::VR_DRIVE_STATE_SEEDING},
                 {0, 0, 1, 6, 0, 0});
  // Serial drive 0 is what entry 6 in the row list above refers to, although only two drive
  // sections are configured.
  config.mutable_variable_rate()->add_planting_serial_drive()->set_state(FixSerial::VR_SERIAL_STATE_ENABLED);
  model_.configure(fix_ref(config), 0);
  // The two seeding rates and the default all differ, so the population tells which source was
  // used.
  model_.drive_sections[1].tanks[0].commanded_rate = 31'000.0;
  model_.serial_drives[0].commanded_rate = 29'000.0;
  ASSERT_TRUE(update(34'000.0));
  ASSERT_EQ(record_.section_count, 3);
  EXPECT_EQ(record_.sections[0].population, 34'000.0f);
  // Rows 2 and 3 both seed unit 1, at 31,000 and 29,000. The lower row decides; an average would
  // give 30,000.
  EXPECT_EQ(record_.sections[1].population, 31'000.0f);
  EXPECT_EQ(record_.sections[2].population, 34'000.0f);

  // Row 2 no longer counts: inactive, or on the liquid drive. Unit 1's
  // first seeding row is then row 3 on the serial drive.
  for (const bool liquid : {false, true}) {
    // A fresh copy for each pass, so the inactive row of the first pass does not carry over into
    // the second.
    PlanterConfig changed = config;
    if (liquid) {
      changed.mutable_variable_rate()->set_row_section(2, 0);
    } else {
      changed.mutable_planter()->set_row_active(2, false);
    }
    model_.configure(fix_ref(changed), 0);
    ASSERT_TRUE(update(34'000.0));
    EXPECT_EQ(record_.sections[1].population, 29'000.0f) << (liquid ? "liquid row" : "inactive row");
  }
}

// First fills four units from the swath sections, then halves the rows and checks that units 2 and
// 3 are emptied.
TEST_F(ModelFixUpdateTest, UnitsCarryTheSectionStateAndUnitsBeyondTheCountAreCleared) {
  model_.configure(fix_ref(fix_config(8, FixPlanter::DRIVE_SYSTEM_KROTOR, {})), 0);
  SwathSectionState& section = model_.rows.sections[1];
  section.controlled = 1;
  section.commanded = 1;
  section.planting = 1;
  // The two look-ahead distances go to separate fields, the first to dte and the second to adte.
  section.look_ahead_ft = {12.5f, 10.0f};
  ASSERT_TRUE(update());
  ASSERT_EQ(record_.section_count, 4);
  EXPECT_EQ(record_.sections[1].plt, 1);
  EXPECT_EQ(record_.sections[1].planting, 1);
  EXPECT_EQ(record_.sections[1].dte, 12.5f);
  EXPECT_EQ(record_.sections[1].adte, 10.0f);
  EXPECT_TRUE(record_.sections[3].state.has(STATE_VALID));
  EXPECT_EQ(record_.per_row_units, 0);

  section.controlled = 0;  // commanded but not controlled: not planting
  model_.configure(fix_ref(fix_config(4, FixPlanter::DRIVE_SYSTEM_KROTOR, {})), 0);
  // Planted in a unit that is about to drop out, so the zero expected below shows that its values
  // are cleared along with its flags.
  record_.sections[3].population = 5.0f;
  ASSERT_TRUE(update());
  EXPECT_EQ(record_.section_count, 2);
  EXPECT_EQ(record_.sections[1].planting, 0);
  for (int s = 2; s < 4; ++s) {
    EXPECT_EQ(record_.sections[s].state.flags, 0) << "unit " << s;
    EXPECT_EQ(record_.sections[s].population, 0.0f) << "unit " << s;
    EXPECT_EQ(record_.sections[s].dte, 0.0f) << "unit " << s;
  }
}

// The number of product rows written to the record is bounded twice: by the product's own count
// and by the size of the record's array.
TEST_F(ModelFixUpdateTest, KdoseRowsStopAtTheProductsRowCount) {
  model_.configure(fix_ref(fix_config(4, FixPlanter::DRIVE_SYSTEM_KROTOR, {})), 0);
  // A parameter record from elsewhere may name more sections than there are rows.
  veltrin::planting::planter_model::PlanterModelConfig params = model_.params();
  // 60 is more than the record can hold, so row_count comes out as kPlanterLocationRows. The
  // second product's 3 fits and is kept.
  params.product[0] = {1, 60, {}};
  params.product[1] = {1, 3, {}};
  params.product_count = 2;
  // Set on the core directly, because the parameters are altered by hand and not derived from a
  // PlanterConfig.
  model_.core.set_configuration(params);
  model_.product_rows[0][53].value = 7;
  model_.product_rows[1][2] = {2.5f, 8};
  // Row 3 is the first one past the product's count of 3, so this 9 must not reach the record.
  model_.product_rows[1][3].value = 9;

  ASSERT_TRUE(update());
  EXPECT_EQ(record_.product_count, 2);
  EXPECT_EQ(record_.products[0].row_count, kPlanterLocationRows);
  EXPECT_TRUE(record_.products[0].rows[53].state.has(STATE_VALID));
  EXPECT_EQ(record_.products[0].rows[53].value_a, 7u);
  EXPECT_EQ(record_.products[1].row_count, 3);
  EXPECT_EQ(record_.products[1].rows[2].value_a, 8u);
  // value_b carries the float's bit pattern, 0x40200000 for 2.5, and not a number converted to 2.
  EXPECT_EQ(record_.products[1].rows[2].value_b, std::bit_cast<uint32_t>(2.5f));
  EXPECT_FALSE(record_.products[1].rows[3].state.has(STATE_VALID));
  EXPECT_EQ(record_.products[1].rows[3].value_a, 0u);
}

// Takes rates back the other way, from record to model. Rows are copied as they are, and drive
// sections get the mean of their active rows.
TEST_F(ModelFixUpdateTest, ElectricResultsAverageEachSectionOverItsActiveRows) {
  PlanterConfig config = fix_config(5, FixPlanter::DRIVE_SYSTEM_KROTOR, {}, {0, 0, 1, 1, 1});
  // Row 4 belongs to section 1 with a rate of 1000. If it counted, the section's mean would be 360
  // and not (30 + 50) / 2 = 40.
  config.mutable_planter()->set_row_active(4, false);
  model_.configure(fix_ref(config), 0);
  const double rates[] = {10.0, 20.0, 30.0, 50.0, 1000.0};
  for (int r = 0; r < 5; ++r) {
    record_.rows[r].meter_rate[0] = rates[r];
    record_.rows[r].commanded_speed[0] = static_cast<float>(rates[r]) / 10.0f;
  }
  record_.serials[1].commanded_rate = 3.0;
  record_.serials[1].next_rate = 4.0;
  record_.products[1].rows[7].value_a = 11;

  model_.take_control_results(record_);
  // An inactive row is left out of the mean only; its own rate is still copied.
  EXPECT_EQ(model_.row_rates[4].tanks[0].commanded_rate, 1000.0);
  EXPECT_EQ(model_.drive_sections[0].tanks[0].commanded_rate, 15.0);
  EXPECT_EQ(model_.drive_sections[1].tanks[0].commanded_rate, 40.0);
  EXPECT_FLOAT_EQ(model_.drive_sections[1].tanks[0].commanded_speed, 4.0f);
  // Section 2 has no rows, and the result must then be 0 and not a division by zero.
  EXPECT_EQ(model_.drive_sections[2].tanks[0].commanded_rate, 0.0);
  EXPECT_EQ(model_.serial_drives[1].commanded_rate, 3.0);
  EXPECT_EQ(model_.serial_drives[1].next_rate, 4.0);
  EXPECT_EQ(model_.product_rows[1][7].value, 11u);

  // The rows that drive: a tank A or B speed above 0 where the section plants.
  for (SwathSectionState& section : model_.rows.sections) section.planting = 1;
  // Row 0 now has no speed in either tank and drops out of the mask. Row 1 stays in through tank
  // B's 0.5 alone.
  record_.rows[0].commanded_speed[0] = 0.0f;
  record_.rows[1].commanded_speed[0] = 0.0f;
  record_.rows[1].commanded_speed[1] = 0.5f;
  model_.take_control_results(record_);
  // Bits 1 to 4. The mask goes by speed and by the section's planting flag, so inactive row 4 is
  // in it too.
  EXPECT_EQ(model_.planting_rows_mask(), 0b11110u);
  model_.rows.sections[1].planting = 0;
  EXPECT_EQ(model_.planting_rows_mask(), 0b10010u);  // rows 2 and 3 are section 1
}

// With ground drive the record's slot number is a drive section number, so slot 1 feeds drive
// section 1 and, through it, rows 2 and 3.
TEST_F(ModelFixUpdateTest, GroundDriveResultsCopyPerSectionAndToItsRows) {
  model_.configure(
      fix_ref(fix_config(4, FixPlanter::DRIVE_SYSTEM_OTHER,
                         {FixDrive::VR_DRIVE_STATE_SEEDING, FixDrive::VR_DRIVE_STATE_FLUID}, {0, 0, 1, 1})),
      0);
  record_.rows[1].meter_rate[0] = 20.0;
  record_.rows[1].meter_rate[1] = 21.0;
  record_.rows[1].next_rate[1] = 22.0;
  record_.rows[1].commanded_speed[0] = 2.0f;

  model_.take_control_results(record_);
  EXPECT_EQ(model_.drive_sections[1].tanks[0].commanded_rate, 20.0);
  EXPECT_EQ(model_.drive_sections[1].tanks[1].commanded_rate, 21.0);
  EXPECT_EQ(model_.drive_sections[1].tanks[1].next_rate, 22.0);
  EXPECT_EQ(model_.row_rates[2].tanks[0].commanded_rate, 20.0);
  EXPECT_EQ(model_.row_rates[3].tanks[0].commanded_speed, 2.0f);
  // The rows receive tank A's result only: slot 1 has 21.0 for the other tank, yet the row keeps
  // 0.
  EXPECT_EQ(model_.row_rates[3].tanks[1].commanded_rate, 0.0);
  EXPECT_EQ(model_.row_rates[0].tanks[0].commanded_rate, 0.0);
}

// The sidedress target comes from the record, but only in sidedress mode and only from a fluid
// drive section.
TEST_F(ModelFixUpdateTest, SidedressTargetIsTheFirstFluidSlotsRate) {
  model_.configure(fix_ref(fix_config(4, FixPlanter::DRIVE_SYSTEM_OTHER,
                                      {FixDrive::VR_DRIVE_STATE_SEEDING, FixDrive::VR_DRIVE_STATE_FLUID,
                                       FixDrive::VR_DRIVE_STATE_FLUID})),
                   0);
  record_.rows[0].meter_rate[0] = 30'000.0;
  record_.rows[1].meter_rate[0] = 12.5;
  record_.rows[2].meter_rate[0] = 99.0;
  // A leftover target. Outside sidedress mode it has to be reset to 0 and not kept.
  model_.sidedress.target_gal_per_acre = 7.0f;
  model_.take_control_results(record_);
  EXPECT_EQ(model_.sidedress.target_gal_per_acre, 0.0f);

  model_.set_system_mode(PlanterControlModel::kSidedressMode);
  model_.take_control_results(record_);
  // Slot 0 is seeding and is skipped, slot 1 is the first fluid one with 12.5, and the 99.0 in
  // slot 2 is ignored.
  EXPECT_EQ(model_.sidedress.target_gal_per_acre, 12.5f);
}

// One combination of correction level and GPS flags with the expected verdict. The level is an int
// here and is cast back to the enum when the config is built.
struct ModelReliableCase {
  int correction_level;
  int gps_valid;
  int gps_usable;
  bool reliable;
};

TEST_F(ModelFixUpdateTest, LocationIsReliableWhenUsableAndUnderHighCorrectionAlsoValid) {
  using FixGps = veltrin::config::PlanterConfig_GPS;
  // At the normal level only the usable flag decides, so {0, 1} is still reliable. At the high
  // level the same pair is not, because the fix must be valid as well.
  const ModelReliableCase cases[] = {
      {FixGps::GPS_CORRECTION_LEVEL_NORMAL, 1, 1, true},  {FixGps::GPS_CORRECTION_LEVEL_NORMAL, 0, 1, true},
      {FixGps::GPS_CORRECTION_LEVEL_NORMAL, 1, 0, false}, {FixGps::GPS_CORRECTION_LEVEL_HIGH, 1, 1, true},
      {FixGps::GPS_CORRECTION_LEVEL_HIGH, 0, 1, false},   {FixGps::GPS_CORRECTION_LEVEL_HIGH, 1, 0, false},
  };
  for (const ModelReliableCase& c : cases) {
    PlanterConfig config = fix_config(4, FixPlanter::DRIVE_SYSTEM_KROTOR, {});
    config.mutable_gps()->set_correction_level(static_cast<FixGps::CorrectionLevel>(c.correction_level));
    // A new model and record for each case, so no verdict can be carried over from the case
    // before.
    PlanterControlModel model;
    model.configure(fix_ref(config), 0);
    PlanterLocationRecord record;
    ASSERT_TRUE(
        model.update_fix(record, fix_at(kFixUpdateTimeUs, 42.0), fix_gps(c.gps_valid, c.gps_usable), 0.0, nullptr));
    EXPECT_EQ(model.location_reliable(), c.reliable)
        << "level " << c.correction_level << " valid " << c.gps_valid << " usable " << c.gps_usable;
  }
}

// Checks which element each kind number returns, and that a row outside the planter leaves the
// output alone.
TEST_F(ModelFixUpdateTest, ElementLocationsNameTheirElements) {
  // An articulated tractor with every point at its own place, heading north.
  PlanterConfig config = fix_config(4, FixPlanter::DRIVE_SYSTEM_KROTOR, {});
  veltrin::config::PlanterConfig_Tractor* tractor = config.mutable_tractor();
  tractor->set_steering_type(veltrin::config::PlanterConfig_Tractor::STEERING_TYPE_ARTICULATED);
  // The offsets differ from point to point, so that the elements end up at separate map positions
  // and a mix-up can be seen.
  tractor->mutable_gps_offset()->set_x(2.0f);
  tractor->mutable_pivot_offset()->set_x(-5.0f);
  tractor->mutable_rear_axle_offset()->set_x(-4.0f);
  tractor->mutable_hitch_offset()->set_x(-6.0f);
  config.mutable_planter()->mutable_planter_offset()->set_x(-10.0f);
  model_.configure(fix_ref(config), 0);
  // Twelve fixes in a line to the north, so the elements are placed behind one another along the
  // direction of travel.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(update());
  using veltrin::mapping::MapPoint;
  const auto at = [](const veltrin::planting::planter_model::PlanterElement& e) {
    return MapPoint{e.state.map_x, e.state.map_y};
  };
  // A marker value that stands for an output which has not been written.
  const MapPoint unset{1, 2};
  // 99 is no known kind and is expected to give the antenna, the same as kind 5.
  const std::pair<int, MapPoint> cases[] = {
      {2, at(model_.core.tractor_origin())},
      {3, at(model_.core.rear_section())},
      {4, at(model_.core.articulation_joint())},
      {6, at(model_.core.hitch())},
      {7, at(model_.core.planter())},
      {5, at(model_.core.antenna())},
      {99, at(model_.core.antenna())},
  };
  // Two elements at the same place would let a wrong mapping pass. The loop stops at six because
  // the seventh entry repeats the antenna on purpose.
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = i + 1; j < 6; ++j) ASSERT_NE(cases[i].second, cases[j].second) << i << " and " << j;
  }
  for (const auto& [kind, expected] : cases) {
    MapPoint out = unset;
    model_.element_location(out, kind, 0);
    EXPECT_EQ(out, expected) << "kind " << kind;
  }
  MapPoint row = unset;
  // Kind 11 is a row, and only here does the last argument choose between elements.
  model_.element_location(row, 11, 3);
  EXPECT_EQ(row, at(model_.core.row(3)));
  // The first index past this four-row planter, a much larger one, and a negative one.
  for (int beyond : {4, 54, -1}) {
    MapPoint out = unset;
    model_.element_location(out, 11, beyond);
    EXPECT_EQ(out, unset) << "row " << beyond;
  }
}

}  // namespace
