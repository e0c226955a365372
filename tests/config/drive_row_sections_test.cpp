// The drives' claims on the rows: one owner's pattern over row_section, the
// conflict handlers, one drive's step and the refresh of every drive, over a
// plain configuration and over a change-tracking tree alike.
#include "config/drives/drive_row_sections.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change/config_views.h"

namespace veltrin::config {
namespace {

using google::protobuf::util::MessageDifferencer;
using DriveSection = PlanterConfig_VariableRate_DriveSection;
using SerialDrive = PlanterConfig_VariableRate_SerialDrive;
using SwathSettings = PlanterConfig_SwathControl;

constexpr auto kAll = PlanterConfig::ACTIVE_ROWS_ALL;
constexpr auto kOdd = PlanterConfig::ACTIVE_ROWS_ODD;
constexpr auto kEven = PlanterConfig::ACTIVE_ROWS_EVEN;
constexpr auto kLeft = PlanterConfig::ACTIVE_ROWS_LEFT;
constexpr auto kRight = PlanterConfig::ACTIVE_ROWS_RIGHT;
constexpr auto kNone = PlanterConfig::ACTIVE_ROWS_NONE;
constexpr auto kCustom = PlanterConfig::ACTIVE_ROWS_CUSTOM;

// The 54 owners that start with the ones given, -1 after them.
std::vector<int32_t> owners(std::vector<int32_t> first) {
  // Resizing also cuts a list that is longer than 54, so an expectation cannot reach past the last
  // row.
  first.resize(54, -1);
  return first;
}

std::vector<int32_t> row_sections(const PlanterConfig& config) {
  const auto& list = config.variable_rate().row_section();
  return {list.begin(), list.end()};
}

// Sections are appended, so the list should be empty beforehand; otherwise the new values land
// behind the old ones and belong to later rows.
void set_row_sections(PlanterConfig& config, const std::vector<int32_t>& sections) {
  for (const int32_t section : sections) config.mutable_variable_rate()->add_row_section(section);
}

// A planting configuration of `rows` rows whose drive sections carry the
// patterns given, in order.
PlanterConfig planter(uint32_t rows, std::initializer_list<PlanterConfig_ActiveRows> section_patterns = {}) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  for (const PlanterConfig_ActiveRows pattern : section_patterns) {
    config.mutable_variable_rate()->add_planting_drive_section()->set_rows(pattern);
  }
  return config;
}

SerialDrive& planting_serial(PlanterConfig& config, int index) {
  // Missing entries are added up to and including the index: asking for drive 3 of an empty list
  // makes four drives, of which the first three keep their defaults.
  auto& serials = *config.mutable_variable_rate()->mutable_planting_serial_drive();
  while (serials.size() <= index) serials.Add();
  return *serials.Mutable(index);
}

// One claim on the rows. The list before is stored exactly as given, so an empty or short one also
// checks that the claim fills it up, while the list after is padded to 54 with -1 before the
// comparison.
struct AssignCase {
  const char* name;
  uint32_t rows;
  PlanterConfig_ActiveRows pattern;
  int owner;
  std::vector<int32_t> before;
  bool steal;
  std::vector<int32_t> after;
};

TEST(DriveRowSectionsTest, AnOwnerClaimsTheRowsOfItsPatternAndReleasesTheRest) {
  // With five rows the middle one counts as left, so left is rows 0 to 2 and right is rows 3 and
  // 4. In the case with two rows, rows 2 and 3 are cleared although they belong to drive 4 and not
  // to the claiming drive 3: a row past the count has no holder, whoever held it.
  const AssignCase cases[] = {
      {"left half of five rows", 5, kLeft, 0, {0, 0, 0, 0, 0}, false, {0, 0, 0, -1, -1}},
      {"right half of five rows", 5, kRight, 2, {}, false, {-1, -1, -1, 2, 2}},
      {"odd rows counted from 1", 6, kOdd, 1, {}, false, {1, -1, 1, -1, 1, -1}},
      {"even rows counted from 1", 6, kEven, 1, {1, 1}, false, {-1, 1, -1, 1, -1, 1}},
      {"none releases its own rows only", 4, kNone, 1, {1, 2, 1, -1}, false, {-1, 2, -1, -1}},
      {"custom releases like none", 3, kCustom, 4, {4, 4, 0}, false, {-1, -1, 0}},
      {"held rows stay with their holder", 4, kAll, 1, {0, -1, 8, 1}, false, {0, 1, 8, 1}},
      {"held rows are taken when stealing", 4, kAll, 1, {0, -1, 8, 1}, true, {1, 1, 1, 1}},
      {"rows past the count are cleared", 2, kAll, 3, {-1, 3, 4, 4}, false, {3, 3}},
      {"a serial owner", 3, kAll, 9, {}, false, {9, 9, 9}},
      {"at most 54 rows", 60, kAll, 0, {}, false, std::vector<int32_t>(54, 0)},
  };
  for (const AssignCase& c : cases) {
    PlanterConfig config;
    set_row_sections(config, c.before);
    // The handler alone decides whether a held row changes hands. From {0, -1, 8, 1}, owner 1 gets
    // only the free row 1 when holders keep their rows, and all four rows when it steals. Both
    // handlers are given the same type here so that the conditional can choose between them.
    const RowConflictHandler steal = mark_row_owner_custom;
    const RowConflictHandler keep = keep_row_holder;
    assign_owner_rows(config, c.rows, c.pattern, c.owner, c.steal ? steal : keep);
    EXPECT_EQ(row_sections(config), owners(c.after)) << c.name;
  }
}

// Owners 0 to 5 are drive sections and 6 to 9 are serial drives 0 to 3. The holder's list grows
// just far enough to mark it: holder 7 is serial drive 1, so two serial drives exist afterwards.
// Holders 12 and -2 name no drive, so nothing is created, yet the row may still be taken.
TEST(DriveRowSectionsTest, TakingARowMarksItsHolderCustomWhereverItIs) {
  const struct {
    int holder;
    int drive_sections;  // the planting lists' lengths afterwards
    int serial_drives;
    int custom_section;  // -1: none marked
    int custom_serial;
  } cases[] = {
      {0, 1, 0, 0, -1}, {5, 6, 0, 5, -1}, {7, 0, 2, -1, 1}, {9, 0, 4, -1, 3}, {12, 0, 0, -1, -1}, {-2, 0, 0, -1, -1},
  };
  for (const auto& c : cases) {
    PlanterConfig config;
    EXPECT_TRUE(mark_row_owner_custom(config, 3, c.holder)) << c.holder;
    // Keeping the holder runs on the same configuration after the marking, so the sizes and
    // patterns checked below also prove that it changes nothing.
    EXPECT_FALSE(keep_row_holder(config, 3, c.holder)) << c.holder;
    const PlanterConfig_VariableRate& rate = config.variable_rate();
    // These have to stop the test on a mismatch, because the loops below index the lists up to the
    // expected lengths.
    ASSERT_EQ(rate.planting_drive_section_size(), c.drive_sections) << c.holder;
    ASSERT_EQ(rate.planting_serial_drive_size(), c.serial_drives) << c.holder;
    for (int i = 0; i < c.drive_sections; ++i) {
      EXPECT_EQ(rate.planting_drive_section(i).rows(), i == c.custom_section ? kCustom : kNone) << c.holder << " " << i;
    }
    for (int k = 0; k < c.serial_drives; ++k) {
      EXPECT_EQ(rate.planting_serial_drive(k).rows(), k == c.custom_serial ? kCustom : kNone) << c.holder << " " << k;
    }
  }
}

TEST(DriveRowSectionsTest, OneDriveStepDoesNothingInSidedressMode) {
  PlanterConfig config = planter(8, {kAll});
  config.mutable_variable_rate()->set_config_mode(PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  // Both modes' first section ask for every row, so a claim made from either list would show up as
  // a difference in the comparison.
  config.mutable_variable_rate()->add_sidedress_drive_section()->set_rows(kAll);
  for (const auto& [form, result] :
       written_in_each_form(config, [](auto& written) { apply_drive_rows(written, 0, -1, true); })) {
    EXPECT_TRUE(MessageDifferencer::Equals(result, config)) << form << ": " << result.ShortDebugString();
  }
}

// Index 6 is one past the last drive section and -1 names no serial drive. The lists are padded
// and the rows filled with -1, but section 0's claim on all rows is not carried out, since a step
// handles only the drive it is given.
TEST(DriveRowSectionsTest, OneDriveStepWithoutADrivePadsTheListsOnly) {
  PlanterConfig config = planter(8, {kAll});
  config.mutable_swath_control()->set_control_style(SwathSettings::CONTROL_HYDRAULIC_DRIVE);
  apply_drive_rows(config, 6, -1, true);
  EXPECT_EQ(config.variable_rate().planting_drive_section_size(), 6);
  EXPECT_EQ(config.variable_rate().planting_serial_drive_size(), 4);
  EXPECT_EQ(row_sections(config), owners({}));
  EXPECT_FALSE(config.swath_control().has_section_count()) << "the swath sections are not refreshed";
  EXPECT_EQ(config.swath_control().row_swath_section_size(), 0);
}

// Drive section 2 and serial drive 1 are both named, and only the section is applied. Its left
// half of four rows gives {2, 2, -1, -1}; had the serial drive run as well, its claim on every row
// would have put owner 7 into the free ones.
TEST(DriveRowSectionsTest, OneDriveStepPrefersTheDriveSection) {
  PlanterConfig config = planter(4, {kNone, kNone, kLeft});
  planting_serial(config, 1).set_rows(kAll);
  apply_drive_rows(config, 2, 1, false);
  EXPECT_EQ(row_sections(config), owners({2, 2, -1, -1}));
}

// Serial drive 3 is owner 9 and takes all eight rows from sections 0 and 1, which both turn
// custom. Swath sections are numbered over the drives in use: the seeding section 1 comes first as
// 0 and the enabled serial drive 3 second as 1. Every row therefore ends up in swath section 1
// while the count is 2, even though section 1 has no rows left.
TEST(DriveRowSectionsTest, ASerialDriveTakingEveryRowRenumbersTheHydraulicSections) {
  PlanterConfig config = planter(8, {kOdd, kEven});
  set_row_sections(config, {0, 1, 0, 1, 0, 1, 0, 1});
  config.mutable_variable_rate()->mutable_planting_drive_section(1)->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  planting_serial(config, 3).set_rows(kAll);
  planting_serial(config, 3).set_state(SerialDrive::VR_SERIAL_STATE_ENABLED);
  config.mutable_swath_control()->set_control_style(SwathSettings::CONTROL_HYDRAULIC_DRIVE);
  for (const auto& [form, result] :
       written_in_each_form(config, [](auto& written) { apply_drive_rows(written, -1, 3, true); })) {
    SCOPED_TRACE(form);
    EXPECT_EQ(row_sections(result), owners(std::vector<int32_t>(8, 9)));
    EXPECT_EQ(result.variable_rate().planting_drive_section(0).rows(), kCustom);
    EXPECT_EQ(result.variable_rate().planting_drive_section(1).rows(), kCustom);
    EXPECT_EQ(result.swath_control().section_count(), 2u) << "drive section 1, then serial drive 3";
    const auto& swath = result.swath_control().row_swath_section();
    EXPECT_EQ(std::vector<int32_t>(swath.begin(), swath.end()), owners(std::vector<int32_t>(8, 1)));
    EXPECT_EQ(result.swath_control().coverage_pattern(), SwathSettings::COVERAGE_PATTERN_SPLIT_50_50);
  }
}

// A seeding drive is not enough to start the refresh. Without a row count and without a pattern on
// some drive it returns before padding, so not even the empty lists grow.
TEST(DriveRowSectionsTest, TheRefreshLeavesAConfigurationWithoutRowsOrPatternsAlone) {
  PlanterConfig config;
  config.mutable_variable_rate()->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  for (const auto& [form, result] :
       written_in_each_form(config, [](auto& written) { refresh_drive_row_sections(written); })) {
    EXPECT_TRUE(MessageDifferencer::Equals(result, config)) << form << ": " << result.ShortDebugString();
  }
}

// Only the lists of the active mode are padded. The planting lists stay empty, and row_section
// keeps its two entries instead of being filled up to 54.
TEST(DriveRowSectionsTest, TheRefreshInSidedressModePadsTheListsOnly) {
  PlanterConfig config = planter(8);
  config.mutable_variable_rate()->set_config_mode(PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  set_row_sections(config, {3, 3});
  refresh_drive_row_sections(config);
  EXPECT_EQ(config.variable_rate().sidedress_drive_section_size(), 6);
  EXPECT_EQ(config.variable_rate().sidedress_serial_drive_size(), 4);
  EXPECT_EQ(config.variable_rate().planting_drive_section_size(), 0);
  EXPECT_EQ(row_sections(config), (std::vector<int32_t>{3, 3}));
}

// Drives are handled in order and a later one steals. Section 0 first claims all 16 rows, then
// section 1 takes the odd ones, and losing rows turns section 0 custom.
TEST(DriveRowSectionsTest, ALaterDriveTakesItsRowsAndTheEarlierOneTurnsCustom) {
  PlanterConfig config = planter(16, {kAll, kOdd});
  refresh_drive_row_sections(config);
  std::vector<int32_t> expected;
  // Rows are counted from 1 in the patterns but from 0 in the list, so the odd rows sit at the
  // even indexes.
  for (int row = 0; row < 16; ++row) expected.push_back(row % 2 == 0 ? 1 : 0);
  EXPECT_EQ(row_sections(config), owners(expected));
  EXPECT_EQ(config.variable_rate().planting_drive_section(0).rows(), kCustom);
  EXPECT_EQ(config.variable_rate().planting_drive_section(1).rows(), kOdd);
  EXPECT_EQ(config.variable_rate().planting_drive_section_size(), 6);
  EXPECT_EQ(config.variable_rate().planting_serial_drive_size(), 4);
  // Repeating the refresh is stable because section 0 is custom by now. If it still said all rows,
  // it would claim them again on each pass.
  const PlanterConfig refreshed = config;
  refresh_drive_row_sections(config);
  EXPECT_TRUE(MessageDifferencer::Equals(config, refreshed)) << "a second refresh changes nothing";
}

// Serial drive 0 is owner 6 and serial drive 2 is owner 8, so left and right over six rows give
// {6, 6, 6, 8, 8, 8}. A custom drive is skipped rather than released: with four rows held by
// section 0, serial drive 2 takes rows 2 and 3, and rows 0 and 1 stay with section 0. A drive
// whose pattern is none does give up its rows, which empties {0, 6, 8, 8}.
TEST(DriveRowSectionsTest, TheRefreshDerivesEveryDriveThatIsNotCustom) {
  const struct {
    const char* name;
    uint32_t rows;
    std::vector<int32_t> before;
    PlanterConfig_ActiveRows section0;
    PlanterConfig_ActiveRows serial0;
    PlanterConfig_ActiveRows serial2;
    std::vector<int32_t> after;
  } cases[] = {
      {"serial drives own 6 to 9", 6, {}, kNone, kLeft, kRight, {6, 6, 6, 8, 8, 8}},
      {"a custom drive keeps what is not taken", 4, {0, 0, 0, 0}, kCustom, kNone, kRight, {0, 0, 8, 8}},
      {"a custom drive is not re-derived", 4, {-1, 0, -1, 0}, kCustom, kNone, kNone, {-1, 0, -1, 0}},
      {"a drive without rows releases them", 4, {0, 6, 8, 8}, kNone, kNone, kNone, {}},
      {"at most 54 rows", 60, {}, kAll, kNone, kNone, std::vector<int32_t>(54, 0)},
  };
  for (const auto& c : cases) {
    PlanterConfig config = planter(c.rows, {c.section0});
    set_row_sections(config, c.before);
    planting_serial(config, 0).set_rows(c.serial0);
    planting_serial(config, 2).set_rows(c.serial2);
    for (const auto& [form, result] :
         written_in_each_form(config, [](auto& written) { refresh_drive_row_sections(written); })) {
      EXPECT_EQ(row_sections(result), owners(c.after)) << c.name << " (" << form << ")";
      // Section 0 must come out with the pattern it went in with, as no case lets another drive
      // steal from a section that is not custom already.
      EXPECT_EQ(result.variable_rate().planting_drive_section(0).rows(), c.section0) << c.name << " (" << form << ")";
    }
  }
}

// The counterpart of the untouched configuration above: a pattern on one serial drive is enough,
// and without a row count 16 rows are assumed. Serial drive 1 is owner 7.
TEST(DriveRowSectionsTest, ADrivePatternAloneStartsTheRefresh) {
  PlanterConfig config;
  planting_serial(config, 1).set_rows(kAll);
  refresh_drive_row_sections(config);
  EXPECT_EQ(config.variable_rate().planting_drive_section_size(), 6);
  EXPECT_EQ(row_sections(config), owners(std::vector<int32_t>(16, 7))) << "the default row count";
}

}  // namespace
}  // namespace veltrin::config
