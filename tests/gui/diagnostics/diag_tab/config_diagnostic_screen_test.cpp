// The Diagnose tab (window 88) on the real main window: the diagram drawn
// from the diagnostic model in state colours, what presses on system boxes,
// blank areas and the buttons open or post, the snapshot and replay texts,
// the System Log notice colour, the module reset behind its question, and
// the test stand's own diagram with its figures, presses and count reset.
#include "gui/diagnostics/diag_tab/config_diagnostic_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/diagnostic_model/lintrel_reports.h"
#include "gui/shared/diagnostic_state/clm_reset_event.h"
#include "gui/shared/diagnostic_state/module_reset_confirmation.h"
#include "gui/shared/service/test_stand_seed_sensor_counts.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_packets.h"
#include "support/published_events.h"
#include "support/running_system_event_log.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using ProductOfTab = veltrin::config::PlanterConfig_Fertility_Product;

// The tests drive the diagnostic tab as a user would: they post packets to the GUI's inbound
// queue, tick the GUI data so the model takes them in, show the tab, then tap it or draw it into
// an image. They check the view, sampled pixels, the window that opens and its parameters, and the
// commands waiting in the data processing queue. The configuration and the reports must be in
// place before the tab is shown, because most checks read the view straight afterwards. Two tests
// call the press target and label functions directly, without a window.
constexpr int kDiagTab = 88;
constexpr int kDiagTabFrom = 11;

// Every reset event is turned into a 1, so the number of entries taken later equals the number of
// events published.
struct CountOfResets {
  int operator()(veltrin::mfi::event::CLMResetEvent&) const { return 1; }
};

// The helpers translate between the two coordinate systems in use: the scene gives boxes relative
// to the diagram, while taps and pixels use the screen, which lies kDiagTabOrigin away. They also
// post the usual packets and empty the command queue.
class DiagTabScreenTest : public CropScreenTest {
 protected:
  // The cab control module reports itself active.
  static void post_status(uint8_t mode = 0, uint8_t flags = 0) {
    // The packet is built in memory from the GUI queue's own allocator and handed over by the
    // post, so nothing here frees it or touches it afterwards.
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    packet->record.system_mode = mode;
    packet->record.flags = flags;
    packet->record.system_status = 2;
    packet->record.incab.entry.periph_state = 1;
    ThreadComm::gui_in_post(packet);
    // Posting only queues the packet. The tick makes the GUI data take it in, so a test can show
    // the tab immediately after this call.
    gui_data()->tick();
  }
  static void post_syslog_count(int active) {
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSyslogActiveEventsPacket))) GuiSyslogActiveEventsPacket{};
    packet->type = GUI_DATA_IN_SYSLOG_COUNT;
    packet->active = active;
    ThreadComm::gui_in_post(packet);
    gui_data()->tick();
  }
  static ConfigDiagnosticScreen& shown_tab() { return shown_from<ConfigDiagnosticScreen>(kDiagTabFrom, kDiagTab); }
  // A tap in the middle of a system's box, in screen coordinates.
  static void tap_system(const ConfigDiagnosticScreen& screen, DiagSystemType type) {
    const Rect r = screen.scene().system_box(diag_type_index(type));
    // A failed ASSERT leaves only this helper, not the calling test. The caller then goes on and
    // fails at its own window check.
    ASSERT_FALSE(r.empty());
    tap_rect({r.x + kDiagTabOrigin.x, r.y + kDiagTabOrigin.y, r.w, r.h});
  }
  // Empties the queue and returns the packet types in order, so a second call sees only what was
  // posted in between. The contents of system commands are copied out only when the caller passes
  // a vector.
  static std::vector<int32_t> take_data_proc_commands(std::vector<veltrin::protobuf::SystemCommand>* system = nullptr) {
    std::vector<int32_t> types;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      // Each packet begins with its type as a 32-bit integer, which is read before the packet is
      // cast to its real structure.
      const int32_t type = *static_cast<const int32_t*>(packet);
      types.push_back(type);
      if (type == PROC_CMD_SYSTEM_COMMAND && system != nullptr) {
        // The command has to be copied before the release below, which ends the packet's use.
        system->push_back(static_cast<const SystemCommandPacket*>(packet)->command);
      }
      release_data_proc_packet(packet);
    }
    return types;
  }
  Pixel at_screen(const Rect& diagram_rect, int dx, int dy) const {
    return surface_.at(diagram_rect.x + kDiagTabOrigin.x + dx, diagram_rect.y + kDiagTabOrigin.y + dy);
  }

  // Drawings accumulate on this surface within a test, so a test that draws repeatedly has to fill
  // it first if old pixels could mislead it.
  ImageSurface surface_;
};

TEST_F(DiagTabScreenTest, DrawsTheSystemsInTheirStateColours) {
  use_config(PlanterConfig());
  post_status();
  ConfigDiagnosticScreen& screen = shown_tab();
  EXPECT_EQ(std::string(screen.title_box().text()), "Setup & Configuration");
  EXPECT_EQ(screen.active_tab(), 3);
  EXPECT_EQ(std::string(screen.enter_box().text()), "Reset\nModules");
  const DiagTabView& view = screen.view();
  EXPECT_EQ(view.states[diag_type_index(DiagSystemType::DISPLAY)], DiagState::READY);
  EXPECT_EQ(view.states[diag_type_index(DiagSystemType::CCM)], DiagState::READY);
  screen.draw(surface_.cr());
  const Pixel green = pixel_of(get_diag_state_colors(DiagState::READY).fill);
  for (DiagSystemType type : {DiagSystemType::DISPLAY, DiagSystemType::CCM}) {
    SCOPED_TRACE(diag_type_index(type));
    const Rect box = screen.scene().system_box(diag_type_index(type));
    ASSERT_FALSE(box.empty());
    // The point 5 across and 4 down lies inside the border and clear of the centred label, so it
    // shows the plain fill. The next check samples the top edge, where the border is.
    EXPECT_TRUE(near(at_screen(box, 5, 4), green)) << at_screen(box, 5, 4);
    EXPECT_TRUE(near(at_screen(box, box.w / 2, 0), pixel_of(get_diag_state_colors(DiagState::READY).border)));
  }
  // Every box lies inside the content area below the tab bar.
  for (int t = 0; t < kDiagSystemTypes; ++t) {
    // Systems that are not in the diagram have an empty box and are skipped. The others must start
    // at or below row 97 and end by column 539.
    const Rect box = screen.scene().system_box(t);
    if (box.empty()) continue;
    EXPECT_GE(box.y + kDiagTabOrigin.y, 97) << t;
    EXPECT_LE(box.x + box.w + kDiagTabOrigin.x, 539) << t;
  }
}

// The Lintrel box in each state of the first module, drawn in the state's
// fill with its label in the state's text colour.
TEST_F(DiagTabScreenTest, TheLintrelBoxShowsTheLintrelModulesState) {
  using S = DiagState;
  // Each case starts from the healthy reports and changes as little as it can. Only the updating
  // case alters the label: a progress of 40 adds a second line with 40%.
  const struct {
    const char* name;
    std::function<void(LintrelReports&)> change;
    DiagState state;
    const char* label;
  } cases[] = {
      {"healthy", [](LintrelReports&) {}, S::READY, "Lintrel"},
      {"its controller voltage low",
       [](LintrelReports& r) {
         r.motion.modules[0].event_states[3] = 1;
         r.motion.modules[0].component_states[1] = 4;
       },
       S::PROBLEM, "Lintrel"},
      {"lost", [](LintrelReports& r) { r.info.lnm[0].periph_state = PERIPH_LOST; }, S::MISSING, "Lintrel"},
      {"not expected", [](LintrelReports& r) { r.info.lnm[0].expected = 0; }, S::UNEXPECTED, "Lintrel"},
      {"updating",
       [](LintrelReports& r) {
         r.info.lnm[0].periph_state = PERIPH_UPDATING;
         r.info.lnm[0].progress = 40;
       },
       S::UPDATING, "Lintrel\n40%"},
      {"still detected",
       [](LintrelReports& r) {
         r.info.system_status = 0;
         r.info.lnm[0].periph_state = PERIPH_INACTIVE;
       },
       S::DETECTING, "Lintrel"},
      {"behind a cab module that is down", [](LintrelReports& r) { r.info.incab.entry.periph_state = PERIPH_LOST; },
       S::BLOCKED, "Lintrel"},
  };
  const int lintrel = diag_type_index(DiagSystemType::LINTREL);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New reports for every case keep one case's fault from leaking into the next.
    LintrelReports reports;
    c.change(reports);
    use_config(reports.config);
    reports.post_reports();
    // One tick after all the posts lets the model see the configuration and the five reports
    // together.
    gui_data()->tick();
    ConfigDiagnosticScreen& screen = shown_tab();
    EXPECT_EQ(screen.view().states[static_cast<std::size_t>(lintrel)], c.state);
    EXPECT_EQ(screen.view().labels[static_cast<std::size_t>(lintrel)], c.label);
    // Filling with blue removes the previous case's box, so matching pixels can only come from
    // this drawing.
    surface_.fill(kBlue);
    screen.draw(surface_.cr());
    const Rect box = screen.scene().system_box(lintrel);
    ASSERT_FALSE(box.empty());
    const DiagStateColors colours = get_diag_state_colors(c.state);
    EXPECT_TRUE(near(at_screen(box, 5, 4), pixel_of(colours.fill))) << at_screen(box, 5, 4);
    // The label's ink, inside the border.
    int ink = 0;
    // A margin of 3 pixels keeps the border out of the count, as its colour could be taken for
    // text. The threshold of 20 asks for a visible label without fixing its exact shape.
    for (int y = 3; y < box.h - 3; ++y)
      for (int x = 3; x < box.w - 3; ++x) ink += near(at_screen(box, x, y), pixel_of(colours.text)) ? 1 : 0;
    EXPECT_GT(ink, 20);
  }
}

TEST_F(DiagTabScreenTest, ASystemBoxOpensItsPage) {
  use_config(PlanterConfig());
  post_status();
  const struct {
    DiagSystemType type;
    int window;
    int param1;
    int param2;
  } cases[] = {{DiagSystemType::DISPLAY, 15, -1, 1}, {DiagSystemType::CCM, 15, -1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(diag_type_index(c.type));
    // The tab is shown again for every case, because the tap of the previous one left it for
    // another window.
    ConfigDiagnosticScreen& screen = shown_tab();
    tap_system(screen, c.type);
    EXPECT_EQ(get_current_window(), c.window);
    EXPECT_EQ(box_int("param1"), c.param1);
    EXPECT_EQ(box_int("param2"), c.param2);
    // The opened page receives the tab's number as its previous window, which records where the
    // user came from.
    EXPECT_EQ(box_int("prev_window"), kDiagTab);
  }
}

TEST_F(DiagTabScreenTest, PressesHitTheBoxesWhereTheyAreDrawn) {
  use_config(PlanterConfig());
  post_status();
  ConfigDiagnosticScreen& screen = shown_tab();
  const Rect r = screen.scene().system_box(diag_type_index(DiagSystemType::DISPLAY));
  const int left = r.x + kDiagTabOrigin.x;
  // The last column that belongs to the box is left + w - 1: a box of width 100 starting at 10
  // ends at 109, and 110 is already outside.
  const int right = left + r.w - 1;
  const int mid = r.y + kDiagTabOrigin.y + r.h / 2;
  // Just outside the drawn box: a blank area, which shows the legend.
  tap(left - 2, mid + 1);
  EXPECT_EQ(get_current_window(), kDiagTab);
  EXPECT_TRUE(screen.legend_shown());
  // The drawn box's last column still opens the display's page.
  tap(right, mid + 1);
  EXPECT_EQ(get_current_window(), 15);
}

TEST(DiagTabPressTargetTest, EachSystemOpensItsWindow) {
  PlanterConfig plain;
  PlanterConfig meridox;
  meridox.mutable_fertility()->add_product()->set_control_style(ProductOfTab::CONTROL_STYLE_MERIDOX);
  meridox.mutable_fertility()->add_product()->set_control_style(ProductOfTab::CONTROL_STYLE_MERIDOX);
  // Only the second product has the Meridox style here, which shows that each product's window
  // depends on its own style and not on that of its neighbour.
  PlanterConfig second_only;
  second_only.mutable_fertility()->add_product()->set_control_style(ProductOfTab::CONTROL_STYLE_KDOSE);
  second_only.mutable_fertility()->add_product()->set_control_style(ProductOfTab::CONTROL_STYLE_MERIDOX);
  using enum DiagSystemType;
  // A target is a window followed by its two parameters, with -1 where there is none. With no
  // products configured, PRODUCT_1 and PRODUCT_2 fall back to windows 103 and 104; the Meridox
  // style moves them to 93 and 94. SDRM opens nothing.
  const struct {
    DiagSystemType type;
    const PlanterConfig* config;
    DiagTabTarget target;
  } cases[] = {
      {KROTOR_INSECTICIDE, &plain, {106, -1, -1}},
      {VELLOX, &plain, {99, -1, -1}},
      {SEED_DATA, &plain, {98, -1, -1}},
      {LOAD_CELL, &plain, {95, 0, 0}},
      {RUM, &plain, {96, -1, -1}},
      {TESSIK_CONNECTOR, &plain, {97, -1, -1}},
      {WPRISM, &plain, {107, -1, -1}},
      {TESSIKFIRMER, &plain, {100, -1, -1}},
      {AUX, &plain, {89, 0, 0}},
      {KROTOR, &plain, {105, -1, -1}},
      {KALVORN, &plain, {91, -1, -1}},
      {SRM, &plain, {101, -1, -1}},
      {PRODUCT_1, &plain, {103, -1, -1}},
      {PRODUCT_1, &meridox, {93, -1, -1}},
      {PRODUCT_1, &second_only, {103, -1, -1}},
      {PRODUCT_2, &plain, {104, -1, -1}},
      {PRODUCT_2, &meridox, {94, -1, -1}},
      {PRODUCT_2, &second_only, {94, -1, -1}},
      {FLOW_REDUCER, &plain, {92, -1, 3}},
      {BLOWER_CONTROL, &plain, {90, -1, 3}},
      {NIMBREL, &plain, {80, -1, -1}},
      {DISPLAY, &plain, {15, -1, 1}},
      {CLM, &plain, {15, -1, 3}},
      {IPAD, &plain, {15, -1, 3}},
      {CCM, &plain, {15, -1, 2}},
      {CCM2, &plain, {15, -1, 2}},
      {LINTREL, &plain, {79, -1, -1}},
      {SDRM, &plain, {-1, -1, -1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(diag_tab_press_target(diag_type_index(c.type), *c.config), c.target) << diag_type_index(c.type);
  }
  // Indexes that name no system, such as -1 for a press outside every box, must give the default
  // target and not read past a table.
  EXPECT_EQ(diag_tab_press_target(-1, plain), DiagTabTarget{});
  EXPECT_EQ(diag_tab_press_target(29, plain), DiagTabTarget{});
}

TEST_F(DiagTabScreenTest, ABlankAreaShowsAndHidesTheLegend) {
  use_config(PlanterConfig());
  post_status();
  ConfigDiagnosticScreen& screen = shown_tab();
  ASSERT_TRUE(screen.scene().has_notes);
  const Rect notes = screen.scene().notes;
  EXPECT_EQ(screen.view().notes_text, "Tap any blank area for legend");
  // The notes area counts as blank, so the same tap first opens the legend and then closes it, and
  // the hint text changes with it.
  tap_rect({notes.x + kDiagTabOrigin.x, notes.y + kDiagTabOrigin.y, notes.w, notes.h});
  EXPECT_TRUE(screen.legend_shown());
  EXPECT_EQ(screen.view().notes_text, "Tap any blank area to close legend");
  EXPECT_EQ(get_current_window(), kDiagTab);
  tap_rect({notes.x + kDiagTabOrigin.x, notes.y + kDiagTabOrigin.y, notes.w, notes.h});
  EXPECT_FALSE(screen.legend_shown());
  // "Advanced Logs" opens its window without touching the legend.
  tap_rect({1, 431, 179, 50});
  // Taking the commands proves that the left button posted exactly one snapshot request, and it
  // also leaves the queue empty.
  EXPECT_EQ(take_data_proc_commands(), std::vector<int32_t>{PROC_CMD_TAKE_SNAPSHOT});
  tap_rect({360, 431, 179, 48});
  EXPECT_EQ(get_current_window(), 58);
  EXPECT_FALSE(screen.legend_shown());
}

TEST_F(DiagTabScreenTest, SnapshotOrReplayStatus) {
  use_config(PlanterConfig());
  // System mode 1 turns the left button from a snapshot trigger into the way to the replay page.
  post_status(1);
  ConfigDiagnosticScreen& screen = shown_tab();
  EXPECT_EQ(text_in(screen.button(0).label_box()), "Replay Status");
  tap_rect({1, 431, 179, 48});
  EXPECT_EQ(get_current_window(), 6);
  EXPECT_EQ(box_int("param1"), 0);
  // In replay the same button must only open window 6. An empty queue shows that no snapshot was
  // requested along the way.
  EXPECT_TRUE(take_data_proc_commands().empty());
}

TEST(DiagTabSnapshotLabelTest, ShowsTheProgressOfTheSnapshots) {
  EXPECT_EQ(diag_tab_snapshot_label(0, 0, 0), "Snapshot");
  // A single snapshot shows only its percentage, while three add "of 3". In modes 1 and 2 the
  // label is the replay text and any progress is ignored, as with 3 and 10 below.
  EXPECT_EQ(diag_tab_snapshot_label(4, 1, 42), "Snapshot\n42%");
  EXPECT_EQ(diag_tab_snapshot_label(0, 3, 10), "Snapshot\n10% of 3");
  EXPECT_EQ(diag_tab_snapshot_label(1, 3, 10), "Replay Status");
  EXPECT_EQ(diag_tab_snapshot_label(2, 0, 0), "Replay Status");
}

TEST_F(DiagTabScreenTest, TheSystemLogTurnsYellowWhileItAsksForAttention) {
  use_config(PlanterConfig());
  post_status();
  ConfigDiagnosticScreen& screen = shown_tab();
  EXPECT_EQ(screen.button(1).label_box().fg(), (RgbColor{1, 1, 1}));
  post_syslog_count(1);
  // The screen follows the model at its next half-second update.
  screen.on_gui_data_changed(gui_data());
  EXPECT_EQ(screen.button(1).label_box().fg(), (RgbColor{1, 1, 0}));
  tap_rect({180, 431, 180, 48});
  EXPECT_EQ(get_current_window(), 157);
}

TEST_F(DiagTabScreenTest, UpAndDownOpenTheSystemsListAndDeviceStatus) {
  use_config(PlanterConfig());
  post_status();
  shown_tab();
  tap_up();
  EXPECT_EQ(get_current_window(), 102);
  EXPECT_EQ(box_int("param1"), 0);
  // Up has left the tab for window 102, so it must be shown again before Down can be tried.
  shown_tab();
  tap_down();
  EXPECT_EQ(get_current_window(), 15);
  EXPECT_EQ(box_int("param1"), -1);
  EXPECT_EQ(box_int("param2"), 1);
}

TEST_F(DiagTabScreenTest, InStandModeTheStandDiagramShowsTheStandsFiguresAndUpResetsItsCounts) {
  std::vector<bool> requests;
  // The recorder stands in for the real sender: true asks for the counts to be zeroed and false
  // only asks for them. It refers to the local vector, so it has to be removed before the test
  // ends.
  set_seed_sensor_count_publisher([&requests](bool reset) { requests.push_back(reset); });
  use_config(PlanterConfig());
  // The packet is built by hand because post_status cannot mark a row module active, and its tick
  // would run before the stand's other records are posted.
  auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
  packet->type = GUI_DATA_IN_SYSTEM_INFO;
  packet->record.system_mode = ConfigDiagnosticScreen::kTestStandMode;
  packet->record.system_status = 2;
  packet->record.incab.entry.periph_state = 1;
  packet->record.srm[0].periph_state = 1;
  ThreadComm::gui_in_post(packet);
  auto record = std::make_unique<CalvexUltraTestRecord>();
  record->vacuum_level = 15.24f;
  record->rotational_speed = 40.4f;
  // The three totals appear as revolutions and two seed counts, in that order: 12 revs, 30 seeds
  // and 28 seeds.
  const int32_t totals[3] = {12, 30, 28};
  std::memcpy(record->pulse_totals, totals, sizeof totals);
  post_block(GUI_DATA_IN_CXULTRA_TEST_DATA, *record);
  GuiSrmStatusBlock srm{};
  // The voltage is in tenths of a volt, so 125 is shown as 12.5 volts.
  srm.rows[0][0] = 125;
  post_block(GUI_DATA_IN_SRM_STATUS, srm);
  gui_data()->tick();

  ConfigDiagnosticScreen& screen = shown_tab();
  ASSERT_TRUE(screen.test_stand());
  EXPECT_EQ(requests, std::vector<bool>{true}) << "showing the tab zeroes the stand's counts";
  // The float figures are rounded for display: 15.24 becomes 15.2 in and 40.4 becomes 40 RPM.
  const char* expected[] = {"15.2 in", "12 revs", "40 RPM", "30 seeds", "28 seeds", "12.5 volts"};
  for (std::size_t f = 0; f < kStandFigures; ++f) EXPECT_EQ(screen.stand_view().figures[f], expected[f]) << f;
  EXPECT_TRUE(screen.button(ConfigDiagnosticScreen::kStandSrmButton).is_valid());
  EXPECT_FALSE(screen.button(ConfigDiagnosticScreen::kStandDriveButton).is_valid()) << "no drive on the stand";
  EXPECT_EQ(text_in(screen.up_box()), "Reset\nCounts");
  // The request made on showing the tab is dropped, so the next check sees only what the drawing
  // asks for.
  requests.clear();
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  EXPECT_EQ(requests, std::vector<bool>{false}) << "a drawing asks for the counts again";
  requests.clear();
  tap_up();
  // On the stand Up zeroes the counts and stays on the tab, whereas on a planter it opens the
  // systems list.
  EXPECT_EQ(requests, std::vector<bool>{true});
  EXPECT_EQ(get_current_window(), kDiagTab);

  // The fifth press on the module box opens the seed sensor page.
  for (int press = 1; press <= 5; ++press) {
    // Checking before each press proves that the first four leave the tab open and only the fifth
    // opens the page.
    ASSERT_EQ(get_current_window(), kDiagTab) << press;
    tap_rect({186, 66, 160, 170});
  }
  EXPECT_EQ(get_current_window(), 85);
  shown_tab();
  tap_rect({11, 307, 120, 53});
  EXPECT_EQ(get_current_window(), 101);
  // The publisher is cleared because its lambda refers to the local requests vector, which is
  // destroyed when the test returns.
  set_seed_sensor_count_publisher({});
}

TEST_F(DiagTabScreenTest, ResetsTheModulesOnlyAfterYes) {
  // The event log has to be running before the reset so that the event counted at the end is
  // recorded.
  RunningSystemEventLog log;
  PublishedEvents<veltrin::mfi::event::CLMResetEvent, CountOfResets> resets("diag tab test");
  use_config(PlanterConfig());
  post_status(0, 1);
  ConfigDiagnosticScreen& screen = shown_tab();
  // Enter only raises the question. The popup is taken from the inbox, and the answers are passed
  // to the screen directly below.
  tap_enter();
  const GuiInboxContent inbox = take_gui_inbox();
  ASSERT_EQ(inbox.popups.size(), 1u);
  EXPECT_EQ(inbox.popups[0].popup.message,
            "Are you sure that you want to reset the modules? This will abort any snapshots, abort any firmware "
            "updates, interrupt planting operations, and try to re-detect all modules.");
  // Answer 2 is tried first, while nothing has been sent yet, so empty results show that declining
  // has no effect.
  screen.on_popup_answer(kResetModulesPopupTag, 2);
  EXPECT_TRUE(take_data_proc_commands().empty());
  EXPECT_TRUE(resets.take().empty());

  // Answer 1 confirms, and a single confirmation must lead to one reset command, one published
  // reset event and one log entry.
  screen.on_popup_answer(kResetModulesPopupTag, 1);
  std::vector<veltrin::protobuf::SystemCommand> commands;
  take_data_proc_commands(&commands);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_TRUE(commands[0].reset_modules());
  EXPECT_EQ(resets.take().size(), 1u);
  int user_resets = 0;
  // Other events may be in the log as well, so only those with code 3 are counted.
  for (const SyslogEventRecord& event : RunningSystemEventLog::events()) user_resets += event.event_code == 3 ? 1 : 0;
  EXPECT_EQ(user_resets, 1);
}

}  // namespace
}  // namespace Gui::test
