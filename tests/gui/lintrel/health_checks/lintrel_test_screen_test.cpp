// The Lintrel health-check hub (window 121): which tiles are available and
// why the others refuse, the due colour, what each tile opens in start and
// in results mode, and where Down, Enter and Back lead.
#include "gui/lintrel/health_checks/lintrel_test_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/lintrel/health_checks/lintrel_test_hub_tables.h"
#include "gui/lintrel/lintrel_health_check_fixture.h"
#include "options/options.h"

namespace Gui::test {
namespace {

// Opens the hub under different configurations, system states and stored results, then taps its
// tiles and compares popups and windows. A table gives each tile its test window and its refusal
// without a Lintrel system, so several tests can run through all tiles in one loop. Availability
// is read from the caption and description boxes, while the refusal text comes from tapping the
// tile. Opening the hub through shown_hub() also empties the popup and command queues, and the
// exact popup lists compared later depend on that.
constexpr int kLintrelHub = 121;
constexpr RgbColor kHubTestYellow{1, 1, 0};
constexpr RgbColor kHubTestWhite{1, 1, 1};
constexpr char kHubNotCompleted[] =
    "This Health Check has not been completed yet. Please return to the Lintrel Health Check page and run this before "
    "viewing the results.";

// One row per tile: the window it opens in start mode and the popup it gives when no Lintrel
// system is present.
struct HubTileCase {
  int tile;
  int window;
  const char* without_lintrel;
};

const std::vector<HubTileCase>& hub_tiles() {
  // Built once and handed out by reference; the cases are constant, so the tests can share them.
  static const std::vector<HubTileCase> cases = {
      {kLintrelWiringTile, 123, "The Setup / Wiring Health Check is only available for Hydraulic Drive Motor systems."},
      {kLintrelManualSwathTile, 122,
       "The Manual Swath Health Check is only available for Hydraulic Drive Motor systems."},
      {kLintrelOrientationTile, 129,
       "The LNM Orientation Health Check is only available for Hydraulic Drive Motor systems."},
      {kLintrelVoltageTile, 125, "The Voltage/Current Health Check is only available on Lintrel systems."},
      {kLintrelStabilityTile, 127,
       "The Motor Stability Health Check is only available for Hydraulic Drive Motor systems."},
      {kLintrelPurgeTile, 131, "The Hydraulic Motor Purge is only available for Hydraulic Drive Motor systems."},
  };
  return cases;
}

Rect hub_tile_rect(int tile) {
  // Takes the button's place from the hub's own table, so the taps follow a change of layout. The
  // added 1 and 51 turn content coordinates into screen coordinates.
  const SettingButtonDescriptor& row = kLintrelHealthHubButtons[static_cast<std::size_t>(tile)];
  return {row.rect.x + 1, row.rect.y + 51, row.rect.w, row.rect.h};
}

class LintrelHealthHubTest : public LintrelHealthCheckTest {
 protected:
  void TearDown() override {
    // The switch is a global that one test turns on. Without this reset every later test would
    // count as having a Lintrel system, and the refusal tests would fail.
    opt::diag_forced_systems = 0;
    LintrelHealthCheckTest::TearDown();
  }
  // A Lintrel planter with swath control by air clutches over 4 sections.
  static Config swath_planter() {
    Config config = lintrel_planter();
    config.mutable_swath_control()->set_control_style(
        veltrin::config::PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
    config.mutable_swath_control()->set_section_count(4);
    return config;
  }
  LintrelTestScreen& shown_hub() {
    auto& hub = shown_from<LintrelTestScreen>(43, kLintrelHub, -1, -1);
    // Drops what opening the hub may have queued, so that the popups and commands a test sees come
    // from its own taps.
    take_posted_popups();
    take_lintrel_commands();
    return hub;
  }
  static bool tile_active(LintrelTestScreen& hub, int tile) {
    // Both boxes of the tile have to be valid; a tile with just one of them valid counts as
    // inactive.
    return hub.text_box(hub_caption_box(tile)).is_valid() && hub.text_box(hub_description_box(tile)).is_valid();
  }
};

TEST_F(LintrelHealthHubTest, WithoutALintrelSystemEveryTileIsGreyAndSaysWhy) {
  use_config(swath_planter());
  post_lintrel_status(false);
  LintrelTestScreen& hub = shown_hub();
  for (const HubTileCase& c : hub_tiles()) {
    SCOPED_TRACE(c.tile);
    EXPECT_FALSE(tile_active(hub, c.tile));
    tap_rect(hub_tile_rect(c.tile));
    // A refused tap must leave the hub in place. The list has to hold exactly one message, so a
    // popup left from the tile before would fail here too.
    EXPECT_EQ(get_current_window(), kLintrelHub);
    EXPECT_EQ(popup_messages(), std::vector<std::string>{c.without_lintrel});
  }
  // The label of an inactive tile is drawn in mid-grey, never white.
  const auto image = drawn(hub);
  int grey_ink = 0;
  int white_ink = 0;
  // Scans the label area of a tile, 156 by 44 pixels from (16, 101). Only exact matches count, so
  // the blended edges of the letters are left out and the solid strokes have to give more than 20
  // grey pixels.
  for (int y = 51 + 20 + 30; y < 51 + 20 + 74; ++y) {
    for (int x = 1 + 15; x < 1 + 15 + 156; ++x) {
      grey_ink += image->at(x, y) == pixel_of(RgbColor{0.5, 0.5, 0.5}) ? 1 : 0;
      white_ink += image->at(x, y) == pixel_of(kHubTestWhite) ? 1 : 0;
    }
  }
  EXPECT_GT(grey_ink, 20);
  EXPECT_EQ(white_ink, 0);
}

TEST_F(LintrelHealthHubTest, EveryTwoLineTileNameAndDescriptionShowsWholeInItsBox) {
  use_config(swath_planter());
  post_lintrel_status(true);
  LintrelTestScreen& hub = shown_hub();
  // The image is not needed; the call makes sure the hub has been drawn before its boxes are asked
  // whether their text was cut.
  drawn(hub);
  for (const HubTileCase& c : hub_tiles()) {
    SCOPED_TRACE(c.tile);
    EXPECT_FALSE(hub.text_box(hub_caption_box(c.tile)).cut());
    EXPECT_FALSE(hub.text_box(hub_description_box(c.tile)).cut()) << text_in(hub.text_box(hub_description_box(c.tile)));
  }
}

TEST_F(LintrelHealthHubTest, TheForcedSystemsSwitchCountsAsALintrelSystem) {
  use_config(swath_planter());
  post_lintrel_status(false);
  // The posted status still says there is no Lintrel system, so active tiles can come only from
  // the switch. It is set before the hub opens, and TearDown() clears it.
  opt::diag_forced_systems = 1;
  LintrelTestScreen& hub = shown_hub();
  for (const HubTileCase& c : hub_tiles()) EXPECT_TRUE(tile_active(hub, c.tile)) << c.tile;
}

TEST_F(LintrelHealthHubTest, AnAvailableTileOpensItsCheck) {
  for (const HubTileCase& c : hub_tiles()) {
    SCOPED_TRACE(c.tile);
    // Each tap leaves the hub for another window, so every round sets up the configuration and the
    // status again and opens the hub anew.
    use_config(swath_planter());
    post_lintrel_status(true);
    LintrelTestScreen& hub = shown_hub();
    EXPECT_TRUE(tile_active(hub, c.tile));
    tap_rect(hub_tile_rect(c.tile));
    EXPECT_TRUE(popup_messages().empty());
    EXPECT_EQ(get_current_window(), c.window);
  }
}

TEST_F(LintrelHealthHubTest, SidedressModeRefusesThePlantingChecksFirst) {
  use_config(swath_planter());
  // No Lintrel system and sidedress mode together: both reasons to refuse apply, and the popup
  // must name the mode. This pins the order of the checks.
  post_lintrel_status(false, 2);
  LintrelTestScreen& hub = shown_hub();
  tap_rect(hub_tile_rect(kLintrelWiringTile));
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"The Setup / Wiring Health Check is for planting mode only."});
  tap_rect(hub_tile_rect(kLintrelManualSwathTile));
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"The Manual Swath Health Check is for planting mode only."});

  // Posted while the hub is on screen, so the tiles have to follow a status change without being
  // reopened. With the system present, only the two planting checks still refuse.
  post_lintrel_status(true, 2);
  EXPECT_FALSE(tile_active(hub, kLintrelWiringTile));
  EXPECT_FALSE(tile_active(hub, kLintrelManualSwathTile));
  for (int tile : {kLintrelOrientationTile, kLintrelVoltageTile, kLintrelStabilityTile, kLintrelPurgeTile}) {
    EXPECT_TRUE(tile_active(hub, tile)) << tile;
  }
}

TEST_F(LintrelHealthHubTest, DriveAndSwathRefusalsFollowTheConfiguration) {
  // Only the seventh drive section enabled: no drive motors configured;
  // swath control by hydraulic drive.
  Config config = planter(8, Drive::DRIVE_SYSTEM_GROUND);
  // Adds seven sections, i = 0 to 6, and enables the last, so a section is enabled and the drives
  // still count as not configured.
  for (int i = 0; i < 7; ++i) {
    config.mutable_variable_rate()->add_planting_drive_section()->set_state(
        i == 6 ? DriveSection::VR_DRIVE_STATE_FLUID : DriveSection::VR_DRIVE_STATE_DISABLED);
  }
  config.mutable_swath_control()->set_control_style(
      veltrin::config::PlanterConfig_SwathControl::CONTROL_HYDRAULIC_DRIVE);
  config.mutable_swath_control()->set_section_count(2);
  use_config(config);
  post_lintrel_status(true);
  LintrelTestScreen& hub = shown_hub();
  EXPECT_FALSE(hub.availability().drives_configured);
  // Two causes are mixed here: the manual swath refusal comes from the hydraulic drive control
  // style, the other four from the absent drive motors. The voltage check needs neither and stays
  // active below.
  const std::vector<std::pair<int, std::string>> refusals = {
      {kLintrelWiringTile, "The Setup / Wiring Health Check needs the drive motor(s) to be configured."},
      {kLintrelManualSwathTile,
       "The Manual Swath Health Check is only available for systems without Hydraulic Drive Disconnects."},
      {kLintrelOrientationTile, "The LNM Orientation Health Check needs the drive motor(s) to be configured."},
      {kLintrelStabilityTile, "The Motor Stability Health Check needs the drive motor(s) to be configured."},
      {kLintrelPurgeTile, "The Hydraulic Motor Purge needs the drive motor(s) to be configured."},
  };
  for (const auto& [tile, text] : refusals) {
    SCOPED_TRACE(tile);
    EXPECT_FALSE(tile_active(hub, tile));
    tap_rect(hub_tile_rect(tile));
    EXPECT_EQ(popup_messages(), std::vector<std::string>{text});
  }
  EXPECT_TRUE(tile_active(hub, kLintrelVoltageTile));

  // Sidedress configuration mode reads the sidedress drive sections.
  config.mutable_variable_rate()->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  config.mutable_variable_rate()->add_sidedress_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  use_config(config);
  EXPECT_TRUE(hub.availability().drives_configured);
}

TEST_F(LintrelHealthHubTest, ACheckNeverRunOrASeasonOldIsYellow) {
  struct Age {
    int64_t seconds;  // -1: never run
    RgbColor colour;
  };
  // 21'024'000 seconds are 243 days and 8 hours, old enough to be due; a check one minute old is
  // not. A check never run is shown as due as well.
  const Age ages[] = {{21'024'000, kHubTestYellow}, {60, kHubTestWhite}, {-1, kHubTestYellow}};
  for (const Age& age : ages) {
    SCOPED_TRACE(age.seconds);
    Config config = swath_planter();
    const int64_t now = get_current_time_us() / kMicrosecondsPerSecond;
    // The timestamp holds whole seconds, with 0 for never run. Time that passes before the hub
    // looks only adds to the age, so the old case cannot fall below its 243 days.
    config.mutable_healthcheck_timestamps()->set_lintrel(age.seconds < 0 ? 0
                                                                         : static_cast<uint32_t>(now - age.seconds));
    use_config(config);
    post_lintrel_status(true);
    LintrelTestScreen& hub = shown_hub();
    // The voltage tile stands for the others here; its caption colour carries the due state.
    EXPECT_EQ(pixel_of(hub.text_box(hub_caption_box(kLintrelVoltageTile)).fg()), pixel_of(age.colour));
  }
}

TEST_F(LintrelHealthHubTest, ResultsModeOpensTheStoredResultsOnly) {
  use_config(swath_planter());
  post_lintrel_status(true);
  GuiLintrelTestLogRecord results{};
  // A test date is what marks a result as stored. Only wiring gets one, so in results mode it must
  // be the only active tile.
  results.wiring.test_date = 1'700'000'000;
  post_results(results);
  LintrelTestScreen& hub = shown_hub();
  EXPECT_EQ(text_in(hub.title_box()), "Lintrel Health Check");
  EXPECT_EQ(text_in(hub.down_box()), "Previous\nResults");

  tap_down();
  EXPECT_EQ(hub.mode(), LintrelTestScreen::kResultsMode);
  EXPECT_EQ(text_in(hub.title_box()), "Previous Results");
  EXPECT_TRUE(hub.down_box().hidden());
  EXPECT_EQ(popup_messages(),
            std::vector<std::string>{"Please Select the Health Check from which to display the last results."});
  EXPECT_TRUE(tile_active(hub, kLintrelWiringTile));
  for (int tile : {kLintrelManualSwathTile, kLintrelOrientationTile, kLintrelVoltageTile, kLintrelStabilityTile,
                   kLintrelPurgeTile}) {
    EXPECT_FALSE(tile_active(hub, tile)) << tile;
  }
  // Two kinds of refusal: the manual swath check and the purge produce no results at all, while
  // the other three could have results but have no test date in the log.
  const std::vector<std::pair<int, std::string>> refusals = {
      {kLintrelManualSwathTile, "No results are generated for this Health Check."},
      {kLintrelPurgeTile, "No results are generated for the Hydraulic Motor Purge."},
      {kLintrelVoltageTile, kHubNotCompleted},
      {kLintrelOrientationTile, kHubNotCompleted},
      {kLintrelStabilityTile, kHubNotCompleted},
  };
  for (const auto& [tile, text] : refusals) {
    tap_rect(hub_tile_rect(tile));
    EXPECT_EQ(popup_messages(), std::vector<std::string>{text}) << tile;
    EXPECT_EQ(get_current_window(), kLintrelHub);
  }
  tap_rect(hub_tile_rect(kLintrelWiringTile));
  // The same tile that opens the check, window 123, in start mode opens its results, window 124,
  // here.
  EXPECT_EQ(get_current_window(), 124);

  // Back from the results shows the hub again in results mode, untold.
  show_previous_window(1);
  EXPECT_EQ(get_current_window(), kLintrelHub);
  EXPECT_EQ(hub.mode(), LintrelTestScreen::kResultsMode);
  EXPECT_EQ(text_in(hub.title_box()), "Previous Results");
  // The prompt to select a health check belongs to the tap on Down; coming back to results mode
  // must not repeat it.
  EXPECT_TRUE(popup_messages().empty());
}

TEST_F(LintrelHealthHubTest, BackLeavesResultsModeThenTheHubAndEnterDoesTheSame) {
  use_config(swath_planter());
  post_lintrel_status(true);
  LintrelTestScreen& hub = shown_hub();
  tap_down();
  take_posted_popups();
  // The first Back only changes the mode, so the hub stays the current window; it takes a second
  // one to leave for window 43.
  tap_back();
  EXPECT_EQ(get_current_window(), kLintrelHub);
  EXPECT_EQ(hub.mode(), LintrelTestScreen::kStartMode);
  // After results mode the title is the short "Health Check", not the "Lintrel Health Check" seen
  // when the hub is first opened.
  EXPECT_EQ(text_in(hub.title_box()), "Health Check");
  tap_back();
  EXPECT_EQ(get_current_window(), 43);

  // The returned reference is not kept: hub from above is used on, which relies on the hub being
  // one screen object that is shown again.
  shown_hub();
  tap_down();
  take_posted_popups();
  tap_enter();
  EXPECT_EQ(hub.mode(), LintrelTestScreen::kStartMode);
  tap_enter();
  EXPECT_EQ(get_current_window(), 43);
}

}  // namespace
}  // namespace Gui::test
