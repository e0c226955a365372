// The Nimbrel diagnostics screen (window 80) on the real main window: the
// log page arithmetic, the diagram coloured by status code, the touches
// that open the filtered system log, the log paging, the service counter
// resets and what a running health check refuses.
#include "gui/downforce/nimbrel/nimbrel_diagnostics_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "dataproc/down_force/nimbrel/nimbrel_log_view.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/downforce/nimbrel/nimbrel_diag_drawing.h"
#include "gui/shared/diagnostic_state/status_source_color.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/window_manager.h"
#include "packets/gui_packets.h"

namespace Gui::test {
namespace {

constexpr int kNimbrelDiagWindow = 80;
constexpr int kNimbrelFromWindow = 88;
constexpr int kNimbrelLogWindow = 157;
constexpr const char* kNimbrelWaitPopup = "Please wait for the health check to finish or cancel it before proceeding.";

// A window point of a diagram area: its rectangle in content coordinates
// moved by the content origin.
Rect nimbrel_area_rect(int area) {
  // Area numbers are button numbers, which begin at kNimbrelDiagFirstArea, so that is subtracted
  // to index the table. A smaller number would wrap round in the cast.
  const Rect r = nimbrel_diag_areas[static_cast<std::size_t>(area - kNimbrelDiagFirstArea)].rect;
  return {r.x + 1, r.y + 51, r.w, r.h};
}

// An offset below the row count is kept even when it is no multiple of eight, as 7 of 8 shows.
// Beyond the end it becomes the start of the last page, (20 - 1) / 8 * 8 = 16 for 20 rows;
// negative offsets and empty logs give 0.
TEST(NimbrelLogPageStart, AnOffsetStaysWithinTheLogsPages) {
  struct Case {
    int offset;
    int rows;
    int start;
  };
  const Case cases[] = {{0, 20, 0},  {8, 20, 8}, {16, 20, 16}, {24, 20, 16}, {400, 20, 16},
                        {-8, 20, 0}, {0, 0, 0},  {8, 0, 0},    {8, 8, 0},    {7, 8, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(nimbrel_log_page_start(c.offset, c.rows), c.start) << c.offset << " of " << c.rows;
  }
}

// The limit applies to the value and not to the formatted text: 9999.94 is still printed, rounded
// to 9999.9, while 10000 becomes "--".
TEST(NimbrelLogCellText, ValuesOfTenThousandOrMoreAreNoValue) {
  EXPECT_EQ(nimbrel_log_cell_text("%.1f", 9999.94f), "9999.9");
  EXPECT_EQ(nimbrel_log_cell_text("%.0f", 10000.0f), "--");
  EXPECT_EQ(nimbrel_log_cell_text("%.2f", 1e9f), "--");
  EXPECT_EQ(nimbrel_log_cell_text("%.2f", 0.5f), "0.50");
}

// Feeds the screen through posted data blocks and reads its answers from the queue to the data
// process. The post functions tick the GUI data themselves, so their data is in place when they
// return.
class NimbrelDiagnosticsScreenTest : public HiddenSetupTest {
 protected:
  NimbrelDiagnosticsScreen& shown_screen(int param2 = 0) {
    // The default planter is used just when a test has not set up one, so a configuration chosen
    // earlier survives. param2 selects the page on which the screen opens.
    if (!manager_) use_config(nimbrel_planter(false));
    return shown<NimbrelDiagnosticsScreen>(kNimbrelDiagWindow, kNimbrelFromWindow, param2);
  }
  static veltrin::config::PlanterConfig nimbrel_planter(bool electric) {
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(16);
    if (electric) {
      config.mutable_nimbrel()->set_compressor_type(veltrin::config::PlanterConfig_Nimbrel::COMPRESSOR_TYPE_ELECTRIC);
    }
    return config;
  }
  // The control block with the group levels given by group, the module present.
  static void post_levels(std::initializer_list<std::pair<int, uint8_t>> levels, int health_state = 0) {
    DownForceControlState control{};
    // Groups that are not listed keep level 0, which the diagram draws grey. Type 0 with counter 1
    // is the first step of the compressor check, but it counts as running only with health_state
    // 1.
    control.module_state = 1;
    control.health_state = health_state;
    control.health_type = 0;
    control.health_counter = 1;
    for (const auto& [group, level] : levels) control.group_levels[static_cast<std::size_t>(group)] = level;
    post_block(GUI_DATA_IN_DOWN_FORCE_CONTROL, control);
    gui_data()->tick();
  }
  static void post_log_rows(int log, int rows) {
    // make_unique zeroes the view, so the logs that are not filled here have a count of 0. The
    // empty-log check on page 2 depends on that.
    auto view = std::make_unique<NimbrelLogsView>();
    view->counters.h2o_filter_service_hours = 12.34f;
    view->counters.compressor_service_hours = 56.78f;
    view->logs[static_cast<std::size_t>(log)].count = rows;
    for (int i = 0; i < rows; ++i)
      view->logs[static_cast<std::size_t>(log)].rows[static_cast<std::size_t>(i)] = {rows - i,
                                                                                     {1.0f, 2.0f, 10000.0f, 4.0f}};
    post_block(GUI_DATA_IN_NIMBREL_LOGS, view.get(), sizeof *view);
    gui_data()->tick();
  }
  // Empties the queue and turns each packet into a list. A system command gives the counters it
  // resets; another command gives its negated id, so the two cannot be confused in a comparison.
  static std::vector<std::vector<int>> take_system_counters() {
    std::vector<std::vector<int>> resets;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      if (*static_cast<const int32_t*>(packet) == PROC_CMD_SYSTEM_COMMAND) {
        const auto& command = static_cast<const SystemCommandPacket*>(packet)->command;
        resets.emplace_back(command.reset_counter().begin(), command.reset_counter().end());
        EXPECT_EQ(command.set_counter_size(), 0);
        EXPECT_FALSE(command.has_reset_modules());
      } else {
        resets.push_back({-*static_cast<const int32_t*>(packet)});
      }
      // Released last, because command is a reference into the packet.
      release_data_proc_packet(packet);
    }
    return resets;
  }
};

TEST_F(NimbrelDiagnosticsScreenTest, TheDiagramFillsEachComponentWithItsStatusColour) {
  NimbrelDiagnosticsScreen& screen = shown_screen();
  // Groups and areas are numbered apart: group 1 colours area 7, group 4 area 10 and group 11 area
  // 18. Area 8 has no level here and must stay grey.
  post_levels({{1, 6}, {4, 3}, {11, 1}});
  ImageSurface image;
  screen.draw(image.cr());
  EXPECT_EQ(std::string(screen.title_box().text()), "Nimbrel Diagnostics");
  struct Case {
    int area;
    Pixel colour;
  };
  const Case cases[] = {
      {7, kRedPixel},                          // the module, code 6
      {10, kYellowPixel},                      // the tank pressure sensor, code 3
      {18, kGreenPixel},                       // the tank circuit, code 1
      {8, pixel_of(RgbColor{0.5, 0.5, 0.5})},  // the compressor, no code
  };
  for (const Case& c : cases) {
    const Rect r = nimbrel_area_rect(c.area);
    // The sample lies 4 pixels inside the left edge at half height, and the comparison allows a
    // small difference in colour.
    EXPECT_TRUE(near(image.at(r.x + 4, r.y + r.h / 2), c.colour))
        << "area " << c.area << ": " << image.at(r.x + 4, r.y + r.h / 2);
  }
  // The 12 V box is drawn only for an electric compressor.
  const Rect volts = nimbrel_area_rect(21);
  EXPECT_FALSE(near(image.at(volts.x + 4, volts.y + volts.h / 2), pixel_of(RgbColor{0.5, 0.5, 0.5})));
  // The configuration changes while the screen is open, so the second drawing shows that the
  // compressor type is not fixed when the window opens. It goes to a fresh image, where nothing of
  // the first can remain.
  use_config(nimbrel_planter(true));
  ImageSurface electric;
  screen.draw(electric.cr());
  EXPECT_TRUE(near(electric.at(volts.x + 4, volts.y + volts.h / 2), pixel_of(RgbColor{0.5, 0.5, 0.5})));
}

// The threshold is taken from both sides, with level 1 staying and level 2 opening the log. The
// last case, where group 15 opens component 11, shows that the log's component is not simply the
// group number.
TEST_F(NimbrelDiagnosticsScreenTest, AComponentWithCodeTwoOrMoreOpensItsFilteredLog) {
  struct Case {
    int area;
    int group;
    uint8_t level;
    bool opens;
    int system;
    int component;
  };
  const Case cases[] = {
      {10, 4, 2, true, 5, 4},  // green, yet a log entry
      {10, 4, 1, false, 0, 0}, {10, 4, 0, false, 0, 0}, {19, 12, 6, true, 5, 12}, {22, 15, 4, true, 5, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    NimbrelDiagnosticsScreen& screen = shown_screen();
    post_levels({{c.group, c.level}});
    tap_rect(screen.button(c.area).rect());
    if (!c.opens) {
      EXPECT_EQ(get_current_window(), kNimbrelDiagWindow);
      // Nothing was opened, so there are no window parameters to check.
      continue;
    }
    EXPECT_EQ(get_current_window(), kNimbrelLogWindow);
    EXPECT_EQ(box_int("param1"), c.system);
    EXPECT_EQ(box_int("param2"), c.component);
  }
}

// The lift switch gets its code from the system info record instead of the group levels, so the
// levels are posted empty. A touch follows the same rule as the other components: codes 0 and 1
// stay, 3 opens the log.
TEST_F(NimbrelDiagnosticsScreenTest, TheLiftSwitchTakesTheStatusCodeTheSystemRecordCarries) {
  struct Case {
    uint8_t code;
    Pixel colour;
    bool opens;
  };
  const Case cases[] = {
      {0, pixel_of(RgbColor{0.5, 0.5, 0.5}), false},  // no lift input
      {1, kGreenPixel, false},
      {3, kYellowPixel, true},  // the lift-switch event is active
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.code});
    NimbrelDiagnosticsScreen& screen = shown_screen();
    post_levels({});
    system_info_data info{};
    info.lift_switch_status = c.code;
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    gui_data()->tick();
    ImageSurface image;
    screen.draw(image.cr());
    const Rect r = nimbrel_area_rect(11);
    EXPECT_TRUE(near(image.at(r.x + 4, r.y + r.h / 2), c.colour)) << image.at(r.x + 4, r.y + r.h / 2);
    tap_rect(screen.button(11).rect());
    EXPECT_EQ(get_current_window(), c.opens ? kNimbrelLogWindow : kNimbrelDiagWindow);
  }
}

// With 20 rows the pages start at 0, 8 and 16. In scroll a positive direction goes up, the second
// argument asks for the long step, and the result tells whether the offset moved.
TEST_F(NimbrelDiagnosticsScreenTest, LogPagesScrollByEightRowsOrFortyHeldWithinTheLog) {
  NimbrelDiagnosticsScreen& screen = shown_screen();
  post_log_rows(0, 20);
  tap_rect(screen.button(0).rect());
  ASSERT_EQ(screen.page(), 1);
  EXPECT_EQ(std::string(screen.title_box().text()), "Nimbrel Tank Log");
  EXPECT_FALSE(screen.rows_above());
  EXPECT_TRUE(screen.rows_below());
  // Already at the top, so nothing moves and the result is 0.
  EXPECT_EQ(screen.scroll(+1, 0), 0);
  tap_down();
  EXPECT_EQ(screen.log_offset(), 8);
  EXPECT_TRUE(screen.rows_above());
  // 8 + 40 = 48 lies beyond the 20 rows, so the offset is held at 16; the result is 1 because it
  // did move.
  EXPECT_EQ(screen.scroll(-1, 1), 1);
  EXPECT_EQ(screen.log_offset(), 16);
  EXPECT_FALSE(screen.rows_below());
  // The last page cannot go further, even though its start of 16 is below the row count.
  EXPECT_EQ(screen.scroll(-1, 0), 0);
  tap_up();
  EXPECT_EQ(screen.log_offset(), 8);
  // Enter on a page returns to the diagram.
  tap_enter();
  EXPECT_EQ(screen.page(), 0);
  EXPECT_EQ(std::string(screen.title_box().text()), "Nimbrel Diagnostics");
  // An empty log shows the headers with both arrows inactive.
  tap_rect(screen.button(1).rect());
  EXPECT_EQ(screen.page(), 2);
  EXPECT_FALSE(screen.rows_above());
  EXPECT_FALSE(screen.rows_below());
}

// Walks through the question and both answers for the two counters. "No" must send nothing, and
// the other answer must send a single command that names a single counter, since the whole list is
// compared.
TEST_F(NimbrelDiagnosticsScreenTest, AServiceCounterResetLogsTheCounterThenResetsIt) {
  struct Case {
    int button;
    int tag;
    const char* question;
    int counter;
  };
  const Case cases[] = {
      {kNimbrelDiagFilterButton, NimbrelDiagnosticsScreen::kWaterFilterTag,
       "Would you like to reset the water filter service counter?",
       veltrin::protobuf::SystemCommand::NBM_WATER_SEPARATOR},
      {kNimbrelDiagCompressorButton, NimbrelDiagnosticsScreen::kCompressorTag,
       "Would you like to reset the compressor service counter?",
       veltrin::protobuf::SystemCommand::NBM_COMPRESSOR_SERVICE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    NimbrelDiagnosticsScreen& screen = shown_screen(kNimbrelDiagHourPage);
    // The log itself is empty; the call is made for the service hours that post_log_rows puts into
    // the view.
    post_log_rows(0, 0);
    ASSERT_EQ(screen.page(), kNimbrelDiagHourPage);
    tap_rect(screen.button(c.button).rect());
    EXPECT_EQ(popup_messages(), std::vector<std::string>{c.question});
    screen.on_popup_answer(c.tag, 2);  // "No"
    EXPECT_TRUE(take_system_counters().empty());
    screen.on_popup_answer(c.tag, 1);
    EXPECT_EQ(take_system_counters(), std::vector<std::vector<int>>{{c.counter}});
  }
}

// Follows a check from its start on an open log page, through refused touches and a cancel, to its
// end. The screen learns of the start and the end from the control block, so each posted state is
// followed by an update.
TEST_F(NimbrelDiagnosticsScreenTest, ARunningHealthCheckShowsItsStatusAndRefusesNavigation) {
  NimbrelDiagnosticsScreen& screen = shown_screen();
  tap_rect(screen.button(2).rect());
  ASSERT_EQ(screen.page(), 3);
  // Component 4 gets code 6, which would normally open its log when touched; the refusal below is
  // thus due to the check.
  post_levels({{4, 6}}, 1);
  screen.update(gui_data(), 0);  // the one-second notification
  EXPECT_TRUE(screen.check_running());
  EXPECT_EQ(screen.page(), 0);  // the check closes the page
  for (int i = 0; i < 6; ++i) EXPECT_EQ(screen.button(i).style(), kHiddenButtonStyle) << i;
  EXPECT_EQ(screen.button(kNimbrelDiagStatusBar).style(), 10);
  const std::string status = "Compressor Check Step 1 of 2\nSetting up Compressor Test";
  EXPECT_EQ(text_in(screen.button(kNimbrelDiagStatusBar).label_box()), status);
  // Captures by reference, so the same test can be asked again after the check has ended.
  const auto shows_status = [&screen, &status] {
    std::vector<std::string> texts;
    screen.collect_shown_texts(&texts);
    return std::find(texts.begin(), texts.end(), status) != texts.end();
  };
  EXPECT_TRUE(shows_status()) << "the texts the window log lists";
  EXPECT_EQ(text_in(screen.up_box()), "Cancel\nHealth\nCheck");
  // Drops the popups so far, so that the three refusals below can be counted exactly.
  take_posted_popups();

  tap_rect(screen.button(10).rect());
  tap_back();
  tap_enter();
  EXPECT_EQ(popup_messages(), (std::vector<std::string>{kNimbrelWaitPopup, kNimbrelWaitPopup, kNimbrelWaitPopup}));
  EXPECT_EQ(get_current_window(), kNimbrelDiagWindow);

  // Up is the one key here that is not refused: during a check it carries the cancel question.
  tap_up();
  EXPECT_EQ(popup_messages(),
            std::vector<std::string>{"Are you sure that you want to cancel the current health check?"});
  screen.on_popup_answer(NimbrelDiagnosticsScreen::kCancelCheckTag, 1);
  // The stop is not a system command, so the helper returns its id negated.
  EXPECT_EQ(take_system_counters(), std::vector<std::vector<int>>{{-PROC_CMD_STOP_DOWN_FORCE_HEALTH_CHECK}});

  // Cancelling has sent the request; it is the state 2 reported here that ends the check for the
  // screen and brings the buttons back.
  post_levels({{4, 6}}, 2);
  screen.update(gui_data(), 0);
  EXPECT_FALSE(screen.check_running());
  EXPECT_FALSE(shows_status());
  EXPECT_EQ(screen.button(0).style(), 10);
  EXPECT_EQ(text_in(screen.up_box()), "Health\nCheck");
}

// An active state alone does not count as a running check; a step text must belong to it.
// Otherwise the screen would refuse navigation with no status to show.
TEST_F(NimbrelDiagnosticsScreenTest, AnActiveCheckWithoutAStatusTextDoesNotHoldTheScreen) {
  NimbrelDiagnosticsScreen& screen = shown_screen();
  // Built by hand because post_levels fixes the counter at 1, which has a text.
  DownForceControlState control{};
  control.module_state = 1;
  control.health_state = 1;
  control.health_type = 0;
  control.health_counter = 31;  // past the last step's counters
  post_block(GUI_DATA_IN_DOWN_FORCE_CONTROL, control);
  gui_data()->tick();
  screen.update(gui_data(), 0);
  EXPECT_FALSE(screen.check_running());
  EXPECT_EQ(screen.button(kNimbrelDiagStatusBar).style(), kHiddenButtonStyle);
  EXPECT_EQ(text_in(screen.up_box()), "Health\nCheck");
}

// Down opens the log for system 5 with component 0, so it is not narrowed to one component as a
// touch on the diagram would be. Up leads to window 20 while no check is running.
TEST_F(NimbrelDiagnosticsScreenTest, TheMainPageCellsOpenTheCheckChooserAndTheNimbrelEventLog) {
  shown_screen();
  tap_down();
  EXPECT_EQ(get_current_window(), kNimbrelLogWindow);
  EXPECT_EQ(box_int("param1"), 5);
  EXPECT_EQ(box_int("param2"), 0);
  shown_screen();
  tap_up();
  EXPECT_EQ(get_current_window(), 20);
  EXPECT_EQ(box_int("param2"), 14);
}

}  // namespace
}  // namespace Gui::test
