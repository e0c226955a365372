// The row map of a Tessik Connector reset: row counts, active flags,
// channels, drive slots and the field's number.
#include "dataproc/thread/module_outputs/tk_reset_config.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_data_snapshot.h"
#include "dataproc/system_info/system_info_data.h"

namespace {

using veltrin::config::PlanterConfig;

// The configuration is copied into a shared object, so callers may pass a temporary planter. An
// omitted field number gives an empty one.
ThreadComm::ConfigData tk_reset_config_of(const PlanterConfig& planter, const std::string& field_number = "") {
  ThreadComm::ConfigData data;
  data.config = veltrin::config::ConfigRef(std::make_shared<const PlanterConfig>(planter), nullptr);
  data.selected_field.mutable_field()->set_number(field_number);
  return data;
}

PlanterConfig tk_reset_planter(uint32_t rows, int active_entries) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  // Every third row, starting at row 1, is inactive: 1, 0, 1, 1, 0, 1 and so on. The number of
  // entries may differ from the row count, which lets a test pass a list that is too short or
  // absent.
  for (int row = 0; row < active_entries; ++row) config.mutable_planter()->add_row_active(row % 3 != 1);
  return config;
}

TEST(TkResetConfigTest, RowCountsAndActiveFlags) {
  // The sent count is held between 8 and 54. With 2 rows, rows 0 and 1 follow the list, or read 0
  // without one, and the added rows 2 to 7 are sent as active. With 16 rows and 4 entries, the
  // rows beyond the list are inactive.
  const struct {
    uint32_t rows;
    int active_entries;
    int32_t sent_rows;
    std::vector<uint8_t> first_flags;  // bytes 0..9
  } cases[] = {
      {16, 16, 16, {1, 0, 1, 1, 0, 1, 1, 0, 1, 1}},
      {16, 4, 16, {1, 0, 1, 1, 0, 0, 0, 0, 0, 0}},  // a shorter list is read only within its size
      {2, 2, 8, {1, 0, 1, 1, 1, 1, 1, 1, 0, 0}},
      {2, 0, 8, {0, 0, 1, 1, 1, 1, 1, 1, 0, 0}},
      {60, 60, 54, {1, 0, 1, 1, 0, 1, 1, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    SCOPED_TRACE(c.active_entries);
    const ThreadComm::TkStartupRecord record =
        tk_reset_config(tk_reset_config_of(tk_reset_planter(c.rows, c.active_entries)), system_info_data{});
    EXPECT_EQ(record.row_count, c.sent_rows);
    EXPECT_EQ(std::vector<uint8_t>(record.row_active, record.row_active + 10), c.first_flags);
    // The channel codes after the flags stay those of an absent list.
    EXPECT_EQ(static_cast<uint8_t>(record.channel_codes[0]), 255);
  }
}

TEST(TkResetConfigTest, SixtyRowsFillOnlyTheFiftyFourFlags) {
  const ThreadComm::TkStartupRecord record =
      tk_reset_config(tk_reset_config_of(tk_reset_planter(60, 60)), system_info_data{});
  EXPECT_EQ(record.row_count, 54);
  EXPECT_EQ(record.row_active[53], 1);  // row 53: 53 % 3 == 2
  // The channel codes lie right behind the flags, so flags written for rows 54 to 59 would
  // overwrite the first of them. All codes still being -1 shows that writing stopped at row 53.
  for (int row = 0; row < ThreadComm::kTkStartupRows; ++row) EXPECT_EQ(record.channel_codes[row], -1) << row;
}

TEST(TkResetConfigTest, ChannelsWindowAndKeyComeFromTheConfiguration) {
  PlanterConfig config = tk_reset_planter(4, 4);
  // The planter type is passed on as a number and comes back as the row map key, here 10.
  config.mutable_planter()->set_type(static_cast<PlanterConfig::Planter::PlanterType>(10));
  // Three codes for four rows: rows 0 to 2 take theirs in order, and row 3 keeps the -1 of a
  // missing entry.
  for (int code : {0x11, 0x12, 0x21}) config.mutable_planter()->add_row_tk_output(code);
  config.add_crop()->set_averaging_window_size(150);
  const ThreadComm::TkStartupRecord record = tk_reset_config(tk_reset_config_of(config), system_info_data{});
  EXPECT_EQ(record.averaging_window, 150);
  EXPECT_EQ(record.row_map_key, 10);
  EXPECT_EQ(record.channel_codes[0], 0x11);
  EXPECT_EQ(record.channel_codes[2], 0x21);
  EXPECT_EQ(static_cast<uint8_t>(record.channel_codes[3]), 255);
}

// Drive sections 0 and 2 and serial drive 1 seed; rows name sections
// 0, 2, 7, 1, 12, -1.
PlanterConfig tk_reset_drives(bool sidedress) {
  PlanterConfig config = tk_reset_planter(6, 6);
  auto* rate = config.mutable_variable_rate();
  // Six drive sections take numbers 0 to 5, so the serial drives added next follow as 6 and 7, and
  // the row section 7 below means serial drive 1.
  for (int section = 0; section < 6; ++section) {
    auto* drive = sidedress ? rate->add_sidedress_drive_section() : rate->add_planting_drive_section();
    drive->set_state(section == 0 || section == 2 ? PlanterConfig::VariableRate::DriveSection::VR_DRIVE_STATE_SEEDING
                                                  : PlanterConfig::VariableRate::DriveSection::VR_DRIVE_STATE_DISABLED);
  }
  for (int serial = 0; serial < 2; ++serial) {
    auto* drive = sidedress ? rate->add_sidedress_serial_drive() : rate->add_planting_serial_drive();
    drive->set_state(static_cast<PlanterConfig::VariableRate::SerialDrive::State>(serial == 1 ? 1 : 0));
  }
  // Rows 0, 1 and 2 name seeding drives and take slots 0, 1 and 2. Section 1 is disabled, and 12
  // and -1 lie outside the drives, so the last three rows stay at 0. The slots in turn list their
  // sections: 0, 2, 7, and 0 for the unused fourth.
  for (int section : {0, 2, 7, 1, 12, -1}) rate->add_row_section(section);
  if (sidedress) rate->set_config_mode(PlanterConfig::VariableRate::VR_CONFIG_SIDEDRESS);
  return config;
}

TEST(TkResetConfigTest, DriveSlotsOnlyWithKrotorDrivesOrALintrelModule) {
  system_info_data krotor;
  krotor.feature_status[2] = 2;
  system_info_data lintrel;
  lintrel.lnm_any = 1;
  system_info_data other_feature;
  // Feature 1 has a nonzero status but is not the one that counts, so this case shows that the
  // slots depend on feature 2 or a Lintrel module.
  other_feature.feature_status[1] = 3;
  const struct {
    const char* name;
    // A reference to one of the locals above, which must be declared before the table and outlive
    // it.
    const system_info_data& info;
    bool sidedress_lists;
    bool sidedress_mode;
    std::array<uint8_t, 6> hex_shaft;
    std::array<uint8_t, 4> shaft_drive;
  } cases[] = {
      {"krotor", krotor, false, false, {0, 1, 2, 0, 0, 0}, {0, 2, 7, 0}},
      {"lintrel", lintrel, false, false, {0, 1, 2, 0, 0, 0}, {0, 2, 7, 0}},
      {"neither", other_feature, false, false, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}},
      {"sidedress lists", krotor, true, true, {0, 1, 2, 0, 0, 0}, {0, 2, 7, 0}},
      {"planting lists absent", krotor, true, false, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = tk_reset_drives(c.sidedress_lists);
    // Overrides the mode that tk_reset_drives may have set. In the last case the sidedress lists
    // are filled but the mode is planting, so the empty planting lists are read and no slot is
    // assigned.
    if (!c.sidedress_mode) {
      config.mutable_variable_rate()->set_config_mode(PlanterConfig::VariableRate::VR_CONFIG_PLANTING);
    }
    const ThreadComm::TkStartupRecord record = tk_reset_config(tk_reset_config_of(config), c.info);
    EXPECT_EQ(std::vector<uint8_t>(record.hex_shaft, record.hex_shaft + 6),
              std::vector<uint8_t>(c.hex_shaft.begin(), c.hex_shaft.end()));
    EXPECT_EQ(std::vector<uint8_t>(record.shaft_drive, record.shaft_drive + 4),
              std::vector<uint8_t>(c.shaft_drive.begin(), c.shaft_drive.end()));
  }
}

// Nine characters and the closing zero fill the field of ten bytes, so a tenth character is
// dropped while a number of exactly nine is kept whole.
TEST(TkResetConfigTest, FieldNumberIsCutToNineCharactersAndEndsInZero) {
  const struct {
    const char* number;
    std::array<char, 10> expected;
  } cases[] = {
      {"1234567890", {'1', '2', '3', '4', '5', '6', '7', '8', '9', '\0'}},
      {"123456789", {'1', '2', '3', '4', '5', '6', '7', '8', '9', '\0'}},
      {"F7", {'F', '7', '\0', '\0', '\0', '\0', '\0', '\0', '\0', '\0'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const ThreadComm::TkStartupRecord record =
        tk_reset_config(tk_reset_config_of(tk_reset_planter(4, 4), c.number), system_info_data{});
    // Compares all ten bytes instead of a string, so that anything left behind the terminator of a
    // short number such as F7 would fail too.
    EXPECT_EQ(std::memcmp(record.data_set_name, c.expected.data(), c.expected.size()), 0);
  }
}

}  // namespace
