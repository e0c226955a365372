// The Lintrel/kRotor control screen (window 77) on the real main window:
// its four sections laid out over the content area and drawn with their
// outlines into a 640x480 image, a tap on a clutch arrow sending its swath
// command with its debug line, the detail panel chosen by the control state
// (control plan, manual single or multi rate panel, map panel), and the
// control plan opened, toggled and saved by taps.
#include "gui/lintrel/setup/lintrel_krotor_control_screen.h"

#include <gtest/gtest.h>

#include <optional>

#include "gui/config_screen/config_screen_fixture.h"
#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/navigation/current_window.h"
#include "gui/sections/row_control/lintrel_krotor_control_sections_producer.h"
#include "gui/sections/row_control_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/diagnostic_state/status_source_color.h"
#include "gui/window/screen_of_window.h"
#include "support/posted_popups.h"

namespace Gui::test {
namespace {

constexpr int kControlWindow = 77;

// Gives each test a planter of 8 rows in 4 swath sections, a detected kRotor drive and manual
// swath control. The helpers post status records to the GUI data and shape taps. Some of them tick
// and some leave that to the caller, as noted on each.
class LintrelKRotorControlScreenTest : public ConfigScreenTest {
 protected:
  void SetUp() override {
    ConfigScreenTest::SetUp();
    // The base set-up may have skipped the test, in which case nothing below should be built.
    // TearDown still runs then, and resetting the empty manager_ does no harm.
    if (IsSkipped()) return;
    const veltrin::config::PlanterConfig config = swath_planter(8, 4, 2);
    // The manager and the packet posted below are filled from the same configuration, so the side
    // that saves changes and the side that draws start out equal.
    manager_.emplace(config);
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(std::make_shared<veltrin::config::PlanterConfig>(config),
                                             std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    system_info_data info{};
    info.feature_status[kFeatureKrotorDrives] = kFeatureConfigured | kFeatureDetected;
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    SwathSectionStatus status{};
    status.swath_mode = 3;
    status.swath_section_count = 4;
    status.controller_section_count = 4;
    // The four sections get identical states, which is why the clutch list later starts with a
    // check mark on each of its rows.
    for (int s = 0; s < 4; ++s) {
      status.controller_sections[static_cast<std::size_t>(s)].flag_a = 1;
      status.swath_sections[static_cast<std::size_t>(s)] = {1, 1, 1, 0};
    }
    post_block(GUI_DATA_IN_DRIVE_CONTROL_STATUS, status);
    // The posted packets reach the live GUI data on this tick. The queues are emptied after it, so
    // anything it triggers is not counted as the result of a tap.
    gui_data()->tick();
    take_posted_commands();
    take_mapping_types();
  }
  void TearDown() override {
    take_posted_commands();
    take_mapping_types();
    take_log_lines();
    // The manager is released before the base fixture is torn down, the reverse of the order in
    // SetUp.
    manager_.reset();
    ConfigScreenTest::TearDown();
  }
  // Visits window 5 first so that it becomes the window to return to; the Back test relies on
  // landing there. Calling this again within a test opens the screen afresh from the same place.
  static LintrelKRotorControlScreen& shown_screen() {
    show_window(5, 0, 0, 1, -1);
    return show_registry_screen<LintrelKRotorControlScreen>(kControlWindow);
  }
  // Starts from the live status and changes just the mode, so the section counts and states from
  // SetUp survive. It ticks by itself, so the new mode is in force on return.
  static void post_swath_mode(int32_t mode) {
    SwathSectionStatus status = gui_data()->live().drive_control_status;
    status.swath_mode = mode;
    post_block(GUI_DATA_IN_DRIVE_CONTROL_STATUS, status);
    gui_data()->tick();
  }
  // Offsets are measured from the rectangle's top left corner, with one pixel added downwards. The
  // tests use this to hit a certain part of a button, such as one of its arrows, instead of its
  // centre.
  static void tap_in(const Rect& r, int dx, int dy) { tap(r.x + dx, r.y + dy + 1); }
  // Only posts the configuration; the caller must tick before the screen can see it. The message
  // gets its own copy, so changing the argument afterwards has no effect on it.
  static void post_config(const veltrin::config::PlanterConfig& config) {
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(std::make_shared<veltrin::config::PlanterConfig>(config),
                                             std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
  }
  // The seeding and liquid rate modes of the last reports, with `tanks`
  // detected drive tanks.
  static void post_rate_modes(uint8_t seeding, uint8_t liquid, uint8_t tanks) {
    // Both records start zeroed, so the fields not named here are reset as well. The caller has to
    // tick afterwards, which lets a test deliver these together with a configuration.
    vr_drive_state_t drives{};
    drives.vr_mode = seeding;
    drives.detected_tanks = tanks;
    post_block(GUI_DATA_IN_MANUAL_RATE, drives);
    GuiLiquidStatusRecord status{};
    status.vr_mode = liquid;
    post_block(GUI_DATA_IN_LIQUID_STATUS, status);
  }

  // Optional because it can only be built once SetUp has the configuration, and because TearDown
  // must be able to end it early.
  std::optional<ScopedConfigManager> manager_;
  ImageSurface surface_;
};

TEST_F(LintrelKRotorControlScreenTest, TheSectionsFillTheContentAreaWithinTheirOutlines) {
  LintrelKRotorControlScreen& screen = shown_screen();
  ASSERT_EQ(get_current_window(), kControlWindow);
  LintrelKRotorControlSectionsProducer& producer = screen.producer();
  // The rectangles meet without gaps: 1 + 170 = 171 and 171 + 200 = 371 across, 51 + 230 = 281
  // down. The middle column is 329 high and ends at 380, as the clutch strip does (281 + 99), so
  // it crosses the middle of that strip.
  EXPECT_EQ(producer.vr_section().rect(), (Rect{1, 51, 170, 230}));
  EXPECT_EQ(producer.map_section().rect(), (Rect{171, 51, 200, 329}));
  EXPECT_EQ(producer.swath().swath_control().rect(), (Rect{371, 51, 170, 230}));
  EXPECT_EQ(producer.swath().clutches().rect(), (Rect{1, 281, 540, 99}));

  screen.draw(surface_.cr());
  // The swath mode box in manual mode, yellow; the population control box
  // without a seeding rate mode, grey.
  const Rect swath_mode = producer.swath().swath_control().buttons()[1].value_box().rect();
  EXPECT_EQ(surface_.at(swath_mode.x + 3, swath_mode.y + 3), kYellowPixel);
  EXPECT_EQ(text_in(producer.swath().swath_control().buttons()[1].value_box()), "Manual");
  const Rect rate_mode = producer.vr_section().buttons()[0].value_box().rect();
  EXPECT_TRUE(near(surface_.at(rate_mode.x + 3, rate_mode.y + 3), {128, 128, 128}));
  EXPECT_EQ(text_in(producer.vr_section().buttons()[0].value_box()), "No LNM");
  // The points lie on section borders. Those at x 170 and 371 flank the middle column where it
  // cuts the clutch strip in two, and 171 and 370 are the column's own first and last pixel
  // columns (171 + 200 - 1 = 370).
  for (const auto& [x, y] : {std::pair{1, 330}, {170, 330}, {371, 330}, {100, 281}, {171, 200}, {370, 200}}) {
    EXPECT_EQ(surface_.at(x, y), kWhitePixel) << x << ", " << y;
  }
  // The population chart below, framed 10 pixels wide in its status colour.
  const DashboardButton* chart = DashboardButtonCollection::button(kPopulationChartTileId);
  ASSERT_NE(chart, nullptr);
  // The expected colour is taken from the tile's present status, so the test checks that the frame
  // follows the status and does not fix which status that is.
  const Pixel frame = pixel_of(status_source_rgb(chart->status()));
  for (const auto& [x, y] : {std::pair{3, 440}, {536, 440}, {300, 387}}) {
    EXPECT_TRUE(near(surface_.at(x, y), frame)) << x << ", " << y << ": " << surface_.at(x, y);
  }
}

// The values index the array of expected sections in the test below, so the two must keep the same
// order.
enum class Detail { kControlPlan, kManualSingle, kManualMulti, kMap };

// One control state and the panel it must lead to. The name becomes the test's suffix, so it has
// to be unique and made of letters, digits or underscores.
struct DetailCase {
  const char* name;
  bool plan_open;
  uint8_t seeding_mode;
  uint8_t liquid_mode;
  uint8_t detected_tanks;
  bool multi;
  Detail expected;
};

class LintrelControlDetailTest : public LintrelKRotorControlScreenTest,
                                 public ::testing::WithParamInterface<DetailCase> {};

TEST_P(LintrelControlDetailTest, TheDetailColumnShowsThePanelOfTheControlState) {
  const DetailCase& c = GetParam();
  veltrin::config::PlanterConfig config = swath_planter(8, 4, 2);
  // This set point is what the single rate panel later shows as 32000.
  config.mutable_population()->add_set_point(32000.0);
  config.mutable_variable_rate()->set_vr_manual_mode(
      c.multi ? veltrin::config::PlanterConfig_VariableRate::VR_MANUAL_MODE_MULTIPLE
              : veltrin::config::PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE);
  post_config(config);
  post_rate_modes(c.seeding_mode, c.liquid_mode, c.detected_tanks);
  // Delivers the configuration and both rate reports together, before the screen is opened.
  gui_data()->tick();
  LintrelKRotorControlScreen& screen = shown_screen();
  LintrelKRotorControlSectionsProducer& producer = screen.producer();
  // The plan is opened through its section and not by a tap, so an update is run by hand to let
  // the screen take up the change of panel.
  if (c.plan_open) {
    producer.swath().show_control_plan();
    screen.update(gui_data(), 0);
  }
  Section* const expected[] = {&producer.swath().control_plan(), &producer.swath().manual_single(),
                               &producer.swath().manual_multi(), &producer.map_section()};
  Section* const detail = expected[static_cast<int>(c.expected)];
  // Compares addresses: the producer must hand out the very section object, not one that merely
  // looks alike. The test stops on a mismatch because the later checks read from this panel.
  ASSERT_EQ(producer.current_detail_section(), detail);
  std::vector<Section*> produced;
  producer.produce(produced);
  // The list has four entries in a fixed order, and the detail panel replaces the map in second
  // place instead of being added to it.
  ASSERT_EQ(produced.size(), 4u);
  EXPECT_EQ(produced[0], &producer.vr_section());
  EXPECT_EQ(produced[1], detail);
  EXPECT_EQ(produced[2], &producer.swath().swath_control());
  EXPECT_EQ(produced[3], &producer.swath().clutches());
  // Whichever panel is chosen takes over the map's rectangle, so the neighbouring sections need
  // not move.
  EXPECT_EQ(detail->rect(), (Rect{171, 51, 200, 329}));

  screen.draw(surface_.cr());
  switch (c.expected) {
    case Detail::kControlPlan:
      // While the plan is open, the first box of the swath section offers to save it.
      EXPECT_EQ(text_in(producer.swath().swath_control().text_boxes()[0]), "Save Control\nPlan");
      break;
    case Detail::kManualSingle: {
      SettingButton& point = detail->buttons()[RowControlManualSingleSection::kFirstSetPoint];
      EXPECT_EQ(text_in(detail->buttons()[RowControlManualSingleSection::kModeButton].label_box()), "Single");
      EXPECT_EQ(text_in(point.value_box()), "32000");
      // Samples the button's face a few pixels in from its corner.
      EXPECT_EQ(surface_.at(point.rect().x + 7, point.rect().y + 5), (Pixel{224, 224, 224}));
      break;
    }
    case Detail::kManualMulti:
      EXPECT_EQ(text_in(detail->buttons()[RowControlManualMultiSection::kModeButton].label_box()), "Multi");
      break;
    case Detail::kMap:
      break;
  }
  // The detail column's outline frames whichever panel it holds.
  EXPECT_EQ(surface_.at(171, 200), kWhitePixel);
  // 171 and 370 are the first and last pixel columns of the detail rectangle.
  EXPECT_EQ(surface_.at(370, 200), kWhitePixel);
}

constexpr uint8_t kAutomatic = 2;
constexpr uint8_t kManual = 3;

// The plan wins even where the multi rate panel would otherwise show. Manual mode in either
// seeding or liquid is enough for a manual panel, but there must be a detected drive tank. A count
// of 0xFF, which is -1 as a signed byte, falls back to the map just as 0 does.
INSTANTIATE_TEST_SUITE_P(
    ControlStates, LintrelControlDetailTest,
    ::testing::Values(DetailCase{"PlanOpenInManualMode", true, kManual, kAutomatic, 1, true, Detail::kControlPlan},
                      DetailCase{"ManualSingle", false, kManual, kAutomatic, 1, false, Detail::kManualSingle},
                      DetailCase{"ManualMulti", false, kManual, kAutomatic, 1, true, Detail::kManualMulti},
                      DetailCase{"ManualOnlyForLiquid", false, kAutomatic, kManual, 1, true, Detail::kManualMulti},
                      DetailCase{"ManualWithoutDrives", false, kManual, kAutomatic, 0, false, Detail::kMap},
                      DetailCase{"NegativeDriveCount", false, kManual, kAutomatic, 0xFF, false, Detail::kMap},
                      DetailCase{"Automatic", false, kAutomatic, kAutomatic, 1, false, Detail::kMap}),
    [](const ::testing::TestParamInfo<DetailCase>& param) { return std::string(param.param.name); });

TEST_F(LintrelKRotorControlScreenTest, TheClutchSectionsListOpensInManualSwathAndSendsTheWholePlan) {
  show_window(5, 0, 0, 1, -1);
  // The item parameter asks the window to open directly on the clutch list, which is granted here
  // because SetUp posted manual swath mode 3.
  show_window(kControlWindow, 0, LintrelKRotorControlScreen::kClutchSectionsList, 1, -1);
  auto& screen = screen_of_window<LintrelKRotorControlScreen>(kControlWindow);
  ASSERT_TRUE(screen.clutch_sections_available());
  SelectionWindow& list = screen.selection_window();
  ASSERT_EQ(list.active_item(), LintrelKRotorControlScreen::kClutchSectionsList);
  ASSERT_EQ(list.row_count(), 4);
  // Eight rows over four sections make two rows each, so row 0 of the list reads 1-2 and row 3
  // reads 7-8.
  EXPECT_EQ(list.text_at(0, 0), "  1-2  ");
  EXPECT_EQ(list.text_at(3, 0), "  7-8  ");
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(list.has_check_mark(r)) << r;

  screen.draw(surface_.cr());
  // Aims at the middle of the second entry. The list's place is shifted by its hit offset to reach
  // screen coordinates.
  const Rect hit = list.place_of(1);
  const Point offset = list.hit_offset();
  tap(hit.x + offset.x + hit.w / 2, hit.y + offset.y + hit.h / 2 + 1);
  const PostedCommands commands = take_posted_commands();
  ASSERT_EQ(commands.swath.size(), 1u);
  ASSERT_EQ(commands.swath[0].section_planting_size(), 54);
  // Section 1 was switched off by the tap, so 0, 2 and 3 are true. Entries 4 to 53 have no section
  // on this planter and must be false.
  for (int s = 0; s < 54; ++s) EXPECT_EQ(commands.swath[0].section_planting(s), s < 4 && s != 1) << s;
  // No section index is set, which tells this whole plan apart from the single section command of
  // the clutch arrows.
  EXPECT_FALSE(commands.swath[0].has_section_index());
  EXPECT_EQ(list.active_item(), LintrelKRotorControlScreen::kClutchSectionsList) << "the list stays open";

  tap_enter();
  EXPECT_EQ(list.active_item(), LintrelKRotorControlScreen::kControlView);
  // The changes went out with each tap, so Enter just closes the list and must not send the plan
  // again.
  EXPECT_TRUE(take_posted_commands().swath.empty());

  // Automatic swath control keeps the control view.
  post_swath_mode(2);
  show_window(5, 0, 0, 1, -1);
  show_window(kControlWindow, 0, LintrelKRotorControlScreen::kClutchSectionsList, 1, -1);
  // The same request as above is turned down in mode 2: the window opens, but on its control view
  // with the list closed.
  EXPECT_EQ(list.active_item(), LintrelKRotorControlScreen::kControlView);
  EXPECT_FALSE(list.is_open());
}

TEST_F(LintrelKRotorControlScreenTest, ATapOnTheLeftArrowSendsTheFirstSectionOffAndLogsIt) {
  LintrelKRotorControlScreen& screen = shown_screen();
  // Drops the lines logged while the window opened, so that the first line read below comes from
  // the tap.
  take_log_lines();
  tap_in(screen.producer().swath().clutches().buttons()[0].rect(), 70, 31);
  const PostedCommands commands = take_posted_commands();
  ASSERT_EQ(commands.swath.size(), 1u);
  EXPECT_EQ(commands.swath[0].section_index(), 0u);
  // An arrow addresses one section: the index names it and the single entry holds its new state,
  // here off.
  ASSERT_EQ(commands.swath[0].section_planting_size(), 1);
  EXPECT_FALSE(commands.swath[0].section_planting(0));
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Lintrel Control Button 0 pressed, state=3, index=-1\n");
}

TEST_F(LintrelKRotorControlScreenTest, TapsOpenToggleAndSaveTheControlPlan) {
  post_swath_mode(2);
  LintrelKRotorControlScreen& screen = shown_screen();
  LintrelKRotorControlSectionsProducer& producer = screen.producer();
  tap_in(producer.swath().swath_control().buttons()[0].rect(), 55, 10);
  // The tap alone does not settle the view; a tick and an update must pass before the plan is the
  // current detail panel.
  gui_data()->tick();
  screen.update(gui_data(), 0);
  ASSERT_EQ(producer.current_detail_section(), &producer.swath().control_plan());
  tap_in(producer.swath().control_plan().buttons()[0].rect(), 96, 25);
  // The toggle changes only the plan's working copy. It was on before, and nothing is queued for
  // saving until the next tap.
  EXPECT_FALSE(producer.swath().control_plan().working().field_boundary);
  // The same button that opened the plan now saves and closes it.
  tap_in(producer.swath().swath_control().buttons()[0].rect(), 55, 10);
  EXPECT_FALSE(producer.swath().control_plan_shown());
  const std::vector<veltrin::config::PlanterConfig> changes = (*manager_)->take_queued();
  // Exactly one configuration change is queued, carrying the toggled boundary setting, and the
  // mapping side is told once to load the boundary.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FALSE(changes[0].swath_control().control_plan_field_boundary());
  EXPECT_EQ(take_mapping_types(), std::vector<int32_t>{MAPPING_CONTROL_IN_LOAD_BOUNDARY});
}

TEST_F(LintrelKRotorControlScreenTest, BackWithAnUnsavedControlPlanAsksFirst) {
  post_swath_mode(2);
  LintrelKRotorControlScreen& screen = shown_screen();
  LintrelKRotorControlSectionsProducer& producer = screen.producer();
  tap_in(producer.swath().swath_control().buttons()[0].rect(), 55, 10);
  gui_data()->tick();
  screen.update(gui_data(), 0);
  tap_in(producer.swath().control_plan().buttons()[0].rect(), 96, 25);
  // Back asks only about unsaved edits, so the test first makes sure that there is one.
  ASSERT_TRUE(producer.swath().control_plan_unsaved());
  take_posted_popups();
  screen.back();
  const auto popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "The Control Plan changes have not been saved. Are you sure you wish to continue?");
  EXPECT_EQ(get_current_window(), kControlWindow);
  // Answer 2 declines: the window stays and the edit is kept, so the question could be asked
  // again.
  screen.on_popup_answer(2, 2);
  EXPECT_EQ(get_current_window(), kControlWindow);
  EXPECT_TRUE(producer.swath().control_plan_unsaved());
  // Answer 1 confirms: the plan closes, the screen returns to window 5, and the empty queue below
  // shows that the edit was dropped, not saved.
  screen.on_popup_answer(2, 1);
  EXPECT_FALSE(producer.swath().control_plan_shown());
  EXPECT_EQ(get_current_window(), 5);
  EXPECT_TRUE((*manager_)->take_queued().empty());
}

TEST_F(LintrelKRotorControlScreenTest, TheRightHandColumnLeadsOnAndAFendrixBlocksTerravo) {
  struct Case {
    const char* prescription;
    bool blocked;
  };
  // The prescription name decides. A leading S followed by a slash and a name blocks the way,
  // while S alone or a name under M lets Up through to window 83.
  const Case cases[] = {{"S/north", true}, {"S", false}, {"M/north", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prescription);
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    selection.mutable_field()->set_prescription_name(c.prescription);
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    gui_data()->tick();
    // Opened anew in each pass, because an unblocked case has left for another window.
    LintrelKRotorControlScreen& screen = shown_screen();
    EXPECT_EQ(std::string(screen.title_box().text()), "Lintrel Control");
    EXPECT_EQ(text_in(screen.enter_box()), "Advanced\nSwath\nTools");
    take_posted_popups();
    tap_up();
    const auto popups = take_posted_popups();
    if (c.blocked) {
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].message,
                "Terravo Express is not available when a Fendrix is assigned. To use Terravo Express, please "
                "unassign the Fendrix from the Field Setup screen.");
      EXPECT_EQ(get_current_window(), kControlWindow);
    } else {
      EXPECT_TRUE(popups.empty());
      EXPECT_EQ(get_current_window(), 83);
    }
  }
  // The loop's last case ended on window 83, so the screen is shown again before Enter, and once
  // more before Down since Enter leaves it too.
  shown_screen();
  tap_enter();
  EXPECT_EQ(get_current_window(), 78);
  shown_screen();
  tap_down();
  EXPECT_EQ(get_current_window(), 26);
}

}  // namespace
}  // namespace Gui::test
