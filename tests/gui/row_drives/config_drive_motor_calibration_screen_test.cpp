// The drive motor calibration screen (window 42): the motor values and
// their colours, the run's refusals in their order, the start and cancel
// commands, the run's end and the gear ratio and stop delay entries.
#include "gui/row_drives/config_drive_motor_calibration_screen.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_live_records.h"
#include "packets/gui_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using Cal = ConfigDriveMotorCalibrationScreen;

constexpr int kMotorCalibrationWindow = 42;
constexpr int kMotorCalibrationFrom = 40;
// These texts are compared whole with the popup's message, so the double spaces between sentences
// count.
constexpr const char* kLintrelRefusal =
    "When motors are controlled through a Lintrel module, Run Calibration is only supported if the seed sensors are "
    "connected to Tessik Connectors.";
constexpr const char* kHighRateRefusal =
    "One or more motors are configured for high seeding rates.  Run Calibration is not supported with this "
    "configuration.";
constexpr const char* kNoMotorRefusal =
    "There are no motors that have enough rows for calibration.  Only motors with at least four rows can be "
    "calibrated.";
constexpr const char* kFewRowsNote =
    "Only the motors with four or more assigned rows will be calibrated.  Motors with less than four rows will need "
    "to be calibrated manually.";

// A 30-inch planter whose drive section 0 seeds rows 1 to `rows0` and
// section 1 the next `rows1` rows, at `population` seeds per acre.
PlanterConfig seeding_planter(double population, int rows0 = 4, int rows1 = 0) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  config.mutable_planter()->set_effective_row_spacing(30.0f);
  auto* rate = config.mutable_variable_rate();
  for (int s = 0; s < 2; ++s) {
    DriveSection* section = rate->add_planting_drive_section();
    // Section 0 seeds in all cases. Section 1 exists either way but is disabled when it gets no
    // rows.
    section->set_state(s == 0 || rows1 > 0 ? DriveSection::VR_DRIVE_STATE_SEEDING : DriveSection::VR_DRIVE_STATE_DISABLED);
    section->add_tank()->set_default_population(population);
    section->set_gear_ratio(1.5f);
    section->set_stop_delay(0.25f);
    // A recommendation of -1 means there is none and is shown as "--", while the stop delay's
    // 0.375 can be taken with a button. The entry test relies on both.
    section->set_gear_ratio_recommendation(-1.0f);
    section->set_stop_delay_recommendation(0.375f);
  }
  // Gives each of the 16 rows its section, with -1 for none. With rows0 = 3 and rows1 = 3, rows 0
  // to 2 go to section 0, rows 3 to 5 to section 1 and the other ten to no section.
  for (int r = 0; r < 16; ++r) rate->add_row_section(r < rows0 ? 0 : r < rows0 + rows1 ? 1 : -1);
  return config;
}

// The calibration commands in the order they were sent; packets of other types are only counted.
struct DataProcPosts {
  std::vector<DataProcCalibrationPacket> calibrations;
  int others = 0;
};

// Empties the data proc inbox, so a second call returns only what was sent after the first.
DataProcPosts take_data_proc_posts() {
  DataProcPosts posts;
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    // The type is read through the packet's leading int32 before the packet is cast to its full
    // type, since the inbox hands out untyped pointers.
    const int32_t type = *static_cast<const int32_t*>(packet);
    if (type == PROC_CMD_START_CALIBRATION || type == PROC_CMD_CANCEL_CALIBRATION) {
      // The packet is copied out here because it is released at the end of this pass.
      posts.calibrations.push_back(*static_cast<const DataProcCalibrationPacket*>(packet));
    } else {
      ++posts.others;
    }
    release_data_proc_packet(packet);
  }
  return posts;
}

class DriveMotorCalibrationTest : public CropScreenTest {
 protected:
  void SetUp() override {
    CropScreenTest::SetUp();
    take_data_proc_posts();
  }
  void TearDown() override {
    // Puts the live calibration record back to state 0 and progress 0 while the base fixture is
    // still up, so that a test which ends in the middle of a run does not leave that run behind.
    post_run(0, 0);
    take_data_proc_posts();
    CropScreenTest::TearDown();
  }
  // Opens the screen on the given configuration, then throws away the change sets and popups the
  // opening may have caused. What a test takes afterwards comes from its own taps.
  Cal& shown(const PlanterConfig& config) {
    use_config(config);
    Cal& screen = shown_from<Cal>(kMotorCalibrationFrom, kMotorCalibrationWindow, -1, -1);
    drain();
    committed();
    take_posted_popups();
    return screen;
  }
  // Posts the run's state and progress and ticks at once, so the screen has taken them in by the
  // time this returns.
  static void post_run(int32_t state, int32_t progress) {
    post_block(GUI_DATA_IN_VR_CALIBRATION, GuiVrCalibrationRecord{state, progress});
    gui_data()->tick();
  }
  static void post_lintrel_module(bool present) {
    // The packet is built in memory from the GUI inbox's own allocator and handed over by the
    // post, so it is not freed here. The braces set the fields that are not filled below to zero.
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    packet->record.lnm1_active = present ? 1 : 0;
    ThreadComm::gui_in_post(packet);
    gui_data()->tick();
  }
  static std::string value_of(Cal& screen, int button) { return text_in(screen.button(button).value_box()); }
};

TEST_F(DriveMotorCalibrationTest, RunCalRefusesInItsOrderAndOpensThePreparation) {
  struct Case {
    const char* name;
    double population;
    int rows0;
    int rows1;
    bool lintrel;
    std::vector<std::string> popups;
    int page;
  };
  // The first two cases have the same rate and differ only in the module, so the first shows that
  // the Lintrel refusal comes before the rate refusal and stands alone. The rates in the names fit
  // a travel of 4.4 ft/s with 30-inch rows: 160000 / 43560 * 2.5 * 4.4 = 40.4, and 34000 gives
  // 8.6. Rows are counted for each motor, so 3 and 3 is refused, while 4 and 3 goes on with a
  // note.
  const Case cases[] = {
      {"Lintrel module first", 160000.0, 4, 0, true, {kLintrelRefusal}, Cal::kMotorsPage},
      {"40.4 seeds/s", 160000.0, 4, 0, false, {kHighRateRefusal}, Cal::kMotorsPage},
      {"no motor of four rows", 34000.0, 3, 3, false, {kNoMotorRefusal}, Cal::kMotorsPage},
      {"one of four, one of three rows", 34000.0, 4, 3, false, {kFewRowsNote}, Cal::kPreparePage},
      {"8.6 seeds/s, four rows", 34000.0, 4, 0, false, {}, Cal::kPreparePage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set on every pass, because the module record stays as the previous case left it.
    post_lintrel_module(c.lintrel);
    Cal& screen = shown(seeding_planter(c.population, c.rows0, c.rows1));
    tap_up();
    EXPECT_EQ(popup_messages(), c.popups);
    EXPECT_EQ(screen.page(), c.page);
    // Even when the preparation page opens, nothing has been sent yet: the start command waits for
    // Continue.
    EXPECT_TRUE(take_data_proc_posts().calibrations.empty());
  }
  post_lintrel_module(false);
}

TEST_F(DriveMotorCalibrationTest, TheRunStartsOnContinueAndEndsCompleteOrCancelled) {
  Cal& screen = shown(seeding_planter(34000.0));
  tap_up();
  ASSERT_EQ(screen.page(), Cal::kPreparePage);
  tap_rect(screen.button(Cal::kContinueButton).rect());
  std::vector<DataProcCalibrationPacket> sent = take_data_proc_posts().calibrations;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, PROC_CMD_START_CALIBRATION);
  // The start and the cancel both carry kind 1.
  EXPECT_EQ(sent[0].kind, 1);
  ASSERT_EQ(screen.page(), Cal::kRunPage);

  post_run(3, 40);
  EXPECT_EQ(text_in(screen.box(Cal::kProgressBox)), "Continue Holding\nAuto-Load Switches\n40% Complete");
  // A run is over when the state falls back to 0. Here that comes with a progress of 100, so the
  // run counts as complete.
  post_run(0, 100);
  EXPECT_EQ(screen.page(), Cal::kMotorsPage);
  EXPECT_TRUE(screen.calibration_complete());
  EXPECT_TRUE(screen.box(Cal::kCompleteBox).is_visible());

  // Cancelled: command 14, no "Calibration Complete".
  Cal& again = shown(seeding_planter(34000.0));
  tap_up();
  tap_rect(again.button(Cal::kContinueButton).rect());
  // Takes the start command out of the inbox, so that the list read after the cancel holds the
  // cancel alone.
  take_data_proc_posts();
  post_run(1, 0);
  // Up opens the preparation from the motors page, but on the run page it cancels the run.
  tap_up();
  sent = take_data_proc_posts().calibrations;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, PROC_CMD_CANCEL_CALIBRATION);
  EXPECT_EQ(sent[0].kind, 1);
  EXPECT_EQ(again.page(), Cal::kMotorsPage);
  EXPECT_FALSE(again.calibration_complete());
  EXPECT_FALSE(again.box(Cal::kCompleteBox).is_visible());
}

TEST_F(DriveMotorCalibrationTest, MotorValuesShowRatiosAndDelays) {
  PlanterConfig config = seeding_planter(34000.0);
  // A reference into config, so changes made through it count for the next showing, not for a
  // screen that is already open.
  DriveSection& liquid = *config.mutable_variable_rate()->mutable_planting_drive_section(1);
  liquid.set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  liquid.set_pump_liquid_ratio(2.0f);
  post_units(true);
  Cal& screen = shown(config);
  EXPECT_EQ(text_in(screen.box(0)), "Motor 1");
  EXPECT_EQ(value_of(screen, 0), "1.500");
  EXPECT_EQ(value_of(screen, 3), "0.250");
  // Button 3 is motor 1's stop delay. Button 4 is the same place for motor 2, which shows a liquid
  // ratio there because its section is liquid.
  EXPECT_EQ(text_in(screen.button(4).label_box()), "Liquid Ratio");
  // The screen shows the reciprocal of the stored ratio, and in metric units it converts ounces to
  // millilitres: 1 / 2.0 * 29.5735 = 14.787.
  EXPECT_EQ(value_of(screen, 4), "14.787");
  EXPECT_EQ(screen.button(4).value_box().bg(), (RgbColor{1, 1, 0}));
  // The planter has only two drive sections, so the third motor's place is empty and its button is
  // not valid.
  EXPECT_FALSE(screen.button(2).is_valid());

  // A ratio of 0 has no reciprocal.
  liquid.set_pump_liquid_ratio(0.0f);
  Cal& zero = shown(config);
  EXPECT_EQ(value_of(zero, 4), "--");
  // The units setting is shared, so it is put back before the test ends.
  post_units(false);

  ImageSurface image;
  zero.draw(image.cr());
  const Rect& value = zero.button(4).value_box().rect();
  // Colour channels run from 0 to 1 in the screen and from 0 to 255 in the image, so {1, 1, 0}
  // must be drawn as 255, 255, 0.
  EXPECT_EQ(image.at(value.x + 3, value.y + 3), (Pixel{255, 255, 0}));
}

TEST_F(DriveMotorCalibrationTest, EntriesMarkTheCalibrationCustomThenWriteTheValue) {
  Cal& screen = shown(seeding_planter(34000.0));
  // The gear ratio asks first; the recommendation of -1 shows "--".
  tap_rect(screen.button(0).rect());
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].buttons[0], "Proceed");
  // Button 1 is the first label, "Proceed"; only this answer opens the entry.
  screen.on_popup_answer(0, 1);
  ASSERT_EQ(screen.page(), Cal::kGearRatioPage);
  EXPECT_EQ(text_in(screen.box(Cal::kRecommendationBox)), "--");
  // Without a recommendation there is nothing to take, so its button is hidden.
  EXPECT_EQ(screen.button(Cal::kRecommendationButton).style(), kHiddenButtonStyle);
  screen.selection_window().set_edit_text(-1, "2.25");
  tap_enter();
  std::vector<PlanterConfig> changes = committed();
  // One entry makes two change sets, and the order matters: first the mark that the calibration is
  // custom, then the value itself.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].variable_rate().gear_ratio_cal_status(), PlanterConfig::CAL_STATUS_CUSTOM);
  EXPECT_FLOAT_EQ(changes[1].variable_rate().planting_drive_section(0).gear_ratio(), 2.25f);
  EXPECT_EQ(screen.page(), Cal::kMotorsPage);

  // The stop delay's recommendation is taken by its button.
  tap_rect(screen.button(3).rect());
  // The stop delay opens its entry at the first tap, without the question the gear ratio asks.
  ASSERT_EQ(screen.page(), Cal::kStopDelayPage);
  EXPECT_EQ(text_in(screen.box(Cal::kRecommendationBox)), "0.375");
  ASSERT_EQ(screen.button(Cal::kRecommendationButton).style(), 11);
  // Taking the recommendation writes the value and closes the entry without Enter.
  tap_rect(screen.button(Cal::kRecommendationButton).rect());
  changes = committed();
  ASSERT_EQ(changes.size(), 2u);
  // A changed stop delay is also marked through the gear ratio's calibration status; the two share
  // that one field.
  EXPECT_EQ(changes[0].variable_rate().gear_ratio_cal_status(), PlanterConfig::CAL_STATUS_CUSTOM);
  EXPECT_FLOAT_EQ(changes[1].variable_rate().planting_drive_section(0).stop_delay(), 0.375f);
  EXPECT_EQ(screen.page(), Cal::kMotorsPage);
}

TEST_F(DriveMotorCalibrationTest, MoreShowsTheOtherThreeMotors) {
  PlanterConfig config = seeding_planter(34000.0);
  // Three more sections make five motors. With three to a page, the second page starts at motor 4
  // and its last place stays empty.
  for (int s = 2; s < 5; ++s) config.mutable_variable_rate()->add_planting_drive_section();
  Cal& screen = shown(config);
  EXPECT_EQ(screen.button(Cal::kMoreButton).style(), 11);
  tap_rect(screen.button(Cal::kMoreButton).rect());
  EXPECT_EQ(screen.motor_page(), 1);
  EXPECT_EQ(text_in(screen.box(0)), "Motor 4");
  EXPECT_EQ(text_in(screen.box(1)), "Motor 5");
  EXPECT_EQ(text_in(screen.box(2)), "");
}

}  // namespace
}  // namespace Gui::test
