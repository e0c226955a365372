// The health-checks hub (window 43) on the real main window: the cells each
// configuration shows and what their presses open, the season colouring of
// the labels, the gyro cell behind five Down releases, the kDose product
// cells, the articulated tractor's GPS refusal, and the system event log
// requests made on show.
#include "gui/planter_setup/calibrations/config_health_checks_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_tree_check.h"
#include "ct_generated/ct_wrappers.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/widgets/widget_test_support.h"
#include "options/options.h"
#include "packets/gui_config_packets.h"
#include "platform/clock.h"
#include "support/debug_log_lines.h"
#include "support/posted_popups.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using ChecksScreen = ConfigHealthChecksScreen;
using DriveOfChecks = veltrin::config::PlanterConfig_Planter;
using DownForceOfChecks = veltrin::config::PlanterConfig_DownForce;

// Drives the hub through posted packets, taps and key presses rather than by calling its handlers.
// A test normally posts a configuration with use_config, shows the screen from window 63 and then
// reads cells, the current window, the parameter boxes, popups or log lines. The order matters,
// because the cells are expected to reflect the configuration that was in the model when the
// screen was shown.
constexpr int kChecksWindow = 43;
constexpr int kChecksPreviousWindow = 63;
const RgbColor kWhiteText{1, 1, 1};
const RgbColor kYellowText{1, 1, 0};

// Sets just these two systems and leaves the rest of the message unset, so a case's extra cells
// can come only from the drive or the down force.
PlanterConfig checks_config(DriveOfChecks::DriveSystem drive, DownForceOfChecks::DownForceSystem down_force) {
  PlanterConfig config;
  config.mutable_planter()->set_drive_system(drive);
  config.mutable_down_force()->set_down_force_system(down_force);
  return config;
}

class HealthChecksHubTest : public CropScreenTest {
 protected:
  // Feeds the model as the running program would, with a configuration packet followed by a system
  // information packet. The one tick comes after both posts, so a screen shown next sees them
  // together. Leaving out the second argument posts a Vellox status of 0, which clears what an
  // earlier case in the same test had set.
  static void use_config(const PlanterConfig& config, uint8_t vellox_feature = 0) {
    post_config_data(config);
    // The packet is built in place in memory from the GUI input queue and then handed over by
    // gui_in_post, so it must not be deleted or touched here afterwards. The empty braces zero the
    // other feature statuses.
    auto* info = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    info->type = GUI_DATA_IN_SYSTEM_INFO;
    info->record.feature_status[4] = vellox_feature;
    ThreadComm::gui_in_post(info);
    gui_data()->tick();
  }
  static ChecksScreen& shown_screen() { return shown_from<ChecksScreen>(kChecksPreviousWindow, kChecksWindow); }
  // Taps by position whether or not the cell is enabled, which lets the tests press hidden cells
  // as well.
  static void tap_cell(ChecksScreen& screen, int i) {
    const Rect& r = screen.cell(i).rect();
    tap(r.x + r.w / 2, r.y + r.h / 2 + 1);
  }
  // The labels of the enabled cells, "i=label;".
  static std::string enabled_cells(ChecksScreen& screen) {
    // Goes through the cells in index order, so the result can be compared as one string. An
    // enabled cell with no text still leaves a trace: cell 7 appears as "7=;".
    std::string shown;
    for (int i = 0; i < ChecksScreen::kCells; ++i) {
      if (screen.cell(i).is_valid()) shown += std::to_string(i) + "=" + text_in(screen.cell(i).label_box()) + ";";
    }
    return shown;
  }
  // Taking the lines also empties the log, so a second call returns only what was logged since the
  // first. Lines without the SYSLOG: prefix are dropped, which keeps unrelated logging from
  // breaking the exact comparisons.
  static std::vector<std::string> syslog_lines() {
    std::vector<std::string> lines = take_log_line_texts();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    std::erase_if(lines, [](const std::string& line) { return line.rfind("SYSLOG:", 0) != 0; });
    return lines;
  }
};

// The note cell is enabled in every case of the table below and has the highest index there, so
// its text is appended once to each expected string.
const char* const kNote = "12=Yellow text means test not yet run this season;";

TEST_F(HealthChecksHubTest, EachInstalledSystemGetsItsCellAndItsTest) {
  struct Case {
    const char* name;
    PlanterConfig config;
    uint8_t vellox;
    const char* cells;  // without the note
    int cell;           // pressed
    int window;
    // The parameters that the press hands to the opened window. Most rows expect -1 in both; the
    // GPS cell passes 0 as the first and the Nimbrel cell 14 as the second.
    int param1;
    int param2;
  };
  // Only the insecticide system is set here. The drive and the down force stay unset, and the row
  // expects no cell for either.
  PlanterConfig insecticide;
  insecticide.mutable_insecticide()->set_insecticide_system(
      veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE);
  const auto ground = DriveOfChecks::DRIVE_SYSTEM_GROUND;
  const auto airbags = DownForceOfChecks::DOWN_FORCE_SYSTEM_AIRBAGS;
  // Cell 3 needs a kRotor or kSort drive or Kalvorn down force; a hydraulic drive, Nimbrel,
  // insecticide or Vellox alone does not bring it up. Both electric-style rows for cell 0, kRotor
  // and kSort, lead to the same window 139. The kRotor configuration appears twice so that cell 0
  // and cell 3 are each pressed once.
  const Case cases[] = {
      {"nothing installed", checks_config(ground, airbags), 0, "5=GPS Offset\nCheck;7=;", 5, 112, 0, -1},
      {"hydraulic drive", checks_config(DriveOfChecks::DRIVE_SYSTEM_HYDRAULIC, airbags), 0,
       "0=Lintrel\nHealth Checks;5=GPS Offset\nCheck;7=;", 0, 121, -1, -1},
      {"kRotor drive", checks_config(DriveOfChecks::DRIVE_SYSTEM_KROTOR, airbags), 0,
       "0=kRotor\nHealth Checks;3=System\nWide Checks;5=GPS Offset\nCheck;7=;", 0, 139, -1, -1},
      {"kSort drive", checks_config(DriveOfChecks::DRIVE_SYSTEM_KSORT, airbags), 0,
       "0=kPrism Select\nHealth Checks;3=System\nWide Checks;5=GPS Offset\nCheck;7=;", 0, 139, -1, -1},
      {"Kalvorn", checks_config(ground, DownForceOfChecks::DOWN_FORCE_SYSTEM_KALVORN), 0,
       "3=System\nWide Checks;4=Kalvorn\nHealth Checks;5=GPS Offset\nCheck;7=;", 4, 119, -1, -1},
      {"Nimbrel", checks_config(ground, DownForceOfChecks::DOWN_FORCE_SYSTEM_VT_AIRBAGS), 0,
       "4=Nimbrel\nHealth Checks;5=GPS Offset\nCheck;7=;", 4, 20, -1, 14},
      {"insecticide", insecticide, 0, "2=kRotor Insecticide\nHealth Checks;5=GPS Offset\nCheck;7=;", 2, 154, -1, -1},
      {"Vellox", checks_config(ground, airbags), 2, "1=Vellox\nHealth Checks;5=GPS Offset\nCheck;7=;", 1, 142, -1, -1},
      {"kRotor system checks", checks_config(DriveOfChecks::DRIVE_SYSTEM_KROTOR, airbags), 0,
       "0=kRotor\nHealth Checks;3=System\nWide Checks;5=GPS Offset\nCheck;7=;", 3, 150, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case ended on another window, so every case posts its own configuration and
    // shows the hub afresh before reading it.
    use_config(c.config, c.vellox);
    ChecksScreen& screen = shown_screen();
    EXPECT_EQ(enabled_cells(screen), std::string(c.cells) + kNote);
    tap_cell(screen, c.cell);
    EXPECT_EQ(get_current_window(), c.window);
    EXPECT_EQ(box_int("param1"), c.param1);
    EXPECT_EQ(box_int("param2"), c.param2);
    EXPECT_EQ(box_int("prev_window"), kChecksWindow);
  }
}

TEST_F(HealthChecksHubTest, AHiddenCellDoesNothing) {
  use_config(checks_config(DriveOfChecks::DRIVE_SYSTEM_GROUND, DownForceOfChecks::DOWN_FORCE_SYSTEM_AIRBAGS));
  ChecksScreen& screen = shown_screen();
  // Index 5 is left out because the GPS cell is live in this configuration and would open window
  // 112. Cells 7 and 12 are enabled, as the table above shows, yet a press on them must still do
  // nothing.
  for (int i : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}) {
    SCOPED_TRACE(i);
    tap_cell(screen, i);
    EXPECT_EQ(get_current_window(), kChecksWindow);
  }
  EXPECT_TRUE(popup_messages().empty());
}

TEST(HealthCheckSeasonTest, ALabelTurnsYellowFromTwoThirdsOfAYear) {
  struct Case {
    int64_t age_s;
    RgbColor colour;
  };
  // Two thirds of a 365-day year is 31'536'000 * 2 / 3 = 21'024'000 seconds. That exact age is
  // already yellow and one second less is still white. Negative ages stand for stamps later than
  // now and stay white however large they are.
  const Case cases[] = {{0, kWhiteText},           {21'023'999, kWhiteText}, {21'024'000, kYellowText},
                        {40'000'000, kYellowText}, {-1, kWhiteText},         {-30'000'000, kWhiteText}};
  // A fixed time instead of the clock makes the one-second boundary exact.
  const int64_t now = 1'800'000'000;
  for (const Case& c : cases) {
    EXPECT_EQ(health_check_label_colour(now, now - c.age_s), c.colour) << c.age_s;
  }
}

TEST_F(HealthChecksHubTest, TheLabelsShowWhetherTheTestRanThisSeason) {
  const int64_t now = get_current_time_us() / kMicrosecondsPerSecond;
  struct Case {
    const char* name;
    int64_t gps_stamp;
    RgbColor colour;
  };
  // These ages keep well clear of the limit because the clock runs on while the test does:
  // 21'100'000 is 76'000 seconds past 21'024'000, so a slow run cannot change a colour.
  const Case cases[] = {
      {"never run", 0, kYellowText},
      {"a day ago", now - 86'400, kWhiteText},
      {"a season ago", now - 21'100'000, kYellowText},
      {"later than now", now + 86'400, kWhiteText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    config.mutable_healthcheck_timestamps()->set_gps(static_cast<uint32_t>(c.gps_stamp));
    use_config(config);
    ChecksScreen& screen = shown_screen();
    EXPECT_EQ(screen.cell(ChecksScreen::kGpsCell).label_box().fg(), c.colour);
  }
  // No stamp is set, which on another tractor gives yellow as in the "never run" case. The grey
  // therefore shows that the steering type takes precedence over the season colour.
  PlanterConfig articulated;
  articulated.mutable_tractor()->set_steering_type(veltrin::config::PlanterConfig_Tractor::STEERING_TYPE_ARTICULATED);
  use_config(articulated);
  ChecksScreen& screen = shown_screen();
  EXPECT_EQ(screen.cell(ChecksScreen::kGpsCell).label_box().fg(), (RgbColor{0.5, 0.5, 0.5}));
  // This cell has no stamp either, but without an insecticide system it is disabled and must not
  // turn yellow.
  EXPECT_EQ(screen.cell(ChecksScreen::kInsecticideCell).label_box().fg(), kWhiteText);  // disabled
}

TEST_F(HealthChecksHubTest, ANeverRunTestIsDrawnInYellowAndARecentOneInWhite) {
  const int64_t now = get_current_time_us() / kMicrosecondsPerSecond;
  struct Case {
    int64_t stamp;
    bool yellow;
  };
  for (const Case& c : {Case{0, true}, Case{now - 3600, false}}) {
    SCOPED_TRACE(c.yellow);
    PlanterConfig config;
    config.mutable_healthcheck_timestamps()->set_gps(static_cast<uint32_t>(c.stamp));
    use_config(config);
    ChecksScreen& screen = shown_screen();
    ImageSurface image;
    screen.draw(image.cr());
    const Rect& r = screen.cell(ChecksScreen::kGpsCell).rect();
    int yellow = 0;
    int white = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) {
        const Pixel p = image.at(x, y);
        // The two tests cannot both hold for a pixel, since yellow needs blue below 60 and white
        // needs it above 200. Blended edge pixels that fall between the limits count for neither.
        yellow += p.red > 200 && p.green > 200 && p.blue < 60 ? 1 : 0;
        white += p.red > 200 && p.green > 200 && p.blue > 200 ? 1 : 0;
      }
    }
    // The margin of 20 pixels tolerates a few stray matches. Checking both counts also proves that
    // the other colour is practically absent from the whole cell, not just that the expected one
    // is there.
    EXPECT_EQ(yellow > 20, c.yellow) << yellow;
    EXPECT_EQ(white > 20, !c.yellow) << white;
  }
}

TEST_F(HealthChecksHubTest, ArticulatedTractorsAreToldTheGpsCheckIsNotAvailable) {
  PlanterConfig articulated;
  articulated.mutable_tractor()->set_steering_type(veltrin::config::PlanterConfig_Tractor::STEERING_TYPE_ARTICULATED);
  use_config(articulated);
  // The cell still answers the press on such a tractor, but with a message instead of a window, so
  // the hub must remain current.
  tap_cell(shown_screen(), ChecksScreen::kGpsCell);
  EXPECT_EQ(get_current_window(), kChecksWindow);
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"GPS Offset Check is not avaiable for articulated tractors."});
}

TEST_F(HealthChecksHubTest, FiveDownReleasesInARowUnlockTheGyroCellForTheRestOfTheRun) {
  use_config(checks_config(DriveOfChecks::DRIVE_SYSTEM_GROUND, DownForceOfChecks::DOWN_FORCE_SYSTEM_KALVORN));
  ChecksScreen& screen = shown_screen();
  // Starting at 1 gives one release fewer than needed, four of the five. The Up that follows
  // breaks the row, so the next Down counts as the first of a new one although it is the fifth in
  // total.
  for (int i = 1; i < kServiceChainDownReleases; ++i) tap_down();
  tap_up();
  tap_down();
  EXPECT_FALSE(screen.gyro_unlocked());
  EXPECT_FALSE(screen.cell(ChecksScreen::kGyroCell).is_valid());
  tap_cell(screen, ChecksScreen::kGyroCell);
  EXPECT_EQ(get_current_window(), kChecksWindow);
  // Four more releases join the one made after the Up and complete the five, so this loop also
  // starts at 1.
  for (int i = 1; i < kServiceChainDownReleases; ++i) tap_down();
  ASSERT_TRUE(screen.gyro_unlocked());
  EXPECT_EQ(text_in(screen.cell(ChecksScreen::kGyroCell).label_box()), "Gyro/Accel\nChecks");
  tap(590, 430);  // Back
  ASSERT_EQ(get_current_window(), kChecksPreviousWindow);
  // No Down is pressed after this second show, so a valid cell here means the unlocking outlived
  // leaving the screen.
  ChecksScreen& again = shown_screen();
  EXPECT_TRUE(again.cell(ChecksScreen::kGyroCell).is_valid());
  tap_cell(again, ChecksScreen::kGyroCell);
  EXPECT_EQ(get_current_window(), 153);
}

TEST_F(HealthChecksHubTest, EachActiveKDoseProductGetsACellNamedAfterIt) {
  using Product = veltrin::config::PlanterConfig_Fertility_Product;
  PlanterConfig config;
  config.mutable_fertility()->set_fertility_system(veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD);
  // This product has no blend name, so its label falls back to its number counted from one,
  // "Product 1". The next one shows its blend name instead.
  config.mutable_fertility()->add_product()->set_control_style(Product::CONTROL_STYLE_KDOSE_HD);
  Product* second = config.mutable_fertility()->add_product();
  second->set_control_style(Product::CONTROL_STYLE_KDOSE);
  second->set_blend_name("Starter");
  use_config(config);
  ChecksScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.cell(8).label_box()), "kDose HD\nProduct 1\nHealth Checks");
  EXPECT_EQ(text_in(screen.cell(9).label_box()), "kDose\nStarter\nHealth Checks");
  // Products fill the cells from 8 onwards, and with two of them cell 10 has nothing to show.
  EXPECT_FALSE(screen.cell(10).is_valid());
  tap_cell(screen, 9);
  EXPECT_EQ(get_current_window(), 144);
  // The window receives the product's index counted from zero: cell 9 is the second product and
  // passes 1.
  EXPECT_EQ(box_int("param1"), 1);

  // The pointer still refers to the product inside config, so the renamed product goes out with
  // the next post. This blend name takes the product off the hub even though its control style is
  // still set.
  second->set_blend_name("Disabled");
  use_config(config);
  ChecksScreen& disabled = shown_screen();
  EXPECT_FALSE(disabled.cell(9).is_valid());
  EXPECT_EQ(text_in(disabled.cell(9).label_box()), "");
}

TEST_F(HealthChecksHubTest, TheShowAsksTheEventLogAndTheFirstPageOnlyOnce) {
  opt::d_system_log = 1;
  // Throws away what was logged before the first show, so the comparison below covers that show
  // alone.
  take_log_lines();
  shown_screen();
  EXPECT_EQ(syslog_lines(),
            (std::vector<std::string>{"SYSLOG: Setting filter system 0, component 0", "SYSLOG: Requesting event 204",
                                      "SYSLOG: Requesting page offset 0 (1 entries)"}));
  // A repeated show sets the filter and requests event 204 again, but the page request must be
  // missing this time.
  shown_screen();
  EXPECT_EQ(syslog_lines(),
            (std::vector<std::string>{"SYSLOG: Setting filter system 0, component 0", "SYSLOG: Requesting event 204"}));
}

TEST_F(HealthChecksHubTest, EnterActsAsBack) {
  ChecksScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Health Checks");
  EXPECT_EQ(screen.active_tab(), 1);
  EXPECT_EQ(screen.cell(ChecksScreen::kNoteCell).rect(), (Rect{1, 385, 538, 94}));
  // No configuration is posted in this test, so leaving with Enter does not depend on one.
  tap_enter();
  EXPECT_EQ(get_current_window(), kChecksPreviousWindow);
}

}  // namespace
}  // namespace Gui::test
