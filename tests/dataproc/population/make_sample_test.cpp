// Building a population sample from a seed record: the planter sample,
// the numbers and flag bits of a row sample, the rate factor of the row's
// drive by rate source (drive sections, serial drives, the lists of the
// configuration mode, drives outside the table) and the sample with a
// number that is not finite.
#include "dataproc/population/make_sample.h"

#include <gtest/gtest.h>

#include <limits>

#include "PlanterConfig.pb.h"
#include "dataproc/location/location_queue.h"
#include "dataproc/population/drive_rate_table.h"
#include "dataproc/population/row_seed_record.h"
#include "packets/vr_drive_state.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_VariableRate;
using veltrin::config::PlanterConfig_VariableRate_DriveSection;
using veltrin::config::PlanterConfig_VariableRate_SerialDrive;

constexpr int kScaledRow = 3;
constexpr float kRecordFeet = 7.5f;
// The two factors differ so that the scaled distance tells which drive was used: 7.5 ft becomes
// about 9 ft with the section factor and about 6 ft with the serial one.
constexpr float kSectionFactor = 1.2f;
constexpr float kSerialFactor = 0.8f;
// Values of the rate_source argument. With any other value, such as the 2 in one of the cases
// below, the distance is expected to stay unscaled.
constexpr int kAutoTarget = 0;
constexpr int kDriveTable = 1;
constexpr uint8_t kSeeding = PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING;

// Appends count sections to the list, of which the one at index seeding is seeding and the others
// are disabled. The list length matters as much as the states, because a drive past its end must
// not scale a row.
void add_drive_sections(google::protobuf::RepeatedPtrField<PlanterConfig_VariableRate_DriveSection>* list, int count,
                        int seeding) {
  for (int i = 0; i < count; ++i) {
    list->Add()->set_state(i == seeding ? PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING
                                        : PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_DISABLED);
  }
}

// The index enabled counts within the serial list, not in drive numbers: index 1 here is the drive
// that a row names as 7.
void add_serial_drives(google::protobuf::RepeatedPtrField<PlanterConfig_VariableRate_SerialDrive>* list, int count,
                       int enabled) {
  for (int i = 0; i < count; ++i) {
    list->Add()->set_state(i == enabled ? PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED
                                        : PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_DISABLED);
  }
}

// Each call appends a crop but makes crop 0 the active one, so on a given configuration just the
// first call decides the setting. The cases below call it on a fresh copy without crops.
void set_auto_target(PlanterConfig& config, bool on) {
  config.add_crop()->set_population_auto_target_enabled(on);
  config.set_crop_active_index(0);
}

class MakeSampleTest : public testing::Test {
 protected:
  MakeSampleTest() {
    record_.elapsed_s = 1.0f;
    record_.distance_ft = kRecordFeet;
    record_.planting = 1;
    // 0.98 s of seed time at a mean of 35 ms a seed gives 980 / 35 = 28 seeds for the planter
    // sample.
    record_.planter_seed_time_s = 0.98f;
    record_.planter_seed_interval_ms = 35;
    for (int row = 0; row < kLocationRows; ++row) {
      // Counts differ from row to row (row 3 has 23), so reading the wrong row would show.
      record_.row_seed_counts[row] = 20 + row;
      record_.row_seed_time_s[row] = 0.9f;
      record_.row_bytes[row] = 0x02;
    }
    // Eight entries make rows 0 to 7 active. Row 8 and up have no entry, which the flag test
    // relies on to see them treated as inactive.
    config_.mutable_planter()->mutable_row_active()->Resize(8, true);
    // Rows 0 to 3 are served by no drive and drives 0, 1 and 2; row 3 is
    // the one scaled: drive section 2, seeding in the configuration and
    // the table, with a rate in its second channel.
    auto* vr = config_.mutable_variable_rate();
    for (const int drive : {-1, 0, 1, 2}) vr->add_row_section(drive);
    add_drive_sections(vr->mutable_planting_drive_section(), 3, 2);
    // The enabled one is index 1, drive 7, while index 0, drive 6, stays disabled. No row names
    // either until a case points the scaled row at one.
    add_serial_drives(vr->mutable_planting_serial_drive(), 2, 1);
    // The count is 1 although the scaled drive is number 2: auto-target needs it to be above 0 but
    // does not use it as a bound on the drive number.
    drives_.enabled_drives = 1;
    vr_drive_slot_t& section = drives_.drive[2];
    section.section_state = kSeeding;
    section.tank[1].rate = 35000.0;
    section.scale = kSectionFactor;
    vr_serial_drive_t& serial = drives_.serial[1];
    serial.enabled = 1;
    serial.rate = 30000.0;
    serial.scale = kSerialFactor;
  }

  // Builds the sample from the fixture's current state, so a test changes record_, config_ or
  // drives_ first and then calls this. The defaults are the setting in which row 3 is scaled.
  PopulationSample sample(int row, bool skip_rate_scale = false, int mode = 1, int rate_source = kAutoTarget) const {
    return make_sample(RowSeedRecord(record_), config_, row, skip_rate_scale, mode, rate_source,
                       DriveRateTable(drives_));
  }

  LocationRecord record_;
  PlanterConfig config_;
  // The braces zero the whole struct, so a drive that a test does not fill has no rate and factor
  // 0.
  vr_drive_state_t drives_{};
};

TEST_F(MakeSampleTest, PlanterSampleCountsSeedsFromTheMeanTimeAndIsNeverScaled) {
  struct Case {
    int32_t mean_ms;
    double expected_seeds;
  };
  // The seed count is the seed time divided by the mean interval, so 1 ms gives 980 seeds. A mean
  // of zero or less gives 0 seeds instead of a division.
  for (const Case& c : {Case{35, 0.98 * 1000.0 / 35}, Case{1, 980.0}, Case{0, 0.0}, Case{-20, 0.0}}) {
    // Rows run from 0 to 53. An index outside them selects the planter sample, whether it lies
    // below or above.
    for (const int row : {-1, 54, 1000}) {
      SCOPED_TRACE(testing::Message() << "mean " << c.mean_ms << " ms, index " << row);
      record_.planter_seed_interval_ms = c.mean_ms;
      for (const int source : {kAutoTarget, kDriveTable}) {
        const PopulationSample planter = sample(row, false, 1, source);
        EXPECT_NEAR(planter.seed_count, c.expected_seeds, 1e-4);
        // The record holds 0.98 as a float and the sample widens it, so the comparison goes back
        // to float, where both sides are rounded alike.
        EXPECT_FLOAT_EQ(static_cast<float>(planter.seed_interval), 0.98f);
        EXPECT_EQ(planter.distance_ft, kRecordFeet);
        EXPECT_EQ(planter.distance_interval, 1.0f);
        // Bits 3 and 4. The record's planting flag is 1 here, yet bit 0 stays clear, as that bit
        // is filled in for row samples.
        EXPECT_EQ(planter.flags, 0x18);
      }
    }
  }
}

// Row 53 is the last one. The values 0.75, 1.25 and 7.5 are exact in binary, which is why plain
// equality works here and not for 0.98.
TEST_F(MakeSampleTest, RowSampleTakesTheRowsNumbers) {
  record_.row_seed_counts[53] = 17;
  record_.row_seed_time_s[53] = 0.75f;
  record_.elapsed_s = 1.25f;
  const PopulationSample row = sample(53);
  EXPECT_EQ(row.seed_count, 17.0);
  EXPECT_EQ(row.seed_interval, 0.75);
  EXPECT_EQ(row.distance_ft, kRecordFeet);
  EXPECT_EQ(row.distance_interval, 1.25f);
}

TEST_F(MakeSampleTest, RowFlagsComeFromThePlantingFlagRowActiveAndTheRowStatus) {
  struct Case {
    const char* name;
    uint8_t planting;
    bool rows_active;
    int row;
    uint8_t row_status;
    uint8_t expected;
  };
  // Bit 0 is the record's planting flag, bit 1 the row_active entry, bit 2 status bit 0 (muted),
  // bit 3 status bit 1 (planting), and bit 4 is set in all the cases. A muted, planting, active
  // row thus gives 1 + 2 + 4 + 8 + 16 = 0x1F, and status 0xFC adds neither bit 2 nor bit 3,
  // leaving 0x13.
  const Case cases[] = {
      {"planting, active, planting row", 1, true, 0, 0x02, 0x1B},
      {"not planting", 0, true, 0, 0x02, 0x1A},
      {"only bit 0 of the status byte is the planting flag", 0xFE, true, 0, 0x02, 0x1A},
      {"muted", 1, true, 5, 0x03, 0x1F},
      {"status bits above bit 1 are not copied", 1, true, 5, 0xFC, 0x13},
      {"row past the row_active list", 1, true, 8, 0x02, 0x19},
      {"last row past the list", 1, true, 53, 0x00, 0x11},
      {"row marked inactive", 1, false, 2, 0x02, 0x19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record_.planting = c.planting;
    record_.row_bytes[c.row] = c.row_status;
    auto* active = config_.mutable_planter()->mutable_row_active();
    // Resize fills in just the entries it adds and keeps the old ones, so without the Clear the
    // list would stay true in the inactive case.
    active->Clear();
    active->Resize(8, c.rows_active);
    EXPECT_EQ(sample(c.row).flags, c.expected);
  }
}

TEST_F(MakeSampleTest, RateFactorOfTheRowsDrive) {
  using Change = void (*)(PlanterConfig&, vr_drive_state_t&);
  // A change without captures converts to a plain function pointer, so the table needs no
  // allocation. It gets the configuration and the drive state because the factor depends on both.
  struct Case {
    const char* name;
    Change change;
    int rate_source;
    int mode;
    float factor;  // 1: unscaled
  };
  const Change none = [](PlanterConfig&, vr_drive_state_t&) {};
  // The fixture meets all the conditions of auto-target scaling, and most cases break one: mode 1,
  // the setting not switched off (no crop at all counts as on), a count above 0, a configured
  // section that is seeding, and a table entry that is enabled and has a rate. A result of 1 then
  // points at the condition that was broken.
  const Case cases[] = {
      {"auto-target, seeding drive section with a rate", none, kAutoTarget, 1, kSectionFactor},
      {"auto-target off", [](PlanterConfig& c, vr_drive_state_t&) { set_auto_target(c, false); }, kAutoTarget, 1, 1.0f},
      {"auto-target on in the active crop", [](PlanterConfig& c, vr_drive_state_t&) { set_auto_target(c, true); },
       kAutoTarget, 1, kSectionFactor},
      {"mode other than 1", none, kAutoTarget, 2, 1.0f},
      {"count byte 0", [](PlanterConfig&, vr_drive_state_t& d) { d.enabled_drives = 0; }, kAutoTarget, 1, 1.0f},
      {"section not seeding in the configuration",
       [](PlanterConfig& c, vr_drive_state_t&) {
         // The table entry still says seeding, so this shows that the configuration has to agree
         // with it.
         c.mutable_variable_rate()->mutable_planting_drive_section(2)->set_state(
             PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_FLUID);
       },
       kAutoTarget, 1, 1.0f},
      {"section not enabled in the table", [](PlanterConfig&, vr_drive_state_t& d) { d.drive[2].section_state = 0; },
       kAutoTarget, 1, 1.0f},
      {"section without a rate", [](PlanterConfig&, vr_drive_state_t& d) { d.drive[2].tank[1].rate = 0.0; },
       kAutoTarget, 1, 1.0f},
      {"rate in the first channel", [](PlanterConfig&, vr_drive_state_t& d) { d.drive[2].tank[0].rate = 100.0; },
       kAutoTarget, 1, kSectionFactor},
      {"section past the sections in use",
       [](PlanterConfig& c, vr_drive_state_t& d) {
         c.mutable_variable_rate()->set_row_section(kScaledRow, 4);
         // Entry 4 becomes as good as entry 2, so what stops the scaling is the configuration's
         // list, which ends at section 2.
         d.drive[4] = d.drive[2];
       },
       kAutoTarget, 1, 1.0f},
      {"sidedress mode reads the sidedress sections",
       [](PlanterConfig& c, vr_drive_state_t&) {
         auto* vr = c.mutable_variable_rate();
         vr->set_config_mode(PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
         add_drive_sections(vr->mutable_sidedress_drive_section(), 3, 2);
         // Disabling the planting section leaves the sidedress list as the one possible source of
         // the factor.
         vr->mutable_planting_drive_section(2)->set_state(
             PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_DISABLED);
       },
       kAutoTarget, 1, kSectionFactor},
      {"sidedress mode ignores the planting sections",
       [](PlanterConfig& c, vr_drive_state_t&) {
         // The sidedress list is empty here, so section 2 lies past its end even though the
         // planting list would allow it.
         c.mutable_variable_rate()->set_config_mode(PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
       },
       kAutoTarget, 1, 1.0f},
      {"enabled serial drive with a target",
       [](PlanterConfig& c, vr_drive_state_t&) { c.mutable_variable_rate()->set_row_section(kScaledRow, 7); },
       kAutoTarget, 1, kSerialFactor},
      {"serial drive without a target",
       [](PlanterConfig& c, vr_drive_state_t& d) {
         // Drive 7 is serial index 1, enabled on both sides, so the missing target is the sole
         // obstacle.
         c.mutable_variable_rate()->set_row_section(kScaledRow, 7);
         d.serial[1].rate = 0.0;
       },
       kAutoTarget, 1, 1.0f},
      {"serial drive not enabled in the table",
       [](PlanterConfig& c, vr_drive_state_t& d) {
         c.mutable_variable_rate()->set_row_section(kScaledRow, 7);
         d.serial[1].enabled = 0;
       },
       kAutoTarget, 1, 1.0f},
      {"serial drive disabled in the configuration",
       [](PlanterConfig& c, vr_drive_state_t&) { c.mutable_variable_rate()->set_row_section(kScaledRow, 6); },
       kAutoTarget, 1, 1.0f},
      {"serial drive past the serial drives in use",
       [](PlanterConfig& c, vr_drive_state_t& d) {
         c.mutable_variable_rate()->set_row_section(kScaledRow, 9);
         // Drive 9 is serial index 3. Its table entry is made usable, but the configuration lists
         // two serial drives.
         d.serial[3] = d.serial[1];
       },
       kAutoTarget, 1, 1.0f},
      {"sidedress mode reads the sidedress serial drives",
       [](PlanterConfig& c, vr_drive_state_t&) {
         auto* vr = c.mutable_variable_rate();
         vr->set_row_section(kScaledRow, 7);
         vr->set_config_mode(PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
         add_serial_drives(vr->mutable_sidedress_serial_drive(), 2, 1);
         vr->mutable_planting_serial_drive(1)->set_state(
             PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_DISABLED);
       },
       kAutoTarget, 1, kSerialFactor},
      {"drive table: a section with a rate", none, kDriveTable, 1, kSectionFactor},
      {"drive table needs no auto-target, mode, count or seeding state",
       [](PlanterConfig& c, vr_drive_state_t& d) {
         // Each of these changes, and mode 0 as well, would stop auto-target scaling. The drive
         // table source asks just for a section with a rate.
         set_auto_target(c, false);
         d.enabled_drives = 0;
         d.drive[2].section_state = 0;
         c.mutable_variable_rate()->mutable_planting_drive_section()->Clear();
       },
       kDriveTable, 0, kSectionFactor},
      {"drive table: a section without a rate",
       [](PlanterConfig&, vr_drive_state_t& d) { d.drive[2].tank[1].rate = 0; }, kDriveTable, 1, 1.0f},
      {"drive table: serial drives give no factor",
       [](PlanterConfig& c, vr_drive_state_t&) { c.mutable_variable_rate()->set_row_section(kScaledRow, 7); },
       kDriveTable, 1, 1.0f},
      {"another rate source", none, 2, 1, 1.0f},
      {"factor 0", [](PlanterConfig&, vr_drive_state_t& d) { d.drive[2].scale = 0.0f; }, kAutoTarget, 1, 1.0f},
      {"negative factor", [](PlanterConfig&, vr_drive_state_t& d) { d.drive[2].scale = -1.5f; }, kDriveTable, 1, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case works on its own copies, so its changes do not reach the next one.
    PlanterConfig config = config_;
    vr_drive_state_t drives = drives_;
    c.change(config, drives);
    const PopulationSample row =
        make_sample(RowSeedRecord(record_), config, kScaledRow, false, c.mode, c.rate_source, DriveRateTable(drives));
    // The product is formed in double from the stored float factor, so 1.2f gives slightly more
    // than 9. Rounding it to float on the way would miss the tight comparison.
    EXPECT_DOUBLE_EQ(row.distance_ft, kRecordFeet * static_cast<double>(c.factor));
    EXPECT_EQ(row.flags & kSampleValid, kSampleValid);
    // With skip_rate_scale set, the same inputs must give the record's distance whichever case is
    // running.
    const PopulationSample skipped =
        make_sample(RowSeedRecord(record_), config, kScaledRow, true, c.mode, c.rate_source, DriveRateTable(drives));
    EXPECT_EQ(skipped.distance_ft, kRecordFeet);
  }
}

TEST_F(MakeSampleTest, RowsWithoutADriveInTheTableAreNeverScaled) {
  // Row 4 lies past the row_section list; the others name no drive of the table.
  for (const int drive : {-1, -2, 10, 54, -1000, 1 << 30}) {
    config_.mutable_variable_rate()->set_row_section(0, drive);
    for (const int source : {kAutoTarget, kDriveTable}) {
      SCOPED_TRACE(testing::Message() << "drive " << drive << ", source " << source);
      EXPECT_EQ(sample(0, false, 1, source).distance_ft, kRecordFeet);
      EXPECT_EQ(sample(4, false, 1, source).distance_ft, kRecordFeet);
    }
  }
}

// One such number in a running sum could not be taken out again: NaN minus NaN stays NaN, and so
// does infinity minus infinity. A bad sample must therefore be marked before it can be added.
TEST_F(MakeSampleTest, ASampleWithANumberThatIsNotFiniteIsInvalid) {
  using Change = void (*)(LocationRecord&, float);
  struct Case {
    const char* name;
    Change change;
    int row;
  };
  // Row samples take the row's own seed time, planter samples the planter's, so each is spoiled
  // through its own field, while the elapsed time is tried with both.
  const Case cases[] = {
      {"row counting time", [](LocationRecord& r, float v) { r.row_seed_time_s[kScaledRow] = v; }, kScaledRow},
      {"distance", [](LocationRecord& r, float v) { r.distance_ft = v; }, kScaledRow},
      {"interval", [](LocationRecord& r, float v) { r.elapsed_s = v; }, kScaledRow},
      {"planter counting time", [](LocationRecord& r, float v) { r.planter_seed_time_s = v; }, -1},
      {"planter interval", [](LocationRecord& r, float v) { r.elapsed_s = v; }, -1},
  };
  for (const Case& c : cases) {
    for (const float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()}) {
      SCOPED_TRACE(testing::Message() << c.name << " " << value);
      LocationRecord record = record_;
      c.change(record, value);
      const PopulationSample bad =
          make_sample(RowSeedRecord(record), config_, c.row, false, 1, kAutoTarget, DriveRateTable(drives_));
      EXPECT_FALSE(sample_valid(bad));
      // Starting from an empty sum, the zeros show that add_sample leaves out the whole sample,
      // including the numbers in it that are finite.
      PopulationSample sum;
      add_sample(sum, bad);
      EXPECT_EQ(sum.seed_count, 0.0);
      EXPECT_EQ(sum.distance_ft, 0.0);
    }
  }
  // The unchanged record gives valid samples, so the failures above come from the changed field
  // alone.
  EXPECT_TRUE(sample_valid(sample(kScaledRow)));
  EXPECT_TRUE(sample_valid(sample(-1)));
}

// A rate factor that is not a finite number marks the sample invalid, so it
// never enters a sum; a finite factor of 0 or less scales nothing.
TEST_F(MakeSampleTest, ARateFactorThatIsNoFiniteNumberInvalidatesTheSample) {
  struct Case {
    float factor;
    bool valid;
  };
  // Minus infinity is invalid although it is below 0, so whether the factor is finite has to be
  // tested before whether it is positive. A factor of -2 passes the first test and is then
  // ignored.
  for (const Case& c :
       {Case{std::numeric_limits<float>::infinity(), false}, Case{std::numeric_limits<float>::quiet_NaN(), false},
        Case{-std::numeric_limits<float>::infinity(), false}, Case{-2.0f, true}, Case{0.0f, true}}) {
    SCOPED_TRACE(c.factor);
    drives_.drive[2].scale = c.factor;
    // The rule holds for both rate sources, although they reach the factor under different
    // conditions.
    for (const int source : {kAutoTarget, kDriveTable}) {
      const PopulationSample row = sample(kScaledRow, false, 1, source);
      EXPECT_EQ(sample_valid(row), c.valid);
      if (c.valid) {
        EXPECT_EQ(row.distance_ft, kRecordFeet);
      }
    }
  }
}

}  // namespace
