// The drive-rate view of the variable-rate drive state: which drives it
// names, what each entry reads from the drive records, and has_rate.
#include "dataproc/population/drive_rate_table.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "PlanterConfig.pb.h"
#include "packets/vr_drive_state.h"

namespace {

using veltrin::config::PlanterConfig_VariableRate_DriveSection;

}  // namespace

TEST(DriveRateTableTest, ReadsTheDriveRecordsWithoutCopyingThem) {
  vr_drive_state_t status{};
  // The table is built while status is still all zero and the fields are filled afterwards, so the
  // checks below pass just when the table reads status at each call. It follows that status must
  // outlive the table.
  const DriveRateTable table(status);
  status.enabled_drives = 3;
  status.drive[2].section_state = PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING;
  status.drive[2].tank[0].rate = 31000.0;
  status.drive[2].tank[1].rate = 4000.0;
  status.drive[2].scale = 1.2f;
  // FLUID is a state other than seeding, so this entry is expected back with enabled 0 while its
  // factor still reads through.
  status.drive[5].section_state = PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_FLUID;
  status.drive[5].tank[0].rate = 12.0;
  status.drive[5].scale = 0.9f;
  // Serial entries sit behind the six drive sections, so serial index 1 answers to drive number 6
  // + 1 = 7.
  status.serial[1].enabled = 1;
  status.serial[1].rate = 28000.0;
  status.serial[1].scale = 0.8f;

  EXPECT_EQ(table.count(), 3);
  const std::optional<DriveRateSection> seeding = table.section(2);
  ASSERT_TRUE(seeding);
  EXPECT_EQ(seeding->enabled, 1);
  EXPECT_EQ(seeding->rates[0], 31000.0);
  EXPECT_EQ(seeding->rates[1], 4000.0);
  EXPECT_EQ(seeding->rate_factor, 1.2f);
  const std::optional<DriveRateSection> fluid = table.section(5);
  ASSERT_TRUE(fluid);
  EXPECT_EQ(fluid->enabled, 0);
  EXPECT_EQ(fluid->rate_factor, 0.9f);
  const std::optional<DriveRateSerial> serial = table.serial_drive(7);
  ASSERT_TRUE(serial);
  EXPECT_EQ(serial->enabled, 1);
  EXPECT_EQ(serial->target, 28000.0);
  EXPECT_EQ(serial->rate_factor, 0.8f);
}

TEST(DriveRateTableTest, NamesOnlyDriveSectionsZeroToFiveAndSerialDrivesSixToNine) {
  const vr_drive_state_t status{};
  const DriveRateTable table(status);
  // The range runs three past each outer end, so it crosses the edges at -1/0, 5/6 and 9/10, and
  // no number may answer as both kinds of drive.
  for (int drive = -3; drive <= 12; ++drive) {
    SCOPED_TRACE(drive);
    EXPECT_EQ(table.section(drive).has_value(), drive >= 0 && drive <= 5);
    EXPECT_EQ(table.serial_drive(drive).has_value(), drive >= 6 && drive <= 9);
  }
  for (const int drive : {-1000, 54, 1000}) {
    EXPECT_FALSE(table.section(drive));
    EXPECT_FALSE(table.serial_drive(drive));
  }
}

TEST(DriveRateTableTest, HasRateWhenEitherChannelIsAboveZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double first;
    double second;
    bool expected;
  };
  // Each channel is compared with zero by itself: NaN is not above zero, so NaN with 0 has no
  // rate, and a negative first channel does not hide a positive second one.
  for (const Case& c : {Case{0.0, 0.0, false}, Case{35000.0, 0.0, true}, Case{0.0, 0.5, true}, Case{-100.0, 0.0, false},
                        Case{-1.0, 2.0, true}, Case{nan, 0.0, false}}) {
    SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
    EXPECT_EQ(has_rate(DriveRateSection{1, {c.first, c.second}, 1.0f}), c.expected);
  }
}
