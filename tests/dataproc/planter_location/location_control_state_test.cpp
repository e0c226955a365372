// Drive records, row commands and look-ahead of the location snapshot.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FieldMapData.pb.h"
#include "dataproc/planter_location/location_control_state.h"

using veltrin::protobuf::SystemLocationData;

namespace {

// Checks how add_drive_records and add_look_ahead turn a LocationControlInput into the drive part
// of a SystemLocationData message. The first writes the drive records and the commanded
// populations; the second adds upcoming values to those records, so the tests with drives call it
// second. Many checks look at field presence as well as value, since a field left out and a field
// written as 0 mean different things. The helper here reduces the vr_drive records to pairs of
// drive and tank index in message order, which lets a whole sample be compared at once.
std::vector<std::pair<int, int>> drives(const SystemLocationData& message) {
  std::vector<std::pair<int, int>> out;
  for (const auto& drive : message.vr_drive()) out.emplace_back(drive.drive_index(), drive.tank_index());
  return out;
}

}  // namespace

TEST(LocationControlStateTest, RowDrivesSampleSixRows) {
  struct Case {
    DriveKind kind;
    int rows;
    std::vector<std::pair<int, int>> sampled;
  };
  // The samples fit the first two rows, the two around the middle and the last two. With 16 rows
  // that is 0, 1, 7, 8, 14, 15. With 3 rows the groups overlap and rows repeat: 0, 1, then 0, 1,
  // then 1, 2. Two-tank drives take the first, middle and last row with both tanks, so 5 rows give
  // 0, 2 and 4.
  const Case cases[] = {
      {DriveKind::kRowDrives, 3, {{0, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 0}, {2, 0}}},
      {DriveKind::kRowDrives, 16, {{0, 0}, {1, 0}, {7, 0}, {8, 0}, {14, 0}, {15, 0}}},
      {DriveKind::kRowDrives, 1, {{0, 0}, {0, 0}, {0, 0}}},  // rows below 0 or past the count do not exist
      {DriveKind::kTwoTankRowDrives, 5, {{0, 0}, {0, 1}, {2, 0}, {2, 1}, {4, 0}, {4, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const std::vector<RowDriveState> rows(static_cast<std::size_t>(c.rows), RowDriveState{true, true, 15004.0, 0.0});
    LocationControlInput in;
    in.kind = c.kind;
    in.num_rows = c.rows;
    in.rows = rows;
    SystemLocationData message;
    add_drive_records(in, message);
    EXPECT_EQ(drives(message), c.sampled);
    // The populations cover every row, not just the sampled ones, in units of ten: 15004 becomes
    // 1500.
    EXPECT_EQ(message.control_status().commanded_population_d10_size(), c.rows);
    EXPECT_EQ(message.control_status().commanded_population_d10(0), 1500u);
    EXPECT_EQ(message.control_status().ksort_tankb_commanded_population_d10_size(),
              c.kind == DriveKind::kTwoTankRowDrives ? c.rows : 0);
  }
}

TEST(LocationControlStateTest, InactiveRowsAreSkippedButStillCommanded) {
  std::vector<RowDriveState> rows(4, RowDriveState{true, false, 0.0, 0.0});
  // Clears the flag of one row only. Six rows would sample 0 to 5; row 0 is inactive and rows 4
  // and 5 have no state, which leaves 1, 2 and 3.
  rows[0].active_a = false;
  LocationControlInput in;
  in.kind = DriveKind::kRowDrives;
  in.num_rows = 6;  // rows 4 and 5 have no state: inactive, population 0
  in.rows = rows;
  SystemLocationData message;
  add_drive_records(in, message);
  EXPECT_EQ(drives(message), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}}));
  // Skipping a drive record does not shorten this list: its index is the row, so it keeps one
  // entry per row.
  EXPECT_EQ(message.control_status().commanded_population_d10_size(), 6);
}

TEST(LocationControlStateTest, SectionAndSerialDrives) {
  // Sections 0, 1, 3 and 4 give the four records. Inactive sections leave no gap, so a record's
  // position differs from its drive index: record 2 is section 3. Section 2 stays out even though
  // it has a population.
  const std::vector<SectionDriveState> sections = {
      {true, true, 0.0, 0.0, 0.0},      // liquid at rate 0: still written
      {true, false, 0.0, 0.0, 0.0},     // seed at population 0: absent
      {false, false, 30000.0, 0.0, 0.0},
      {true, true, 0.0, 12.34, 5.06},
      {true, false, 31999.6, 0.0, 0.0},
      {false, false, 0.0, 0.0, 0.0},
      {true, false, 1.0, 0.0, 0.0}};  // a seventh section does not exist
  // Drive 1 is inactive and gets no record, so the second record carries index 2.
  const std::vector<SerialDriveState> serial = {{true, 0.0}, {false, 1.0}, {true, 25000.4}};
  LocationControlInput in;
  in.sections = sections;
  in.serial_drives = serial;
  SystemLocationData message;
  add_drive_records(in, message);
  ASSERT_EQ(message.vr_drive_size(), 4);
  EXPECT_TRUE(message.vr_drive(0).has_commanded_liquid_rate_x10());
  EXPECT_EQ(message.vr_drive(0).commanded_liquid_rate_x10(), 0u);
  // Unlike the commanded liquid rate, a next rate of 0 is left out.
  EXPECT_FALSE(message.vr_drive(0).has_next_liquid_rate_x10());
  EXPECT_EQ(message.vr_drive(1).drive_index(), 1);
  EXPECT_FALSE(message.vr_drive(1).has_commanded_population());
  // Rates are rounded to the nearest tenth: 12.34 gives 123, and 5.06 gives 50.6 and so 51.
  EXPECT_EQ(message.vr_drive(2).commanded_liquid_rate_x10(), 123u);
  EXPECT_EQ(message.vr_drive(2).next_liquid_rate_x10(), 51u);
  EXPECT_EQ(message.vr_drive(3).commanded_population(), 32000u);
  ASSERT_EQ(message.vr_serial_drive_size(), 2);
  // An active serial drive at population 0 keeps its record, but without the population.
  EXPECT_FALSE(message.vr_serial_drive(0).has_commanded_population());
  EXPECT_EQ(message.vr_serial_drive(1).drive_index(), 2);
  EXPECT_EQ(message.vr_serial_drive(1).commanded_population(), 25000u);
  // The per-row populations belong to row drives; with kind left at its default there is no
  // control status at all.
  EXPECT_FALSE(message.has_control_status());
}

TEST(LocationControlStateTest, LookAheadOfDrives) {
  const std::vector<SectionDriveState> sections = {{true, false, 1.0, 0, 0}, {true, false, 1.0, 0, 0},
                                                   {true, false, 1.0, 0, 0}};
  // A distance of 1'000'000 is the field's own default and is not written, while 999'999 is. A
  // state of 0 is not written either.
  const std::vector<DriveLookAhead> ahead = {{0.0, 3, 0, 1'000'000}, {0.0, 0, 9, 999'999}};
  const std::vector<SerialDriveState> serial = {{true, 1.0}};
  const std::vector<SerialLookAhead> serial_ahead = {{-2, 4, 10}};
  LocationControlInput in;
  in.sections = sections;
  in.serial_drives = serial;
  in.look_ahead_rows = 2;  // section 2 lies past the look-ahead
  in.look_ahead_a = ahead;
  in.serial_look_ahead = serial_ahead;
  SystemLocationData message;
  add_drive_records(in, message);
  // The bytes before the call are the reference, so a change to any field would show.
  const std::string records = message.SerializeAsString();
  add_look_ahead(in, message);
  EXPECT_EQ(message.SerializeAsString(), records);  // look-ahead off: nothing added
  in.look_ahead_active = true;
  add_look_ahead(in, message);
  EXPECT_EQ(message.vr_drive(0).current_state(), 3u);
  EXPECT_FALSE(message.vr_drive(0).has_next_state());
  EXPECT_FALSE(message.vr_drive(0).has_distance_to_event_x100());
  // Reads the default of an absent field, so a reader of the message still gets 1'000'000.
  EXPECT_EQ(message.vr_drive(0).distance_to_event_x100(), 1'000'000u);
  EXPECT_EQ(message.vr_drive(1).next_state(), 9u);
  EXPECT_EQ(message.vr_drive(1).distance_to_event_x100(), 999'999u);
  EXPECT_FALSE(message.vr_drive(2).has_current_state());
  EXPECT_FALSE(message.vr_serial_drive(0).has_current_state());  // negative state
  EXPECT_EQ(message.vr_serial_drive(0).next_state(), 4u);
  EXPECT_EQ(message.vr_serial_drive(0).distance_to_event_x100(), 10u);
}

TEST(LocationControlStateTest, LookAheadOfTwoTankRowDrives) {
  const std::vector<RowDriveState> rows(3, RowDriveState{true, true, 0.0, 0.0});
  const std::vector<DriveLookAhead> tank_a = {{30049.0, 1, 1, 5}, {}, {0.0, 0, 0, 7}};
  // Row 0 has an entry for tank B and rows 1 and 2 have none; their tank B records must stay
  // without look-ahead fields.
  const std::vector<DriveLookAhead> tank_b = {{28000.0, 0, 0, 6}};  // shorter than the rows
  LocationControlInput in;
  in.kind = DriveKind::kTwoTankRowDrives;
  in.num_rows = 3;
  in.rows = rows;
  in.look_ahead_active = true;
  in.look_ahead_rows = 3;
  in.look_ahead_a = tank_a;
  in.look_ahead_b = tank_b;
  SystemLocationData message;
  add_drive_records(in, message);
  add_look_ahead(in, message);
  ASSERT_EQ(message.vr_drive_size(), 6);  // rows 0, 0, 1, 1, 2, 2
  // Hundreds, rounded to the nearest: 30049 gives 300.
  EXPECT_EQ(message.vr_drive(0).next_population_d100(), 300u);
  EXPECT_FALSE(message.vr_drive(0).has_current_state());  // row drives carry no zone states
  EXPECT_EQ(message.vr_drive(1).next_population_d100(), 280u);
  EXPECT_EQ(message.vr_drive(1).distance_to_event_x100(), 6u);
  // Record 3 is row 1, tank B, which lies past the end of look_ahead_b.
  EXPECT_FALSE(message.vr_drive(3).has_next_population_d100());
  EXPECT_FALSE(message.vr_drive(3).has_distance_to_event_x100());
  // The distance does not depend on the population: row 2 has a next population of 0 and still
  // carries its 7.
  EXPECT_EQ(message.vr_drive(4).distance_to_event_x100(), 7u);
}

TEST(LocationControlStateTest, KDoseAndInsecticideLookAhead) {
  // Each entry holds the current rate, the next rate and the distance. Rates are written in
  // hundredths, so 1.234 gives 123, and a rate of 0 is left out.
  const std::vector<KDoseSectionLookAhead> sections = {{1.234, 0.0, 1'000'000}, {0.0, 2.5, 300}};
  // The first product has mode 0. Its record is added but stays empty despite its sections, which
  // keeps the record's position equal to the product's index.
  const std::vector<KDoseProductLookAhead> products = {{0, sections}, {2, sections}};
  // Indexed by section, with the row whose rate it takes. Section 0 reads row 1, where 1.006 gives
  // 101, and section 3 reads row 2, where 2.0 gives 200. Section 1 has no row and section 2 names
  // row 7, past the three rows. Section 4 reads row 0, whose rate is 0, and adds no entry.
  const std::vector<int> insecticide_rows = {1, -1, 7, 2, 0};
  const std::vector<double> rates = {0.0, 1.006, 2.0};
  LocationControlInput in;
  in.look_ahead_active = true;
  in.look_ahead_rows = 3;
  in.kdose_products = products;
  in.insecticide_configured = true;
  in.insecticide_section_rows = insecticide_rows;
  in.row_insecticide_rate = rates;
  SystemLocationData message;
  add_look_ahead(in, message);
  ASSERT_EQ(message.kdose_product_size(), 2);
  EXPECT_EQ(message.kdose_product(0).ByteSizeLong(), 0u);
  const auto& product = message.kdose_product(1);
  EXPECT_EQ(product.variable_rate_mode(), 2u);
  ASSERT_EQ(product.section_size(), 2);
  EXPECT_EQ(product.section(0).current_rate_x100(), 123u);
  EXPECT_FALSE(product.section(0).has_next_rate_x100());
  EXPECT_FALSE(product.section(0).has_distance_to_event_x100());
  EXPECT_FALSE(product.section(1).has_current_rate_x100());
  EXPECT_EQ(product.section(1).next_rate_x100(), 250u);
  EXPECT_EQ(product.section(1).distance_to_event_x100(), 300u);
  // Sections 0 and 3 have rows inside the look-ahead; the list is padded through 3.
  const auto& insecticide = message.insecticide();
  ASSERT_EQ(insecticide.section_size(), 4);
  EXPECT_TRUE(insecticide.section(0).has_current_pounds_per_acre_x100());
  EXPECT_EQ(insecticide.section(0).current_pounds_per_acre_x100(), 101u);
  EXPECT_EQ(insecticide.section(1).ByteSizeLong(), 0u);
  EXPECT_EQ(insecticide.section(2).ByteSizeLong(), 0u);
  EXPECT_EQ(insecticide.section(3).current_pounds_per_acre_x100(), 200u);
  EXPECT_FALSE(insecticide.has_variable_rate_mode());

  in.insecticide_configured = false;
  // A fresh message, so the insecticide written by the first call cannot hide the result.
  SystemLocationData without;
  add_look_ahead(in, without);
  EXPECT_FALSE(without.has_insecticide());
}
