// The switch, kDose section and calibration enables, the nearest seeding
// rows and the swath events on rate records, over small configurations.
#include "dataproc/rate_control/drive_enables.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/control_ports/rate_records.h"
#include "dataproc/planter_location/planter_location_record.h"

namespace {

using veltrin::config::PlanterConfig;
using EnablesDrive = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using EnablesSerial = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using EnablesPlanter = veltrin::config::PlanterConfig_Planter;
using EnablesSwath = veltrin::config::PlanterConfig_SwathControl;
using EnablesProduct = veltrin::config::PlanterConfig_Fertility_Product;

// The state decides how a drive section takes part in the switches: a seeding section counts and
// takes a switch, a fluid one counts but takes none, and a disabled one does neither.
constexpr auto kEnablesSeeding = EnablesDrive::VR_DRIVE_STATE_SEEDING;
constexpr auto kEnablesFluid = EnablesDrive::VR_DRIVE_STATE_FLUID;
constexpr auto kEnablesDisabled = EnablesDrive::VR_DRIVE_STATE_DISABLED;

// A planter of rows, the drive system, drive sections of the states given
// and row r driven by row_drives[r].
PlanterConfig enables_config(int rows, EnablesPlanter::DriveSystem system,
                             std::initializer_list<EnablesDrive::State> sections,
                             const std::vector<int>& row_drives = {}) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  config.mutable_planter()->set_drive_system(system);
  for (const auto state : sections) config.mutable_variable_rate()->add_planting_drive_section()->set_state(state);
  // The list may be shorter than the number of rows, or empty; a row without an entry then has no
  // drive.
  for (const int drive : row_drives) config.mutable_variable_rate()->add_row_section(drive);
  return config;
}

// Serial drives are numbered in the order added, so a disabled one added first moves the enabled
// ones up by one index.
void enables_add_serial(PlanterConfig& config, EnablesSerial::State state) {
  config.mutable_variable_rate()->add_planting_serial_drive()->set_state(state);
}

// The records 0 to count - 1 that are switched off.
std::vector<int> enables_records_off(const DriveEnables& enables, int count = kEnableRecords) {
  // The default count covers the 54 row and drive records but not the serial drives, which start
  // at position kEnableRecords and are read separately.
  std::vector<int> off;
  for (int i = 0; i < count; ++i) {
    if (enables.switch_enable(i) == 0) off.push_back(i);
  }
  return off;
}

// Both ends are included; a last below first gives an empty list.
std::vector<int> enables_span(int first, int last) {
  std::vector<int> values;
  for (int i = first; i <= last; ++i) values.push_back(i);
  return values;
}

TEST(DriveEnablesTest, OneElectricDriveSplitsTheRowsInThirds) {
  // 16 rows: t = 5; rows 0-4 follow bit 6, 5-10 bit 4, 11-53 bit 2.
  const std::vector<int> row_drives(16, 0);
  for (const auto system :
       {EnablesPlanter::DRIVE_SYSTEM_KROTOR, EnablesPlanter::DRIVE_SYSTEM_KSORT, EnablesPlanter::DRIVE_SYSTEM_WPRISM}) {
    const PlanterConfig config = enables_config(16, system, {kEnablesSeeding}, row_drives);
    struct Case {
      uint8_t switches;
      std::vector<int> off;
    };
    // A set bit switches off. 0xAB sets bits 7, 5, 3, 1 and 0, so none of the bits 6, 4 and 2 that
    // the thirds follow. The third on bit 2 runs on past the 16 rows to record 53.
    const Case cases[] = {
        {0x00, {}}, {0x40, enables_span(0, 4)}, {0x10, enables_span(5, 10)}, {0x04, enables_span(11, 53)},
        {0xAB, {}},  // no switch bit
    };
    // One object goes through all the cases, so each call must also switch back on what the
    // previous one turned off: after 0x40 took rows 0-4, 0x10 must leave only rows 5-10 off.
    DriveEnables enables;
    for (const Case& c : cases) {
      // The cast makes the stream print a number; a uint8_t would print as a character.
      SCOPED_TRACE(testing::Message() << "system " << system << " switches 0x" << std::hex << int{c.switches});
      enables.apply_switches(config, c.switches);
      EXPECT_EQ(enables_records_off(enables), c.off);
    }
  }
}

TEST(DriveEnablesTest, EachDriveFollowsTheSwitchOfItsPosition) {
  using Sections = std::vector<EnablesDrive::State>;
  struct Case {
    std::string name;
    Sections sections;
    int enabled_serials;
    uint8_t switches;
    std::vector<int> off;          // records 0 to 5
    std::vector<int> serials_off;  // serial drives 0 to 3
  };
  // Two counted drives use bits 6 and 2, three use 6, 4 and 2, and a fourth has no switch and
  // stays on. Positions go to seeding sections first and then to enabled serials. A fluid section
  // raises the count only, so with one fluid and one seeding section the seeding one takes bit 6,
  // whatever their order.
  const Case cases[] = {
      {"two, bit 6", {kEnablesSeeding, kEnablesSeeding}, 0, 0x40, {0}, {}},
      {"two, bit 4", {kEnablesSeeding, kEnablesSeeding}, 0, 0x10, {}, {}},
      {"two, bit 2", {kEnablesSeeding, kEnablesSeeding}, 0, 0x04, {1}, {}},
      {"three, bit 4", {kEnablesSeeding, kEnablesSeeding, kEnablesSeeding}, 0, 0x10, {1}, {}},
      {"three, bit 2", {kEnablesSeeding, kEnablesSeeding, kEnablesSeeding}, 0, 0x04, {2}, {}},
      {"four, all", Sections(4, kEnablesSeeding), 0, 0x54, {0, 1, 2}, {}},
      {"fluid counts, takes no switch", {kEnablesFluid, kEnablesSeeding}, 0, 0x04, {}, {}},
      {"fluid counts, seeding first", {kEnablesFluid, kEnablesSeeding}, 0, 0x40, {1}, {}},
      {"disabled is not counted", {kEnablesSeeding, kEnablesDisabled, kEnablesSeeding}, 0, 0x04, {2}, {}},
      {"serial after the sections", {kEnablesSeeding}, 1, 0x04, {}, {0}},
      {"serials of three", {kEnablesSeeding}, 2, 0x14, {}, {0, 1}},
      // One seeding drive that is not electric has no thirds.
      {"one ground drive", {kEnablesSeeding}, 0, 0x10, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = enables_config(6, EnablesPlanter::DRIVE_SYSTEM_HYDRAULIC, {});
    for (const auto state : c.sections) config.mutable_variable_rate()->add_planting_drive_section()->set_state(state);
    // A disabled serial in front proves that it neither counts nor takes a switch; the enabled
    // ones follow from index 1.
    enables_add_serial(config, EnablesSerial::VR_SERIAL_STATE_DISABLED);
    for (int s = 0; s < c.enabled_serials; ++s) enables_add_serial(config, EnablesSerial::VR_SERIAL_STATE_ENABLED);
    DriveEnables enables;
    enables.apply_switches(config, c.switches);
    EXPECT_EQ(enables_records_off(enables, 6), c.off);
    std::vector<int> serials_off;
    for (int s = 0; s < kEnableSerials; ++s) {
      // Taking off one makes the expected indexes start at the first enabled serial. Should the
      // disabled serial 0 be switched off, -1 would appear in the list and fail the case.
      if (enables.switch_enable(kEnableRecords + s) == 0) serials_off.push_back(s - 1);  // serial 0 is disabled
    }
    EXPECT_EQ(serials_off, c.serials_off);
    // Counts the off records over all 54. A total equal to the expected one for records 0 to 5
    // means that none beyond them went off.
    EXPECT_EQ(enables_records_off(enables).size(), c.off.size()) << "records 6 to 53 follow no drive";
  }
}

TEST(DriveEnablesTest, SerialSwitchesComeBackOn) {
  PlanterConfig config = enables_config(6, EnablesPlanter::DRIVE_SYSTEM_HYDRAULIC, {kEnablesSeeding});
  enables_add_serial(config, EnablesSerial::VR_SERIAL_STATE_ENABLED);
  DriveEnables enables;
  // The section and the serial make two counted drives, the serial second, so bit 2 is its switch.
  enables.apply_switches(config, 0x04);
  ASSERT_EQ(enables.switch_enable(kEnableRecords), 0);
  enables.apply_switches(config, 0x00);
  EXPECT_EQ(enables.switch_enable(kEnableRecords), 1);
}

// Three ground drives: rows 0-1 drive 0, 2-3 drive 1, 4-5 drive 2. kDose
// section 0 covers rows 1 to 4 (one row of drive 0, two of drive 1, one of
// drive 2), section 1 rows 6 and 7, which no drive list names.
PlanterConfig kdose_enables_config(EnablesProduct::CoveragePattern pattern) {
  // The drive list has six entries for eight rows, which leaves rows 6 and 7 without a drive.
  PlanterConfig config = enables_config(8, EnablesPlanter::DRIVE_SYSTEM_HYDRAULIC,
                                        {kEnablesSeeding, kEnablesSeeding, kEnablesSeeding}, {0, 0, 1, 1, 2, 2});
  EnablesProduct* product = config.mutable_fertility()->add_product();
  product->set_enabled(true);
  product->set_section_count(2);
  product->set_coverage_pattern(pattern);
  // -1 puts a row in no section, so rows 0 and 5 count for neither section even when their drive
  // is on.
  for (const int section : {-1, 0, 0, 0, 0, -1, 1, 1}) product->add_row_section(section);
  return config;
}

TEST(DriveEnablesTest, KdoseSectionFollowsItsRowsByCoveragePattern) {
  struct Case {
    uint8_t switches;  // drive 0 bit 6, drive 1 bit 4, drive 2 bit 2
    int under;
    int split;
    int over;
  };
  // Under-apply needs all four rows on, split at least half, over-apply at least one. With 0x44,
  // drives 0 and 2 are off and rows 2 and 3 stay on: 2 of 4 keeps split on. With 0x50 only row 4
  // is left: 1 of 4 turns split off but not over-apply.
  const Case cases[] = {
      {0x00, 1, 1, 1},  // 4 of 4 rows on
      {0x40, 0, 1, 1},  // 3 of 4
      {0x44, 0, 1, 1},  // 2 of 4
      {0x50, 0, 0, 1},  // 1 of 4
      {0x14, 0, 0, 1},  // 1 of 4
      {0x54, 0, 0, 0},  // none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "switches 0x" << std::hex << int{c.switches});
    const std::pair<EnablesProduct::CoveragePattern, int> patterns[] = {
        {EnablesProduct::COVERAGE_PATTERN_UNDER_APPLY, c.under},
        {EnablesProduct::COVERAGE_PATTERN_SPLIT_50_50, c.split},
        {EnablesProduct::COVERAGE_PATTERN_OVER_APPLY, c.over}};
    for (const auto& [pattern, expected] : patterns) {
      SCOPED_TRACE(testing::Message() << "pattern " << pattern);
      // A fresh object for each pattern, so no section enable can carry over from the pattern
      // before.
      DriveEnables enables;
      enables.apply_switches(kdose_enables_config(pattern), c.switches);
      EXPECT_EQ(enables.kdose_section_enable(0, 0), expected);
      // Rows 6 and 7 have no drive, so there is nothing to count and the section stays on whatever
      // the switches, even under the pattern that needs every row.
      EXPECT_EQ(enables.kdose_section_enable(0, 1), 1) << "no counted row";
      EXPECT_EQ(enables.kdose_section_enable(0, 2), 0) << "beyond the section count";
      EXPECT_EQ(enables.kdose_section_enable(1, 0), 0) << "no second product";
    }
  }
}

TEST(DriveEnablesTest, DisabledKdoseProductHasNoSections) {
  // With over-apply and no switch set, both sections would be on, so the zeros below can come only
  // from the disabled product.
  PlanterConfig config = kdose_enables_config(EnablesProduct::COVERAGE_PATTERN_OVER_APPLY);
  config.mutable_fertility()->mutable_product(0)->set_enabled(false);
  DriveEnables enables;
  enables.apply_switches(config, 0);
  EXPECT_EQ(enables.kdose_section_enable(0, 0), 0);
  EXPECT_EQ(enables.kdose_section_enable(0, 1), 0);
}

// Calibration rows under kRotor swath control; the row table first sets
// every entry to 7 so that entries left alone show.
DriveEnables enables_calibration_table() {
  DriveEnables enables;
  std::array<uint8_t, 54> rows{};
  rows.fill(7);
  std::array<uint8_t, 4> serials{};
  serials.fill(7);
  enables.set_calibration_row_table(rows, serials);
  return enables;
}

// Puts rows and serial drives into one list, serial s at kEnableRecords + s, so that a single
// comparison also catches a write to the wrong part.
std::vector<int> enables_calibration_values(const DriveEnables& enables) {
  std::vector<int> values;
  for (int i = 0; i < kEnablePositions; ++i) values.push_back(enables.calibration_row_enable(i));
  return values;
}

TEST(DriveEnablesTest, CalibrationRowsPerRowReadOnlyTheRowsThePacketCarries) {
  PlanterConfig config = enables_config(54, EnablesPlanter::DRIVE_SYSTEM_KROTOR, {kEnablesSeeding});
  config.mutable_swath_control()->set_control_style(EnablesSwath::CONTROL_KROTOR);
  // With a count of 0 the bytes are indexed by these sections. Rows 0, 1 and 3 name sections 0, 1
  // and 2; row 2 names 60, beyond the 54 bytes, row 4 names none, and later rows have no entry, so
  // those get 0.
  for (const int section : {0, 1, 60, 2, -1}) config.mutable_swath_control()->add_row_swath_section(section);
  std::array<uint8_t, 54> ones{};
  ones.fill(1);
  struct Case {
    std::string name;
    size_t byte_count;
    int32_t per_row;
    std::vector<int> enabled_rows;  // the others 0
  };
  // A positive count indexes the bytes by row and is held to the bytes present: a count of 54 with
  // 10 bytes enables rows 0-9. A negative count enables no row and does not fall back to the
  // sections.
  const Case cases[] = {
      {"count 3", 54, 3, {0, 1, 2}},
      {"count 54", 54, 54, enables_span(0, 53)},
      {"count beyond the bytes", 10, 54, enables_span(0, 9)},
      {"negative count", 54, -4, {}},
      {"by swath section", 54, 0, {0, 1, 3}},
      {"by swath section, short", 1, 0, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriveEnables enables = enables_calibration_table();
    // The array behind the span goes on with ones, so a read past byte_count would enable extra
    // rows and fail the comparison.
    enables.set_calibration_rows(config, 1, std::span<const uint8_t>(ones.data(), c.byte_count), c.per_row);
    std::vector<int> expected(kEnablePositions, 0);
    for (const int row : c.enabled_rows) expected[static_cast<size_t>(row)] = 1;
    // Under this control style only the row entries are written; the serial ones keep their 7.
    for (int s = 0; s < kEnableSerials; ++s) expected[static_cast<size_t>(kEnableRecords + s)] = 7;
    EXPECT_EQ(enables_calibration_values(enables), expected);
  }
}

TEST(DriveEnablesTest, CalibrationRowsPerDriveAreTakenInOrder) {
  PlanterConfig config =
      enables_config(6, EnablesPlanter::DRIVE_SYSTEM_HYDRAULIC, {kEnablesSeeding, kEnablesFluid, kEnablesSeeding});
  config.mutable_swath_control()->set_control_style(EnablesSwath::CONTROL_HYDRAULIC_DRIVE);
  enables_add_serial(config, EnablesSerial::VR_SERIAL_STATE_ENABLED);
  enables_add_serial(config, EnablesSerial::VR_SERIAL_STATE_DISABLED);
  // The bytes go to the seeding drives in order and then to the enabled serials: 0 to drive 0, 2
  // to drive 2, 0 to serial 0. The 9 has no taker and must not appear anywhere. The 2 shows that a
  // byte is stored as it is, not turned into 1.
  const std::array<uint8_t, 54> bytes{0, 2, 0, 9};
  struct Case {
    size_t byte_count;
    std::array<int, 6> drives;
    std::array<int, 4> serials;
  };
  // Drives and serials that take no byte are set to 1, among them the fluid drive 1 and the
  // disabled serial 1, so calibration does not hold them off.
  const Case cases[] = {
      {54, {0, 1, 2, 1, 1, 1}, {0, 1, 1, 1}},
      {1, {0, 1, 0, 1, 1, 1}, {0, 1, 1, 1}},  // a byte the packet lacks is 0
      {0, {0, 1, 0, 1, 1, 1}, {0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bytes " << c.byte_count);
    DriveEnables enables = enables_calibration_table();
    // The last argument, 1, does not limit the bytes here as it does for rows: drive 2 still
    // receives the second one.
    enables.set_calibration_rows(config, 0, std::span<const uint8_t>(bytes.data(), c.byte_count), 1);
    for (int j = 0; j < 6; ++j) EXPECT_EQ(enables.calibration_row_enable(j), c.drives[j]) << "drive " << j;
    for (int j = 6; j < kEnableRecords; ++j) EXPECT_EQ(enables.calibration_row_enable(j), 7) << "record " << j;
    for (int s = 0; s < kEnableSerials; ++s) {
      EXPECT_EQ(enables.calibration_row_enable(kEnableRecords + s), c.serials[s]) << "serial " << s;
    }
  }
}

TEST(DriveEnablesTest, CalibrationRowsNeedDriveSwathControlWhilePlanting) {
  // Zeros differ from the 7 in the table, so any entry written from them would show.
  const std::array<uint8_t, 54> zeros{};
  PlanterConfig clutches = enables_config(6, EnablesPlanter::DRIVE_SYSTEM_HYDRAULIC, {kEnablesSeeding});
  clutches.mutable_swath_control()->set_control_style(EnablesSwath::CONTROL_ROW_CLUTCHES);
  // Has the right control style, but its sections belong to sidedressing; the first configuration
  // is planting with the wrong style. Each one fails a single condition.
  PlanterConfig sidedress = enables_config(6, EnablesPlanter::DRIVE_SYSTEM_HYDRAULIC, {});
  sidedress.mutable_swath_control()->set_control_style(EnablesSwath::CONTROL_HYDRAULIC_DRIVE);
  sidedress.mutable_variable_rate()->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  sidedress.mutable_variable_rate()->add_sidedress_drive_section()->set_state(kEnablesSeeding);
  for (const PlanterConfig* config : {&clutches, &sidedress}) {
    for (const int mode : {0, 1}) {
      DriveEnables enables = enables_calibration_table();
      enables.set_calibration_rows(*config, mode, zeros, 1);
      EXPECT_EQ(enables_calibration_values(enables), std::vector<int>(kEnablePositions, 7));
    }
  }
}

TEST(DriveEnablesTest, NonSeedingRowsFollowTheNearestSeedingRow) {
  // Offsets -10, -5, -2.5, 0, 5; rows 0 and 2 non-seeding. Row 2 lies
  // midway between rows 1 and 3 and takes row 3, nearer the centre line.
  PlanterConfig config = enables_config(5, EnablesPlanter::DRIVE_SYSTEM_HYDRAULIC, {kEnablesSeeding});
  for (const float offset : {-10.0f, -5.0f, -2.5f, 0.0f, 5.0f}) config.mutable_planter()->add_row_y_offset(offset);
  for (const bool active : {true, true, true, true, true}) config.mutable_planter()->add_row_active(active);
  for (const bool non_seeding : {true, false, true, false, false}) {
    config.mutable_insecticide()->add_non_seeding_row_enabled(non_seeding);
  }
  struct Case {
    std::string name;
    int inactive_row;
    std::array<int, 5> nearest;
  };
  // Only active seeding rows can be chosen. With row 1 inactive, row 0 at -10 goes to row 3, 10
  // away, before row 4, 15 away. With row 3 inactive, row 2 goes back to row 1, 2.5 away against
  // 7.5 for row 4. A row not marked non-seeding keeps itself, even when inactive.
  const Case cases[] = {
      {"all active", -1, {1, 1, 3, 3, 4}},
      {"row 1 inactive", 1, {3, 1, 3, 3, 4}},
      {"row 3 inactive", 3, {1, 1, 1, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Works on a copy, so the row made inactive in one case is active again in the next.
    PlanterConfig changed = config;
    if (c.inactive_row >= 0) changed.mutable_planter()->set_row_active(c.inactive_row, false);
    DriveEnables enables;
    enables.configure(changed);
    for (int row = 0; row < 5; ++row) EXPECT_EQ(enables.nearest_seeding_row(row), c.nearest[row]) << "row " << row;
    for (int row = 5; row < kEnableRecords; ++row) EXPECT_EQ(enables.nearest_seeding_row(row), row);
  }
  // A list shorter than the rows leaves the rows beyond it to themselves.
  config.mutable_insecticide()->mutable_non_seeding_row_enabled()->Truncate(2);
  DriveEnables enables;
  enables.configure(config);
  EXPECT_EQ(enables.nearest_seeding_row(0), 1);
  EXPECT_EQ(enables.nearest_seeding_row(2), 2);
}

// Rate records of a seeding drive: 30,000 at 1537, an event at 50 ft that
// changes to 20,000 at 900.
ThreadComm::MotorDriveRecord enables_swath_record(double rate_b = 0.0) {
  ThreadComm::MotorDriveRecord record;
  // In order: the rate now, the rate after the event, the command now and the command after the
  // event.
  record.tanks[0] = {30000.0, 20000.0, 1537, 900};
  record.tanks[1] = {rate_b, rate_b, static_cast<uint16_t>(rate_b > 0 ? 700 : 0), 0};
  // Hundredths of a foot, so 5000 is 50 ft.
  record.distance_ft_x100 = 5000;
  return record;
}

SwathSectionLocation enables_swath_section(int plt, float distance_ft) {
  SwathSectionLocation section;
  section.plt = plt;
  // The events take their distance from adte. dte gets a different value so that a mix-up shows:
  // it would give 20470 or the untouched 5000 instead of the expected distance.
  section.adte = distance_ft;
  section.dte = 204.7f;
  return section;
}

TEST(DriveEnablesTest, RowSwathEventsStopOrStartTheRecordAtTheSectionChange) {
  // kRotor rows: row i in swath section i, all rows on drive 0.
  PlanterConfig config = enables_config(4, EnablesPlanter::DRIVE_SYSTEM_KROTOR, {kEnablesSeeding}, {0, 0, 0, 0});
  config.mutable_swath_control()->set_control_style(EnablesSwath::CONTROL_KROTOR);
  for (int i = 0; i < 4; ++i) config.mutable_swath_control()->add_row_swath_section(i);
  struct Case {
    std::string name;
    int plt;
    float distance_ft;
    ThreadComm::SrmTankCommand tank;
    uint32_t distance;
  };
  // A section that is off sets the command to 0 and restarts at the change: at 12.3 ft, before the
  // 50 ft event, with the present 1537, and at 80 ft, after it, with 900. A section that is on
  // stops at the change only if that comes no later than the event; at 80 ft the record stays as
  // it was. Distances are held between 0 and 1,000,000, so -1 ft gives 0 and 20,000 ft gives the
  // maximum.
  const Case cases[] = {
      {"off, nearer", 0, 12.3f, {30000.0, 30000.0, 0, 1537}, 1230},
      {"off, farther", 0, 80.0f, {30000.0, 20000.0, 0, 900}, 8000},
      {"off, due now", 0, -1.0f, {30000.0, 30000.0, 0, 1537}, 0},
      {"off, far away", 0, 20000.0f, {30000.0, 20000.0, 0, 900}, 1'000'000},
      {"on, nearer", 1, 12.3f, {30000.0, 30000.0, 1537, 0}, 1230},
      {"on, at the event", 1, 50.0f, {30000.0, 30000.0, 1537, 0}, 5000},
      {"on, farther", 1, 80.0f, {30000.0, 20000.0, 1537, 900}, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterLocationRecord fix;
    fix.section_count = 4;
    fix.sections[2] = enables_swath_section(c.plt, c.distance_ft);
    RateRecords records;
    // Set along with the record, as the count tells how many of the records are in use.
    records.record_count = kRateRecords;
    records.drives[2] = enables_swath_record();
    // A new object is enough: the events depend on the configuration, the fix and the records
    // passed in, not on an earlier configure or switch call.
    DriveEnables().apply_row_swath_events(config, fix, records);
    const ThreadComm::SrmTankCommand& tank = records.drives[2].tanks[0];
    EXPECT_EQ(tank.rate, c.tank.rate);
    EXPECT_EQ(tank.next_rate, c.tank.next_rate);
    EXPECT_EQ(tank.command, c.tank.command);
    EXPECT_EQ(tank.next_command, c.tank.next_command);
    EXPECT_EQ(records.drives[2].distance_ft_x100, c.distance);
  }
}

TEST(DriveEnablesTest, RowSwathEventsSkipRecordsWithoutRateDriveOrSection) {
  PlanterConfig config =
      enables_config(4, EnablesPlanter::DRIVE_SYSTEM_KROTOR, {kEnablesSeeding, kEnablesDisabled}, {0, 1, 0, 0});
  config.mutable_swath_control()->set_control_style(EnablesSwath::CONTROL_KROTOR);
  // Row 3 names section 7, which the fix's count of 4 leaves out.
  for (const int section : {0, 1, 2, 7}) config.mutable_swath_control()->add_row_swath_section(section);
  PlanterLocationRecord fix;
  fix.section_count = 4;
  // Fills eight sections although the count is 4. If the count were ignored, section 7 would move
  // row 3's event to 1 ft and the check would fail.
  for (int s = 0; s < 8; ++s) fix.sections[static_cast<size_t>(s)] = enables_swath_section(0, 1.0f);
  RateRecords records;
  records.record_count = kRateRecords;
  for (int i = 0; i < 4; ++i) records.drives[static_cast<size_t>(i)] = enables_swath_record();
  // Tank 1 already has rate 0, so this leaves record 0 with nothing to stop or start.
  records.drives[0].tanks[0].rate = 0.0;  // no rate in either tank
  DriveEnables().apply_row_swath_events(config, fix, records);
  // Row 1's drive is disabled, row 3's section beyond the fix's count;
  // row 2's tank B has no rate but follows tank A.
  EXPECT_EQ(records.drives[0].distance_ft_x100, 5000u);
  EXPECT_EQ(records.drives[1].distance_ft_x100, 5000u);
  EXPECT_EQ(records.drives[2].distance_ft_x100, 100u);
  EXPECT_EQ(records.drives[3].distance_ft_x100, 5000u);
  // An off section that was applied would have set this to 0.
  EXPECT_EQ(records.drives[3].tanks[0].command, 1537);
}

TEST(DriveEnablesTest, SectionSwathEventsGoToSeedingDrivesThenSerialsInOrder) {
  // Sections are handed out one by one, first to the seeding drives and then to the enabled
  // serials. The fluid drive 1 and the disabled serial 0 use none up, so a skipped drive does not
  // shift the pairs below.
  PlanterConfig config =
      enables_config(6, EnablesPlanter::DRIVE_SYSTEM_HYDRAULIC, {kEnablesSeeding, kEnablesFluid, kEnablesSeeding});
  config.mutable_swath_control()->set_control_style(EnablesSwath::CONTROL_HYDRAULIC_DRIVE);
  enables_add_serial(config, EnablesSerial::VR_SERIAL_STATE_DISABLED);
  enables_add_serial(config, EnablesSerial::VR_SERIAL_STATE_ENABLED);
  enables_add_serial(config, EnablesSerial::VR_SERIAL_STATE_ENABLED);
  PlanterLocationRecord fix;
  fix.section_count = 4;
  fix.sections[0] = enables_swath_section(0, 10.0f);  // drive 0
  fix.sections[1] = enables_swath_section(1, 20.0f);  // drive 2
  fix.sections[2] = enables_swath_section(0, 30.0f);  // serial 1
  fix.sections[3] = enables_swath_section(1, 40.0f);  // serial 2
  RateRecords records;
  records.record_count = 6;
  records.serial_count = 4;
  for (int i = 0; i < 3; ++i) records.drives[static_cast<size_t>(i)] = enables_swath_record();
  for (SerialRateRecord& serial : records.serials) {
    // In order: event at 50 ft, step 16 now and 14 after it, 30,000 now and 33,000 after it. The
    // different numbers tell which side of the event was kept.
    serial = SerialRateRecord{5000, 16, 14, 30000.0, 33000.0, 1.0f};
  }
  DriveEnables().apply_section_swath_events(config, fix, records);

  EXPECT_EQ(records.drives[0].distance_ft_x100, 1000u);
  EXPECT_EQ(records.drives[0].tanks[0].command, 0);
  EXPECT_EQ(records.drives[1].distance_ft_x100, 5000u) << "a fluid drive takes no section";
  EXPECT_EQ(records.drives[2].distance_ft_x100, 2000u);
  // This section is on, so the drive runs now and stops at 20 ft, ahead of its own event at 50 ft.
  EXPECT_EQ(records.drives[2].tanks[0].next_command, 0);

  EXPECT_EQ(records.serials[0].distance_ft_x100, 5000u) << "disabled";
  // Off at 30 ft: stops now, restarts at the change with the current rate.
  EXPECT_EQ(records.serials[1].step, 16 | 0x80);
  EXPECT_EQ(records.serials[1].next_step, 16);
  EXPECT_EQ(records.serials[1].next_rate, 30000.0);
  EXPECT_EQ(records.serials[1].distance_ft_x100, 3000u);
  // On at 40 ft: runs now, stops at the change.
  EXPECT_EQ(records.serials[2].step, 16);
  // The stop keeps the upcoming step and rate, 14 and 33,000, and only adds the bit. A motor
  // record differs here: it repeats its present rate beside the zero command.
  EXPECT_EQ(records.serials[2].next_step, 14 | 0x80);
  EXPECT_EQ(records.serials[2].next_rate, 33000.0);
  EXPECT_EQ(records.serials[2].distance_ft_x100, 4000u);
  EXPECT_EQ(records.serials[3].distance_ft_x100, 5000u) << "no section left";
}

}  // namespace
