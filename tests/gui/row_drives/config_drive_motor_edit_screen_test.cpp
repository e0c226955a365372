// The drive section edit screen (window 41): its editor chain (what each
// answer writes and which editor follows), the Back table, the brand rows
// read from the limits, the default rate fallbacks, a chain whose commits
// the display's copy has not taken yet, and the manual population command
// with its range check.
#include "gui/row_drives/config_drive_motor_edit_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/change_set/config_ref.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/sections/core/kdose_section_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "packets/gui_config_packets.h"
#include "packets/vr_drive_state.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::protobuf::VariableRateCommand;
using Planter = veltrin::config::PlanterConfig_Planter;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using Edit = ConfigDriveMotorEditScreen;

constexpr int kEditWindow = 41;
constexpr int kMotorListWindow = 40;
constexpr const char* kOneLiquid =
    "Lintrel only supports one Liquid Motor. Please ensure that no other motors are setup as Liquid Motors.";

// Six planting drive sections, all disabled, on a 16-row planter.
PlanterConfig drive_planter(Planter::DriveSystem system = Planter::DRIVE_SYSTEM_HYDRAULIC) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  config.mutable_planter()->set_drive_system(system);
  for (int i = 0; i < 6; ++i) config.mutable_variable_rate()->add_planting_drive_section();
  return config;
}

// The section must already exist: drive_planter adds indexes 0 to 5. The reference points into
// config, so a later change reaches an open screen only once the configuration is posted again.
DriveSection& drive(PlanterConfig& config, int i) {
  return *config.mutable_variable_rate()->mutable_planting_drive_section(i);
}

// Opens the edit screen from the motor list at a chosen editor. The data proc inbox is emptied
// before and after each test, so the commands a test counts are its own.
class DriveSectionEditTest : public CropScreenTest {
 protected:
  void SetUp() override {
    CropScreenTest::SetUp();
    take_data_proc_commands();
  }
  void TearDown() override {
    take_data_proc_commands();
    CropScreenTest::TearDown();
  }
  // Opens the editor `item` for `section` and drops whatever the opening committed, so that
  // committed() afterwards returns only the change sets of the test's own steps.
  Edit& shown(const PlanterConfig& config, int section, int item) {
    use_config(config);
    Edit& screen = shown_from<Edit>(kMotorListWindow, kEditWindow, section, item);
    drain();
    committed();
    return screen;
  }
  // Draws the screen into a scratch image first, so the row's place is read from a window that has
  // been drawn, as it would be for a real tap.
  static void tap_row(Edit& screen, int row) {
    ImageSurface image;
    screen.draw(image.cr());
    tap_rect(screen.selection_window().place_of(row));
  }
  // The row whose text begins with text.
  static int row_of(Edit& screen, const std::string& text) {
    SelectionWindow& editor = screen.selection_window();
    for (int r = 0; r < editor.row_count(); ++r) {
      // rfind with position 0 can match only at the start of the text, which makes this a prefix
      // test. Callers can name a brand without its pulses and frequency.
      if (editor.text_at(r, 0).rfind(text, 0) == 0) return r;
    }
    // The test is already marked as failed here. Row 0 is returned only so that it can run on to
    // its end.
    ADD_FAILURE() << "no row " << text;
    return 0;
  }
  static std::vector<std::string> rows(Edit& screen) {
    std::vector<std::string> texts;
    SelectionWindow& editor = screen.selection_window();
    for (int r = 0; r < editor.row_count(); ++r) texts.push_back(editor.text_at(r, 0));
    return texts;
  }
  static int item(Edit& screen) { return screen.selection_window().active_item(); }
  static void type_and_enter(Edit& screen, const char* text) {
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
};

TEST_F(DriveSectionEditTest, BrandRowsCarryThePulsesAndFrequencyOfTheirLimits) {
  Edit& screen = shown(drive_planter(), 0, Edit::kBrandList);
  ASSERT_EQ(item(screen), Edit::kBrandList);
  const std::vector<std::string> texts = rows(screen);
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0], "Veltrin\n(100 pulses, 150 Hz)");
  EXPECT_EQ(texts[1], "John Deere\n(360 pulses, 175 Hz)");
  EXPECT_EQ(texts[2], "Kinze\n(360 pulses, 150 Hz)");
  EXPECT_EQ(texts[7], "Custom");

  Edit& electric = shown(drive_planter(Planter::DRIVE_SYSTEM_KROTOR), 0, Edit::kBrandList);
  const std::vector<std::string> electric_rows = rows(electric);
  ASSERT_EQ(electric_rows.size(), 9u);
  // The electric drive system adds one row just before "Custom", so the count goes from 8 to 9.
  // Only the start of that row is checked, not its figures.
  EXPECT_EQ(electric_rows[7].rfind("kRotor\n(", 0), 0u) << electric_rows[7];
}

// The new state is not written when it is chosen. The section is disabled first, the choice is
// held in chosen_state(), and the chain goes on to the rows.
TEST_F(DriveSectionEditTest, ChoosingSeedingForALiquidSectionDisablesItAtOnceAndAsksForRows) {
  PlanterConfig config = drive_planter();
  drive(config, 2).set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  Edit& screen = shown(config, 2, Edit::kStateList);
  EXPECT_EQ(rows(screen), (std::vector<std::string>{"Disabled", "Seeding", "Liquid", "Granular"}));
  tap_row(screen, row_of(screen, "Seeding"));
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].variable_rate().planting_drive_section(2).state(), DriveSection::VR_DRIVE_STATE_DISABLED);
  EXPECT_EQ(screen.chosen_state(), DriveSection::VR_DRIVE_STATE_SEEDING);
  EXPECT_EQ(item(screen), Edit::kRowsList);
  // Leaving by Down finishes nothing.
  tap_down();
  EXPECT_EQ(get_current_window(), kMotorListWindow);
  // The held choice is dropped with the chain, so the section stays disabled as the first change
  // set left it.
  EXPECT_TRUE(committed().empty());
}

// Liquid and granular share one place: a granular section 0 is enough to refuse liquid in section
// 3. The refusal leaves the state list open and writes nothing.
TEST_F(DriveSectionEditTest, ASecondLiquidOrGranularSectionIsRefused) {
  PlanterConfig config = drive_planter();
  drive(config, 0).set_state(DriveSection::VR_DRIVE_STATE_GRANULAR);
  Edit& screen = shown(config, 3, Edit::kStateList);
  tap_row(screen, row_of(screen, "Liquid"));
  EXPECT_EQ(popup_messages(), std::vector<std::string>{kOneLiquid});
  EXPECT_EQ(item(screen), Edit::kStateList);
  EXPECT_TRUE(committed().empty());
}

TEST_F(DriveSectionEditTest, ElectricRowsEndTheChainWithTheirState) {
  struct Case {
    const char* rows;
    DriveSection::State state;
  };
  for (const Case& c : {Case{"Disabled", DriveSection::VR_DRIVE_STATE_DISABLED},
                        Case{"Odd", DriveSection::VR_DRIVE_STATE_SEEDING}}) {
    SCOPED_TRACE(c.rows);
    Edit& screen = shown(drive_planter(Planter::DRIVE_SYSTEM_KROTOR), 1, Edit::kRowsList);
    // With this drive system the rows are the whole chain: one tap writes the change sets and goes
    // back to the motor list, with no brand or rate editor between.
    tap_row(screen, row_of(screen, c.rows));
    const std::vector<PlanterConfig> changes = committed();
    // Rows, the calibration mark of the disabled section, then the state
    // (no change set when it stays disabled).
    ASSERT_GE(changes.size(), 2u);
    // The presence check is needed because an unset field reads as its default and would look the
    // same as a written one if the values agree.
    EXPECT_TRUE(changes[1].variable_rate().has_gear_ratio_cal_status());
    EXPECT_EQ(changes[1].variable_rate().gear_ratio_cal_status(), PlanterConfig::CAL_STATUS_UNCALIBRATED);
    // Two change sets mean that no state was written, and 0 is compared with the case's disabled
    // state. With three, the last one carries the new state.
    const int last_state = changes.size() == 3 ? changes[2].variable_rate().planting_drive_section(1).state() : 0;
    EXPECT_EQ(last_state, c.state);
    EXPECT_EQ(get_current_window(), kMotorListWindow);
  }
}

// Enter keeps the rows, so the planting section stays planting.
TEST_F(DriveSectionEditTest, ConfirmingElectricRowsWithEnterWritesTheKRotorBrandFirst) {
  PlanterConfig config = drive_planter(Planter::DRIVE_SYSTEM_KROTOR);
  drive(config, 0).set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  drive(config, 0).set_rows(PlanterConfig::ACTIVE_ROWS_ALL);
  Edit& screen = shown(config, 0, Edit::kRowsList);
  tap_enter();
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes[0].variable_rate().planting_drive_section(0).brand(), DriveSection::VR_DRIVE_BRAND_KROTOR);
  for (const PlanterConfig& change : changes) {
    // Change sets without a drive section are skipped, since reading index 0 of an empty list is
    // not allowed.
    if (change.variable_rate().planting_drive_section_size() == 0) continue;
    const DriveSection& written = change.variable_rate().planting_drive_section(0);
    // An unset state would read as the default, so only change sets that really write the state
    // are judged. None of them may take the section out of seeding on the way.
    if (written.has_state()) {
      EXPECT_EQ(written.state(), DriveSection::VR_DRIVE_STATE_SEEDING);
    }
  }
  EXPECT_EQ(get_current_window(), kMotorListWindow);
  (void)screen;
}

TEST_F(DriveSectionEditTest, TickedRowsBecomeTheSectionsRows) {
  PlanterConfig config = drive_planter();
  drive(config, 1).set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  drive(config, 1).set_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  // Row 2 belongs to section 1 and the other 15 rows to section 0, so the list must open with just
  // that one tick.
  for (int r = 0; r < 16; ++r) config.mutable_variable_rate()->add_row_section(r == 2 ? 1 : 0);
  Edit& screen = shown(config, 1, Edit::kRowTicks);
  ASSERT_EQ(screen.selection_window().row_count(), 16);
  EXPECT_TRUE(screen.selection_window().has_check_mark(2));
  EXPECT_FALSE(screen.selection_window().has_check_mark(3));
  screen.selection_window().set_check_mark(3, 1);
  tap_enter();
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const auto& row_section = changes[0].variable_rate().row_section();
  // Rows 2 and 3 are read by index below, so the list needs at least four entries.
  ASSERT_GE(row_section.size(), 4);
  EXPECT_EQ(row_section.Get(2), 1);
  // Row 3 was section 0's. Ticking it moves it here, since a row has only one section number.
  EXPECT_EQ(row_section.Get(3), 1);
  EXPECT_EQ(item(screen), Edit::kBrandList);
}

TEST_F(DriveSectionEditTest, ACustomBrandOpensThePulsesOnlyWhenTheConfigurationShowsIt) {
  PlanterConfig config = drive_planter();
  drive(config, 0).set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  Edit& screen = shown(config, 0, Edit::kBrandList);
  tap_row(screen, row_of(screen, "Custom"));
  // The brand is committed at once, but the screen only notes that it is waiting. It stays on the
  // brand list until a configuration with the custom brand comes back.
  ASSERT_EQ(committed().size(), 1u);
  EXPECT_TRUE(screen.pending_custom_brand());
  EXPECT_EQ(item(screen), Edit::kBrandList);
  drive(config, 0).set_brand(DriveSection::VR_DRIVE_BRAND_CUSTOM);
  // Plays the part of the configuration's return: the changed copy is posted, and the tick lets
  // the screen see it and open the pulses.
  post_config_data(config);
  gui_data()->tick();
  EXPECT_EQ(item(screen), Edit::kPulsesEntry);
  EXPECT_FALSE(screen.pending_custom_brand());
}

TEST_F(DriveSectionEditTest, TheDefaultRateFallsBackOutsideItsLimits) {
  struct Case {
    DriveSection::State state;
    double stored;
    bool metric;
    const char* shown;
  };
  // A liquid rate of 600 is outside the limits and is replaced by 5.0, which in metric units is 5
  // * 9.354 = 46.77, shown as 46.8. A stored 12.5 is within them and is kept. A negative granular
  // rate falls back as well.
  const Case cases[] = {
      {DriveSection::VR_DRIVE_STATE_FLUID, 600.0, false, "5.0"},
      {DriveSection::VR_DRIVE_STATE_FLUID, 600.0, true, "46.8"},
      {DriveSection::VR_DRIVE_STATE_FLUID, 12.5, false, "12.5"},
      {DriveSection::VR_DRIVE_STATE_GRANULAR, -1.0, false, "5.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlanterConfig config = drive_planter();
    drive(config, 0).set_state(c.state);
    drive(config, 0).add_tank()->set_default_population(c.stored);
    // The units are posted before the screen opens, so the entry is filled in the units of this
    // case.
    post_units(c.metric);
    Edit& screen = shown(config, 0, Edit::kStateList);
    tap_enter();  // keeps the state: the brand list
    ASSERT_EQ(item(screen), Edit::kBrandList);
    tap_enter();  // keeps the brand
    ASSERT_EQ(item(screen), Edit::kDefaultRateEntry);
    EXPECT_EQ(screen.selection_window().edit_text(), c.shown);
    // The units setting is shared, so it is put back before the next case. Down then leaves the
    // chain without finishing it.
    post_units(false);
    tap_down();
  }
}

// The display's copy never catches up here, as on a display too busy to
// take the configuration packet between two Enters: the state written at
// the end of the chain is judged with the rate entered just before it.
TEST_F(DriveSectionEditTest, ALiquidChainEndsWithTheStateJudgedByTheRateItEntered) {
  PlanterConfig config = drive_planter();
  drive(config, 1).set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  // A seeding population, far above what the liquid limits accept. If the final state were judged
  // with this value instead of the 5 typed below, the change would be refused.
  drive(config, 1).add_tank()->set_default_population(32000.0);
  // As loaded: with the field dependencies the load's check learns, which
  // tie the default rate's range to the state.
  use_config(config);
  ASSERT_TRUE(veltrin::config::apply_full_config(std::make_shared<const PlanterConfig>(config), 1).ok);
  // Posts the configuration as it stands after the load, so the display starts level with it and
  // falls behind only through the chain's own commits.
  post_config_data(veltrin::config::ConfigRef::current().config());
  gui_data()->tick();
  // The screen is opened directly here, because shown() would call use_config again after the
  // load.
  Edit& screen = shown_from<Edit>(kMotorListWindow, kEditWindow, 1, Edit::kStateList);
  drain();
  tap_row(screen, row_of(screen, "Liquid"));
  ASSERT_EQ(item(screen), Edit::kBrandList);
  tap_enter();  // keeps the brand
  ASSERT_EQ(item(screen), Edit::kDefaultRateEntry);
  type_and_enter(screen, "5");
  ASSERT_EQ(item(screen), Edit::kMaxRpmEntry);
  tap_enter();
  // No message appears, so none of the chain's steps was refused.
  EXPECT_EQ(popup_messages(), std::vector<std::string>{});
  EXPECT_EQ(get_current_window(), kMotorListWindow);
  // The chain commits step by step, so the state is looked for in the last change set.
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_FALSE(changes.empty());
  const auto& last = changes.back().variable_rate();
  ASSERT_GT(last.planting_drive_section_size(), 1);
  EXPECT_EQ(last.planting_drive_section(1).state(), DriveSection::VR_DRIVE_STATE_FLUID);
}

TEST_F(DriveSectionEditTest, BackStepsThroughTheChain) {
  struct Case {
    int item;
    Planter::DriveSystem system;
    int back_to;  // 0: the previous window
  };
  // Two steps are easy to miss: the default rate goes back to the brand list, past the pulses and
  // the frequency, and the rows list leaves the window for the electric system, whose chain starts
  // there. The 0 mark works as long as no editor in the last column has that value.
  const Case cases[] = {
      {Edit::kStateList, Planter::DRIVE_SYSTEM_HYDRAULIC, 0},
      {Edit::kRowsList, Planter::DRIVE_SYSTEM_HYDRAULIC, Edit::kStateList},
      {Edit::kRowsList, Planter::DRIVE_SYSTEM_KROTOR, 0},
      {Edit::kRowTicks, Planter::DRIVE_SYSTEM_HYDRAULIC, Edit::kRowsList},
      {Edit::kBrandList, Planter::DRIVE_SYSTEM_HYDRAULIC, Edit::kRowsList},
      {Edit::kPulsesEntry, Planter::DRIVE_SYSTEM_HYDRAULIC, Edit::kBrandList},
      {Edit::kFrequencyEntry, Planter::DRIVE_SYSTEM_HYDRAULIC, Edit::kPulsesEntry},
      {Edit::kDefaultRateEntry, Planter::DRIVE_SYSTEM_HYDRAULIC, Edit::kBrandList},
      {Edit::kMaxRpmEntry, Planter::DRIVE_SYSTEM_HYDRAULIC, Edit::kDefaultRateEntry},
      {Edit::kPopulationEntry, Planter::DRIVE_SYSTEM_HYDRAULIC, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Edit& screen = shown(drive_planter(c.system), 0, c.item);
    ASSERT_EQ(item(screen), c.item);
    screen.back();
    if (c.back_to == 0) {
      EXPECT_EQ(get_current_window(), kMotorListWindow);
    } else {
      EXPECT_EQ(get_current_window(), kEditWindow);
      EXPECT_EQ(item(screen), c.back_to);
    }
  }
}

TEST_F(DriveSectionEditTest, AManualPopulationSendsTwoTankEntriesOrNothingOutOfRange) {
  Edit& screen = shown(drive_planter(), 2, Edit::kPopulationEntry);
  // One above the upper limit of 1,000,000. The entry is refused as a whole: no command is sent
  // and the editor stays open for another try.
  type_and_enter(screen, "1000001");
  EXPECT_TRUE(take_data_proc_commands().empty());
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Error setting the seeding variable rate manual population.  "
                                                       "Please enter a value between 0 and 1,000,000 seeds/acre."});
  EXPECT_EQ(item(screen), Edit::kPopulationEntry);

  type_and_enter(screen, "34000");
  const std::vector<PostedCommand> posted = take_data_proc_commands();
  ASSERT_EQ(posted.size(), 1u);
  const VariableRateCommand& command = posted[0].rate;
  EXPECT_EQ(command.vr_type(), VariableRateCommand::VR_TYPE_SEEDING);
  // One command names both tanks of the section: tank 0 gets the typed population and tank 1 gets
  // 0, so only one of them plants.
  ASSERT_EQ(command.section_size(), 2);
  EXPECT_EQ(command.section(0).section_index(), 2u);
  EXPECT_EQ(command.section(0).tank_index(), 0u);
  EXPECT_DOUBLE_EQ(command.section(0).new_manual_rate(), 34000.0);
  EXPECT_EQ(command.section(1).tank_index(), 1u);
  EXPECT_DOUBLE_EQ(command.section(1).new_manual_rate(), 0.0);
  EXPECT_EQ(get_current_window(), kMotorListWindow);
}

TEST_F(DriveSectionEditTest, AllSectionsOfADualHybridPlanterFollowTheirLiveTanks) {
  PlanterConfig config = drive_planter(Planter::DRIVE_SYSTEM_WPRISM);
  // Rows 0 to 3 each get a section of their own and the other rows get none.
  for (int r = 0; r < 16; ++r) config.mutable_variable_rate()->add_row_section(r < 4 ? r : -1);
  // The braces set all the rates to zero, so only section 1's tank 1 and section 2's tank 0 are
  // planting.
  vr_drive_state_t live{};
  live.drive[1].tank[1].rate = 30000.0;
  live.drive[2].tank[0].rate = 30000.0;
  use_config(config);
  // The live rates must be in place before the entry is confirmed, since they decide which tank of
  // each section gets the new population.
  post_block(GUI_DATA_IN_MANUAL_RATE, live);
  gui_data()->tick();
  // Section -1 opens the entry for all sections; the screen then reports section 0 and sets
  // all_sections().
  Edit& screen = shown_from<Edit>(kMotorListWindow, kEditWindow, -1, Edit::kPopulationEntry);
  drain();
  EXPECT_TRUE(screen.all_sections());
  EXPECT_EQ(screen.section(), 0);
  type_and_enter(screen, "31000");
  const std::vector<PostedCommand> posted = take_data_proc_commands();
  ASSERT_EQ(posted.size(), 1u);
  const VariableRateCommand& command = posted[0].rate;
  // Sections 0 to 3 have a row, and so a live record; 4 to 9 have none.
  ASSERT_EQ(command.section_size(), 8);
  // The entries run by section and then by tank, so entry i is section i / 2 and tank i % 2.
  // Entries 2 and 3 are section 1, whose tank 1 is live and takes the 31000 while tank 0 gets 0.
  // Entry 4 is section 2's tank 0, which is live there.
  EXPECT_EQ(command.section(2).section_index(), 1u);
  EXPECT_DOUBLE_EQ(command.section(2).new_manual_rate(), 0.0);
  EXPECT_DOUBLE_EQ(command.section(3).new_manual_rate(), 31000.0);
  EXPECT_DOUBLE_EQ(command.section(4).new_manual_rate(), 31000.0);
  EXPECT_EQ(command.section(7).section_index(), 3u);
}

TEST_F(DriveSectionEditTest, TheTankListPlantsTheLastPopulationFromTheChosenTankAlone) {
  PlanterConfig config = drive_planter();
  drive(config, 2).set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  drive(config, 2).set_rows(PlanterConfig::ACTIVE_ROWS_ALL);
  vr_drive_state_t live{};
  live.drive[2].tank[0].rate = 30000.0;
  use_config(config);
  post_block(GUI_DATA_IN_MANUAL_RATE, live);
  gui_data()->tick();
  Edit& entry = shown_from<Edit>(kMotorListWindow, kEditWindow, 2, Edit::kPopulationEntry);
  drain();
  // This entry comes first because the tank list has no number of its own: it sends the last
  // population entered, here 34000.
  type_and_enter(entry, "34000");
  ASSERT_EQ(take_data_proc_commands().size(), 1u);

  Edit& screen = shown_from<Edit>(kMotorListWindow, kEditWindow, 2, Edit::kTankList);
  drain();
  ASSERT_EQ(item(screen), Edit::kTankList);
  const std::vector<std::string> texts = rows(screen);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rfind("Tank Blue\n", 0), 0u) << texts[0];
  EXPECT_EQ(texts[1].rfind("Tank Orange\n", 0), 0u) << texts[1];
  // The rows run against the tank numbers: "Tank Blue" in row 0 is tank 1, and "Tank Orange" in
  // row 1 is tank 0. That is why row 1 is selected while tank 0 plants.
  EXPECT_EQ(screen.selection_window().selected_row(), 1) << "tank 0 plants now";

  struct Case {
    int row;
    double tank0;
    double tank1;
  };
  // Row 0 gives the population to tank 1 and row 1 gives it to tank 0. The other tank gets 0 in
  // the same command, so the two never plant together.
  for (const Case c : {Case{0, 0.0, 34000.0}, Case{1, 34000.0, 0.0}}) {
    SCOPED_TRACE(c.row);
    // A choice closes the window, so the list is opened again for each case.
    Edit& list = shown_from<Edit>(kMotorListWindow, kEditWindow, 2, Edit::kTankList);
    drain();
    tap_row(list, c.row);
    const std::vector<PostedCommand> posted = take_data_proc_commands();
    ASSERT_EQ(posted.size(), 1u);
    const VariableRateCommand& command = posted[0].rate;
    EXPECT_EQ(command.vr_type(), VariableRateCommand::VR_TYPE_SEEDING);
    ASSERT_EQ(command.section_size(), 2);
    EXPECT_EQ(command.section(0).section_index(), 2u);
    EXPECT_EQ(command.section(0).tank_index(), 0u);
    EXPECT_DOUBLE_EQ(command.section(0).new_manual_rate(), c.tank0);
    EXPECT_EQ(command.section(1).tank_index(), 1u);
    EXPECT_DOUBLE_EQ(command.section(1).new_manual_rate(), c.tank1);
    EXPECT_EQ(get_current_window(), kMotorListWindow);
  }

  // Enter acts on the selected row.
  Edit& list = shown_from<Edit>(kMotorListWindow, kEditWindow, 2, Edit::kTankList);
  drain();
  tap_enter();
  const std::vector<PostedCommand> posted = take_data_proc_commands();
  ASSERT_EQ(posted.size(), 1u);
  // The posted live record still has tank 0 planting, so row 1 is selected again and Enter sends
  // the population to tank 0.
  EXPECT_DOUBLE_EQ(posted[0].rate.section(0).new_manual_rate(), 34000.0);
  // shown_from returns the same screen object each time, so a reference from an earlier opening
  // shows the state of the latest one.
  EXPECT_EQ(&list, &screen);
}

}  // namespace
}  // namespace Gui::test
