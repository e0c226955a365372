// The manual-rate detail panels: the single panel's population set points
// and what their presses send, the multi panel's drive-section and serial
// rows with their texts and populations, the editor they open, and the
// hybrid swaps and mode changes of their top buttons.
#include "gui/sections/rates/manual_rate_sections.h"

#include <gtest/gtest.h>

#include "config/crops/hybrid_labels.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/sections/core/kdose_section_fixture.h"
#include "gui/sections/core/kdose_section_support.h"
#include "packets/vr_drive_state.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::protobuf::VariableRateCommand;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using Planter = veltrin::config::PlanterConfig_Planter;

// manual_planter and manual_rates share this count. Two rows per drive give the six drive
// sections, so changing it also means changing the loop over six drives and expected texts such as
// "7-12".
constexpr int kManualRows = 12;

// Twelve rows, two per drive section; `seeding` of the six drive sections
// seed; `serials` serial drives enabled.
PlanterConfig manual_planter(int seeding, int serials = 0, Planter::DriveSystem drives = Planter::DRIVE_SYSTEM_KROTOR) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(kManualRows);
  config.mutable_planter()->set_drive_system(drives);
  auto* rate = config.mutable_variable_rate();
  // The entry for a row is the index of its drive: rows 0 and 1 belong to drive 0, rows 10 and 11
  // to drive 5.
  for (int r = 0; r < kManualRows; ++r) rate->add_row_section(r / 2);
  // All six drive sections are always added and the unused ones are only marked disabled, so the
  // panel has to go by the state and not by the length of the list.
  for (int d = 0; d < 6; ++d) {
    auto* drive = rate->add_planting_drive_section();
    drive->set_state(d < seeding ? DriveSection::VR_DRIVE_STATE_SEEDING : DriveSection::VR_DRIVE_STATE_DISABLED);
    drive->set_rows(PlanterConfig::ACTIVE_ROWS_ALL);
  }
  // The four serial drives follow the same pattern: always present, with the first `serials` of
  // them enabled.
  for (int j = 0; j < 4; ++j) {
    auto* serial = rate->add_planting_serial_drive();
    serial->set_state(j < serials ? veltrin::config::PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED
                                  : veltrin::config::PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_DISABLED);
    serial->set_rows(PlanterConfig::ACTIVE_ROWS_ALL);
  }
  return config;
}

// Row r's record plants tank `tank_of(r / 2)` at 30,000 + 1,000 x (r / 2);
// serial drive j at 20,000 + j.
template <typename TankOf>
vr_drive_state_t manual_rates(TankOf tank_of) {
  vr_drive_state_t state{};
  for (int r = 0; r < kManualRows; ++r) {
    auto& slot = state.drive[static_cast<std::size_t>(r)];
    // Row 7 belongs to drive 3, so its record holds 33,000 in that drive's tank. The other tanks
    // stay at zero, which leaves the tank with a rate as the one being planted.
    slot.tank[static_cast<std::size_t>(tank_of(r / 2))].rate = 30000.0 + 1000.0 * (r / 2);
  }
  for (int j = 0; j < 4; ++j) state.serial[static_cast<std::size_t>(j)].rate = 20000.0 + j;
  return state;
}
// With every drive on tank 0 this suits the tests that have nothing to do with hybrids.
vr_drive_state_t manual_rates() {
  return manual_rates([](int) { return 0; });
}

class ManualMultiTest : public KDoseSectionTest {
 protected:
  void SetUp() override {
    KDoseSectionTest::SetUp();
    owned_ = std::make_unique<RowControlManualMultiSection>();
  }
  void TearDown() override {
    // The panel is released only after the base has finished with the list that showed it.
    KDoseSectionTest::TearDown();
    owned_.reset();
  }
  RowControlManualMultiSection& section() { return *owned_; }
  SettingButton& button(int index) { return section().buttons()[static_cast<std::size_t>(index)]; }
  void show(const PlanterConfig& config, const vr_drive_state_t& rates = manual_rates()) {
    post_config(config);
    // The rates are posted as a record of their own next to the configuration, and the update that
    // follows reads both.
    post_record(GUI_DATA_IN_MANUAL_RATE, rates);
    host_and_paint(section(), [&] { section().update(gui_data()); });
  }
  void press_button(int index) {
    const Rect& rect = button(index).rect();
    list_.press(rect.x + 10, rect.y + 10);
  }
  // Collects the drive indexes of all swap entries in the order sent, whether they come in one
  // command or several, and checks on the way that each is a seeding swap. It takes the waiting
  // commands, so a second call reports only what was pressed in between.
  std::vector<uint32_t> swapped() {
    std::vector<uint32_t> drives;
    for (const PostedCommand& posted : take_data_proc_commands()) {
      EXPECT_EQ(posted.rate.vr_type(), VariableRateCommand::VR_TYPE_SEEDING);
      for (const auto& entry : posted.rate.section()) {
        EXPECT_TRUE(entry.swap_manual_rates());
        drives.push_back(entry.section_index());
      }
    }
    return drives;
  }

  std::unique_ptr<RowControlManualMultiSection> owned_;
};

// Six drives share four rows: the first three get a row each and the fourth row stands for drives
// 4 to 6 together.
TEST_F(ManualMultiTest, SixSeedingSectionsGiveFourRowsTheFourthOpeningTheEditorWithItsComplement) {
  show(manual_planter(6));
  // The expected text is the translated name from the same table, so the test does not depend on
  // its wording.
  const std::string all = veltrin::config::kActiveRowsNames.name(PlanterConfig::ACTIVE_ROWS_ALL).translated();
  const char* headings[] = {"Section 1\n", "Section 2\n", "Section 3\n", "Sections 4 - 6\n"};
  // The last row lists its rows by number: drives 3, 4 and 5 cover row indexes 6 to 11, which read
  // "7-12" when counted from one.
  const std::string rows[] = {all, all, all, "7-12"};
  // The fourth population is that of the group's first drive, 33,000, although drives 4 and 5 run
  // at 34,000 and 35,000.
  const char* populations[] = {"30000", "31000", "32000", "33000"};
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(button(RowControlManualMultiSection::kFirstLabel + row).style(), kInsetSectionButton);
    EXPECT_EQ(text_of(button(RowControlManualMultiSection::kFirstLabel + row).label_box()), headings[row]);
    EXPECT_EQ(suffix_of(button(RowControlManualMultiSection::kFirstLabel + row).label_box()), rows[row]);
    EXPECT_EQ(text_of(button(RowControlManualMultiSection::kFirstRate + row).value_box()), populations[row]);
    EXPECT_EQ(button(RowControlManualMultiSection::kFirstSpare + row).style(), kHiddenButtonStyle);
    EXPECT_EQ(section().row_drive(row), row);
  }
  EXPECT_EQ(text_of(button(RowControlManualMultiSection::kModeButton).label_box()), "Multi");
  EXPECT_EQ(section().rect(), (Rect{kControlArea.x, kControlArea.y, 200, 329}));
  press_button(RowControlManualMultiSection::kFirstRate + 3);
  press_button(RowControlManualMultiSection::kFirstRate);
  ASSERT_EQ(windows_.requests.size(), 2u);
  // A group is passed as the bitwise complement of its first drive: ~3 is -4. A single drive is
  // passed as it is. Plain negation would not do, as drive 0 and a group starting at drive 0 would
  // look the same.
  EXPECT_EQ(windows_.requests[0], (std::array<int, 3>{41, -4, 11}));
  EXPECT_EQ(windows_.requests[1], (std::array<int, 3>{41, 0, 11}));
  // Without hybrid control a row label keeps its look and does nothing.
  EXPECT_EQ(button(RowControlManualMultiSection::kFirstLabel).label_box().style(), 0);
  press_button(RowControlManualMultiSection::kFirstLabel);
  EXPECT_TRUE(take_data_proc_commands().empty());
}

TEST_F(ManualMultiTest, WithoutElectricDrivesTheRowsNameMotors) {
  // A ground drive changes only the word in the headings; the grouping of the last row stays the
  // same.
  show(manual_planter(6, 0, Planter::DRIVE_SYSTEM_GROUND));
  const char* headings[] = {"Motor 1\n", "Motor 2\n", "Motor 3\n", "Motors 4 - 6\n"};
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(text_of(button(RowControlManualMultiSection::kFirstLabel + row).label_box()), headings[row]) << row;
}

TEST_F(ManualMultiTest, SerialDrivesFillTheRowsLeftAfterTheDriveSections) {
  // Two drive sections leave two rows for the three enabled serial drives.
  show(manual_planter(2, 3));
  const char* headings[] = {"Section 1\n", "Section 2\n", "Motor 1\n", "Motor 2\n"};
  const char* populations[] = {"30000", "31000", "20000", "20001"};
  // Serial drives are numbered after the six configured drive sections, including the disabled
  // ones, so serial drive 0 is 6 and serial drive 1 is 7.
  const int drives[] = {0, 1, 6, 7};
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(text_of(button(RowControlManualMultiSection::kFirstLabel + row).label_box()), headings[row]);
    EXPECT_EQ(text_of(button(RowControlManualMultiSection::kFirstRate + row).value_box()), populations[row]);
    EXPECT_EQ(section().row_drive(row), drives[row]);
  }
  press_button(RowControlManualMultiSection::kFirstRate + 2);
  press_button(RowControlManualMultiSection::kFirstRate + 3);
  ASSERT_EQ(windows_.requests.size(), 2u);
  EXPECT_EQ(windows_.requests[0], (std::array<int, 3>{41, 6, 11}));
  // The last row is again passed as a complement: ~7 is -8.
  EXPECT_EQ(windows_.requests[1], (std::array<int, 3>{41, -8, 11}));
}

TEST_F(ManualMultiTest, ARefreshAfterAConfigurationChangeShowsTheNewLabels) {
  PlanterConfig custom = manual_planter(6);
  custom.mutable_variable_rate()->mutable_planting_drive_section(0)->set_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  PlanterConfig more_rows = custom;
  // Row index 2 moves from drive 1 to drive 0, which then has row indexes 0 to 2 and reads "1-3".
  more_rows.mutable_variable_rate()->set_row_section(2, 0);
  PlanterConfig serials = manual_planter(2, 2);
  serials.mutable_variable_rate()->mutable_planting_serial_drive(0)->set_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  const std::string all = veltrin::config::kActiveRowsNames.name(PlanterConfig::ACTIVE_ROWS_ALL).translated();
  struct Step {
    PlanterConfig config;
    int row;
    const char* heading;
    std::string rows;
  };
  // The order matters, because one panel goes through all the steps. Neighbouring steps change the
  // row choice, the row assignment, the group becoming a single section, the drive system or
  // serial drives giving way to sections, so a label kept from the step before would show up.
  const Step steps[] = {
      {custom, 0, "Section 1\n", "1-2"},
      {custom, 3, "Sections 4 - 6\n", "7-12"},
      {more_rows, 0, "Section 1\n", "1-3"},
      {manual_planter(4), 3, "Section 4\n", all},
      {manual_planter(4, 0, Planter::DRIVE_SYSTEM_GROUND), 3, "Motor 4\n", all},
      {serials, 2, "Motor 1\n", "1-2"},
      {manual_planter(2, 2), 2, "Motor 1\n", all},
      {manual_planter(6), 2, "Section 3\n", all},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.heading);
    // The rates are the same in each step, so the labels have to follow the configuration alone.
    show(step.config);
    SettingButton& label = button(RowControlManualMultiSection::kFirstLabel + step.row);
    EXPECT_EQ(text_of(label.label_box()), step.heading);
    EXPECT_EQ(suffix_of(label.label_box()), step.rows);
  }
}

TEST_F(ManualMultiTest, UnusedRowsAreHiddenAndDoNothing) {
  // One seeding drive fills row 0. The other rows report drive -1, which here means no drive and
  // is not the complement that the editor requests use.
  show(manual_planter(1));
  for (int row = 1; row < 4; ++row) {
    EXPECT_EQ(button(RowControlManualMultiSection::kFirstLabel + row).style(), kHiddenButtonStyle);
    EXPECT_EQ(button(RowControlManualMultiSection::kFirstRate + row).style(), kHiddenButtonStyle);
    EXPECT_EQ(section().row_drive(row), -1);
  }
  // A hidden button still has a rectangle that can be pressed, so the press itself must be
  // ignored.
  press_button(RowControlManualMultiSection::kFirstRate + 1);
  EXPECT_TRUE(windows_.requests.empty());
}

TEST_F(ManualMultiTest, TheTopButtonsOpenTheSetPointsAndSwitchToSingleWithoutHybridControl) {
  show(manual_planter(6));
  EXPECT_EQ(text_of(button(RowControlManualMultiSection::kSetPointsButton).label_box()), "Pop\nSet Points");
  press_button(RowControlManualMultiSection::kSetPointsButton);
  ASSERT_EQ(windows_.requests.size(), 1u);
  EXPECT_EQ(windows_.requests[0], (std::array<int, 3>{172, 0, 0}));
  press_button(RowControlManualMultiSection::kModeButton);
  // Without hybrid control the mode button changes the setting through a queued configuration; the
  // single panel's button queues the opposite change.
  EXPECT_EQ(queued_one().variable_rate().vr_manual_mode(),
            veltrin::config::PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE);
}

// The two top buttons change their meaning here: the set points button becomes a hybrid swap for
// all drives, and the mode button opens the population editor for all drives.
TEST_F(ManualMultiTest, UnderHybridControlTheTopButtonsSwapEveryDriveOffTheNewTankAndOpenTheEditor) {
  // Drive sections 1 and 3 plant tank 1, the others tank 0.
  show(manual_planter(4, 0, Planter::DRIVE_SYSTEM_KSORT), manual_rates([](int d) { return d % 2; }));
  EXPECT_TRUE(section().hybrid_control());
  EXPECT_EQ(text_of(button(RowControlManualMultiSection::kSetPointsButton).label_box()), "Hybrid\nSet All");
  EXPECT_EQ(text_of(button(RowControlManualMultiSection::kModeButton).label_box()), "Population\nSet All");
  // The panel starts on tank 0, so the first press on the hybrid button aims for tank 1.
  EXPECT_EQ(section().hybrid_tank(), 0);
  press_button(RowControlManualMultiSection::kSetPointsButton);
  EXPECT_EQ(section().hybrid_tank(), 1);
  // Drives 0 and 2 still plant tank 0 and are swapped; drives 1 and 3 are on tank 1 already, and a
  // swap would take them off it. Drive 4 has tank 0 in the record too, but it is disabled and is
  // left out.
  EXPECT_EQ(swapped(), (std::vector<uint32_t>{0, 2}));
  press_button(RowControlManualMultiSection::kFirstLabel + 1);
  // A row's own label swaps that drive alone, whichever tank it is on.
  EXPECT_EQ(swapped(), (std::vector<uint32_t>{1}));
  // A single drive's label is boxed in its tank's colours.
  TextBox& first = button(RowControlManualMultiSection::kFirstLabel).label_box();
  EXPECT_EQ(first.style(), 1);
  // No new rates have been posted since the swaps were sent, so the colours still follow the last
  // record: tank 0 for drive 0 and tank 1 for drive 1.
  EXPECT_EQ(first.bg(), veltrin::config::tank_colors(0).background);
  EXPECT_EQ(button(RowControlManualMultiSection::kFirstLabel + 1).label_box().bg(),
            veltrin::config::tank_colors(1).background);
  press_button(RowControlManualMultiSection::kModeButton);
  ASSERT_EQ(windows_.requests.size(), 1u);
  // The whole planter is a group that starts at drive 0, and ~0 is -1.
  EXPECT_EQ(windows_.requests[0], (std::array<int, 3>{41, -1, 11}));
  // Under hybrid control the mode button must not change the manual mode as well, so nothing may
  // be queued.
  EXPECT_TRUE((*manager_)->take_queued().empty());
}

class ManualSingleTest : public KDoseSectionTest {
 protected:
  void SetUp() override {
    KDoseSectionTest::SetUp();
    owned_ = std::make_unique<RowControlManualSingleSection>();
  }
  void TearDown() override {
    KDoseSectionTest::TearDown();
    owned_.reset();
  }
  RowControlManualSingleSection& section() { return *owned_; }
  SettingButton& button(int index) { return section().buttons()[static_cast<std::size_t>(index)]; }

  std::unique_ptr<RowControlManualSingleSection> owned_;
};

TEST_F(ManualSingleTest, TheSetPointsShowAndOnlyThoseAboveZeroAreSent) {
  PlanterConfig config;
  // Three of the set points are given and the rest are left out, which covers a usable, a zero, a
  // negative and a missing value in one configuration.
  for (const double point : {32000.0, 0.0, -5.0}) config.mutable_population()->add_set_point(point);
  post_config(config);
  host_and_paint(section(), [&] { section().update(gui_data()); });
  // A missing point reads "0" just like a point set to zero, while a negative one reads "--". The
  // list needs an entry for each of the kSetPoints buttons the loop visits.
  const char* expected[] = {"32000", "0", "--", "0", "0", "0", "0", "0"};
  for (int k = 0; k < RowControlManualSingleSection::kSetPoints; ++k) {
    SCOPED_TRACE(k);
    SettingButton& point = button(RowControlManualSingleSection::kFirstSetPoint + k);
    EXPECT_EQ(text_of(point.value_box()), expected[k]);
    // Only the negative point is drawn in the darker grey. The zero points keep the normal look
    // even though pressing them sends nothing.
    EXPECT_EQ(at(point.rect().x + 7, point.rect().y + 5),
              k == 2 ? (Pixel{128, 128, 128}) : (Pixel{224, 224, 224}));
    list_.press(point.rect().x + 10, point.rect().y + 10);
  }
  const std::vector<PostedCommand> commands = take_data_proc_commands();
  // Every button was pressed in the loop, so a single command shows that the zero, negative and
  // missing points were all passed over.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].rate.vr_type(), VariableRateCommand::VR_TYPE_SEEDING);
  ASSERT_EQ(commands[0].rate.section_size(), 1);
  // The new rate names no drive section, just as the kDose adjustments name no section.
  EXPECT_FALSE(commands[0].rate.section(0).has_section_index());
  EXPECT_DOUBLE_EQ(commands[0].rate.section(0).new_manual_rate(), 32000.0);
}

TEST_F(ManualSingleTest, MetricSetPointsShowPerHectare) {
  PlanterConfig config;
  config.mutable_population()->add_set_point(32000.0);
  post_config(config);
  post_units(1);
  host_and_paint(section(), [&] { section().update(gui_data()); });
  // The set point is held per acre: 32,000 times about 2.471 is 79,073.7, which is rounded to
  // 79074.
  EXPECT_EQ(text_of(button(RowControlManualSingleSection::kFirstSetPoint).value_box()), "79074");
}

TEST_F(ManualSingleTest, TheTopButtonsOpenTheSetPointsAndSwitchToMultiple) {
  // An empty configuration is enough, as the top buttons do not depend on any set point being
  // there.
  post_config(PlanterConfig());
  host_and_paint(section(), [&] { section().update(gui_data()); });
  const Rect& setup = button(RowControlManualSingleSection::kSetPointsButton).rect();
  list_.press(setup.x + 10, setup.y + 10);
  ASSERT_EQ(windows_.requests.size(), 1u);
  EXPECT_EQ(windows_.requests[0], (std::array<int, 3>{172, 0, 0}));
  const Rect& mode = button(RowControlManualSingleSection::kModeButton).rect();
  list_.press(mode.x + 10, mode.y + 10);
  EXPECT_EQ(queued_one().variable_rate().vr_manual_mode(),
            veltrin::config::PlanterConfig_VariableRate::VR_MANUAL_MODE_MULTIPLE);
}

}  // namespace
}  // namespace Gui::test
