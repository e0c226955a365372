// The window manager on a real display: the main window's widget tree, the
// first window, switches with their GObject data and history, Back, jumps
// from other threads, the system status and notes requests, the clean-up
// after window 194 and the running wizard's interception.
#include "gui/window/window_manager.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dataproc/system_info/system_info_shared.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/row_failure_seen.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/popups/popup_manager.h"
#include "gui/window/screen_registry.h"
#include "gui/window/windows_taken_down.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_jump_packet.h"
#include "packets/gui_popup.h"
#include "support/clean_options_test.h"
#include "support/recording_config_manager.h"
#include "support/test_display.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {
namespace {

// Runs the window manager against real GTK widgets and reads the outcome back from the main
// window's title, the GObject data on the screen box, the history and the packet queues. Direct
// calls to show_window and show_previous_window act at once, whereas jumps, popups and system
// information wait in the GUI queue until a tick takes them. Tests that look at posted packets
// therefore drain the queue themselves and do not tick. Options, the wizard pointer and the
// row-failure record are shared by the process, so the fixture puts them back between tests.
constexpr int kBumpHoldWizardWindow = 178;

void drain_inboxes() {
  while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
  while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_pop()) delete packet;
}

// The fixture creates the GUI data but not the windows: each test calls initialize_windows itself,
// because options such as disable_splash and virtual_incab have to be set before it.
class WindowManagerTest : public CleanOptionsTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    if (!init_test_display()) GTEST_SKIP() << "no display";
    // A packet left in the queue from before would otherwise be acted on by this test's first
    // tick.
    drain_inboxes();
    create_gui_data();
  }
  void TearDown() override {
    test::take_down_windows();
    set_current_wizard(nullptr);
    destroy_gui_data();
    drain_inboxes();
    // The run screen notes the row it was shown with in this shared record, and a later test must
    // not start with it.
    reset_row_failure_seen();
    CleanOptionsTest::TearDown();
  }

  static GtkWidget* base_screen() { return get_screen_widgets(nullptr, nullptr); }
  // A key that was never set gives a null pointer and so reads 0, which a stored 0 can't be told
  // from.
  static int box_int(const char* key) { return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(base_screen()), key)); }
  static std::string title() { return gtk_window_get_title(GTK_WINDOW(get_main_window())); }
  static void tick() { gui_data()->tick(); }

  // The data-processing commands posted so far, as {type, kind}.
  static std::vector<std::pair<int, int>> data_proc_commands() {
    // Reading takes the packets off the queue, so each call returns only the commands posted since
    // the last one.
    std::vector<std::pair<int, int>> commands;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      const auto* command = static_cast<const DataProcCalibrationPacket*>(packet);
      commands.emplace_back(command->type, command->kind);
      release_data_proc_packet(packet);
    }
    return commands;
  }

  // The jumps posted so far, each as its window id.
  static std::vector<int> posted_jumps() {
    std::vector<int> jumps;
    while (void* packet = ThreadComm::gui_in_pop()) {
      // A packet starts with its type as a 32-bit number, and only a matching one may be read as a
      // jump. Packets of other types are released unread.
      if (*static_cast<const int32_t*>(packet) == GUI_DATA_IN_JUMP_TO_WINDOW) {
        jumps.push_back(static_cast<const GuiJumpToWindowPacket*>(packet)->window);
      }
      release_gui_packet(packet);
    }
    return jumps;
  }
};

TEST_F(WindowManagerTest, BuildsTheWidgetTreeOfTheMainWindow) {
  for (int incab : {0, 1}) {
    SCOPED_TRACE(incab);
    opt::virtual_incab = incab;
    initialize_windows();
    int width = 0;
    int height = 0;
    gtk_window_get_default_size(GTK_WINDOW(get_main_window()), &width, &height);
    EXPECT_EQ(width, 640);
    // The option is read while the window is built, so each round builds the windows anew and
    // destroys them at its end.
    EXPECT_EQ(height, incab != 0 ? 576 : 480);
    GtkWidget* event_box = nullptr;
    GtkWidget* drawing_area = nullptr;
    GtkWidget* box = get_screen_widgets(&event_box, &drawing_area);
    // Stops here on a null box, since the checks that follow would use it.
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(gtk_widget_get_name(box), "BaseScreen");
    EXPECT_STREQ(gtk_widget_get_name(event_box), "btnBaseScreenDrawing");
    EXPECT_STREQ(gtk_widget_get_name(drawing_area), "drawBaseScreen");
    EXPECT_EQ(gtk_widget_get_parent(drawing_area), event_box);
    EXPECT_EQ(gtk_widget_get_parent(event_box), box);
    EXPECT_TRUE(GTK_IS_VBOX(gtk_widget_get_parent(box)));
    EXPECT_EQ(gtk_widget_get_toplevel(box), get_main_window());
    int request_width = 0;
    int request_height = 0;
    gtk_widget_get_size_request(event_box, &request_width, &request_height);
    EXPECT_EQ(request_width, 538);
    EXPECT_EQ(request_height, 428);
    EXPECT_TRUE(gtk_widget_get_can_focus(event_box));
    destroy_windows();
  }
}

TEST_F(WindowManagerTest, TheSplashScreenComesFirstAndIsNeverRecorded) {
  initialize_windows();
  EXPECT_EQ(get_current_window(), kSplashWindow);
  EXPECT_EQ(title(), "Trelix Orvane");
  EXPECT_TRUE(window_history().empty());
  // The push argument of 1 would record another window on leaving it, but the splash screen stays
  // out, so Back then has nowhere to go.
  show_window(5, 1, 2, 1, 3);
  EXPECT_TRUE(window_history().empty());
  EXPECT_EQ(show_previous_window(1), 0);
  EXPECT_EQ(get_current_window(), 5);
}

TEST_F(WindowManagerTest, WithoutTheSplashTheDashboardIsFirstAndRecordedOnce) {
  opt::disable_splash = 1;
  initialize_windows();
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  ASSERT_EQ(window_history().size(), 1u);
  // This entry comes from the start itself, before any switch, and its last parameter is 0 where a
  // switch with the usual arguments stores -1.
  EXPECT_EQ(window_history().front(), (WindowEntry{0, 0, 0, 0}));
}

TEST_F(WindowManagerTest, EveryWindowCanBeShownWithItsTitleAndObject) {
  constexpr int kInsecticideCalibrationWindow = 156;
  initialize_windows();
  for (int id = 0; id < kWindowCount; ++id) {
    SCOPED_TRACE(id);
    if (id == kBumpHoldWizardWindow) {
      // Started at item 22, the wizard shows that step at once; Home ends it.
      ASSERT_EQ(show_window(id, 0, 22, 1, -1), 1);
      // The wizard replaces window 178 with the window of its step, 48. The request for window 0
      // then ends the wizard and brings back the window shown before it, which is 177 because the
      // loop goes up one id at a time.
      EXPECT_NE(current_wizard(), nullptr);
      EXPECT_EQ(get_current_window(), 48);
      show_window(kDashboardWindow, 0, 0, 1, -1);
      EXPECT_EQ(current_wizard(), nullptr);
      EXPECT_EQ(get_current_window(), id - 1);
      continue;
    }
    if (id == kTestStandDashboardWindow) {
      // Outside the test stand's system mode its run screen hands over to window 0.
      ASSERT_EQ(show_window(id, id, -id, 1, 7), 1);
      EXPECT_EQ(get_current_window(), kDashboardWindow);
      continue;
    }
    if (id == 49 || id == 50 || id == 54) {
      // Without a client in the selection the field and farm screens hand
      // over to the client screen of their kind.
      ASSERT_EQ(show_window(id, id, -id, 1, 7), 1);
      // Window 54 leads to 55, while 49 and 50 both lead to 51.
      EXPECT_EQ(get_current_window(), id == 54 ? 55 : 51);
      drain_inboxes();
      continue;
    }
    if (id == kInsecticideCalibrationWindow) {
      // Without an insecticide meter the calibration screen goes back at once.
      ASSERT_EQ(show_window(id, id, -id, 1, 7), 1);
      // Going back ends at 155, the window the previous round of the loop left on screen.
      EXPECT_EQ(get_current_window(), id - 1);
      drain_inboxes();
      continue;
    }
    // The three parameters get different values, such as 5, -5 and 7 for window 5, so two that
    // were swapped would show.
    ASSERT_EQ(show_window(id, id, -id, 1, 7), 1);
    EXPECT_EQ(get_current_window(), id);
    EXPECT_EQ(current_window_id(), id);
    EXPECT_EQ(title(), screen_title(id));
    EXPECT_EQ(box_int("window"), id);
    EXPECT_EQ(box_int("param1"), id);
    EXPECT_EQ(box_int("param2"), -id);
    EXPECT_EQ(box_int("param3"), 7);
    // For window 4 both sides are null: the box must not keep the object of the window before.
    EXPECT_EQ(g_object_get_data(G_OBJECT(base_screen()), "screen_object"), get_screen_object(id));
    EXPECT_EQ(gui_data()->window(), id);
    // What a show posts (window 181's request for the serial number) is not
    // displayed, so it refuses no later switch.
    drain_inboxes();
  }
  EXPECT_EQ(get_screen_object(4), nullptr);
  EXPECT_EQ(get_screen_object(1), get_dashboard_screen());
}

// Whether the drawing area's queued redraw covers all of it; the queue is
// emptied.
bool whole_screen_queued(GtkWidget* drawing_area) {
  // The region now belongs to the caller, who has to destroy it; null means that no redraw was
  // queued.
  GdkRegion* region = gdk_window_get_update_area(gtk_widget_get_window(drawing_area));
  if (region == nullptr) return false;
  GtkAllocation allocation;
  gtk_widget_get_allocation(drawing_area, &allocation);
  GdkRectangle whole{0, 0, allocation.width, allocation.height};
  // The update area is relative to the drawing area's own window, so the rectangle starts at 0,0
  // whatever the allocation's position. A region that covers only part of it gives another result
  // and counts as not covered.
  const bool covered = gdk_region_rect_in(region, &whole) == GDK_OVERLAP_RECTANGLE_IN;
  gdk_region_destroy(region);
  return covered;
}

TEST_F(WindowManagerTest, EverySwitchRepaintsTheWholeScreen) {
  opt::disable_splash = 1;
  initialize_windows();
  GtkWidget* drawing_area = nullptr;
  get_screen_widgets(nullptr, &drawing_area);
  // A widget that is not yet mapped queues no redraw. The loop never blocks and gives up after
  // 1000 passes, so a window that fails to appear ends in the assertion below, not in a hang.
  for (int i = 0; i < 1000 && !gtk_widget_get_mapped(drawing_area); ++i) g_main_context_iteration(nullptr, FALSE);
  ASSERT_TRUE(gtk_widget_get_mapped(drawing_area));
  struct Step {
    const char* name;
    std::function<void()> run;
  };
  // The steps build on each other: Back returns to the run screen only because the first step left
  // it.
  const Step steps[] = {
      {"the run screen to the Date/Time placeholder", [] { show_window(171, 0, 0, 1, -1); }},
      {"Back to the run screen", [] { show_previous_window(1); }},
      {"to the window without a screen", [] { show_window(4, 0, 0, 1, -1); }},
      {"to the Kalvorn setup screen", [] { show_window(169, 0, 0, 1, -1); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Carries out the redraws still waiting, so that the area measured afterwards comes from this
    // step alone.
    gdk_window_process_all_updates();
    step.run();
    EXPECT_TRUE(whole_screen_queued(drawing_area));
  }
}

TEST_F(WindowManagerTest, WindowsOutsideTheRegistryAreRefusedAndChangeNothing) {
  initialize_windows();
  show_window(5, 1, 2, 1, 3);
  // 202 is the first id past the table. The 9s passed along must not reach the box, which keeps 1
  // and 3 from the last good switch.
  for (int id : {202, -1}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(show_window(id, 9, 9, 1, 9), 0);
    EXPECT_EQ(get_current_window(), 5);
    EXPECT_EQ(box_int("window"), 5);
    EXPECT_EQ(box_int("param1"), 1);
    EXPECT_EQ(box_int("param3"), 3);
  }
}

TEST_F(WindowManagerTest, TheHistoryKeepsTheNewestThousandEntries) {
  opt::disable_splash = 1;
  initialize_windows();
  // The first of these switches records the dashboard a second time as the window left, so both
  // entries dropped are the dashboard's. The last switch, i = 1000, records the window of i = 999,
  // which is 6 as 999 is odd.
  for (int i = 0; i < 1001; ++i) show_window(5 + i % 2, i, 0, 1, -1);
  // 1002 entries were recorded: the dashboard's first, then one per switch;
  // the two oldest are gone.
  ASSERT_EQ(window_history().size(), kMaxWindowHistory);
  EXPECT_EQ(window_history().front(), (WindowEntry{5, 0, 0, -1}));
  EXPECT_EQ(window_history().back(), (WindowEntry{6, 999, 0, -1}));
}

TEST_F(WindowManagerTest, BackShowsTheWindowLeftWithItsParameters) {
  initialize_windows();
  show_window(8, 0, 0, 1, -1);
  show_window(6, 11, 12, 1, 13);
  // Read while window 6 is up, because the next switch overwrites it with 6.
  const int prev_window = box_int("prev_window");
  show_window(10, 0, 0, 1, -1);
  EXPECT_EQ(box_int("prev_window"), 6);
  EXPECT_EQ(show_previous_window(1), 1);
  EXPECT_EQ(get_current_window(), 6);
  EXPECT_EQ(box_int("param1"), 11);
  EXPECT_EQ(box_int("param2"), 12);
  EXPECT_EQ(box_int("param3"), 13);
  // Back sets only the new window's keys.
  EXPECT_EQ(box_int("prev_window"), 6);
  EXPECT_EQ(box_int("prev_param1"), 11);
  EXPECT_EQ(prev_window, 8);
}

TEST_F(WindowManagerTest, BackFurtherThanTheHistoryEmptiesItAndSwitchesNothing) {
  initialize_windows();
  show_window(8, 0, 0, 1, -1);
  show_window(6, 0, 0, 1, -1);
  show_window(10, 0, 0, 1, -1);
  // Three switches give two entries, 8 and 6, since the first one left the splash screen.
  ASSERT_EQ(window_history().size(), 2u);
  // Zero or fewer steps are refused and keep the history, whereas three steps with two entries use
  // it up although no window is shown.
  EXPECT_EQ(show_previous_window(0), 0);
  EXPECT_EQ(show_previous_window(-1), 0);
  EXPECT_EQ(window_history().size(), 2u);
  EXPECT_EQ(show_previous_window(3), 0);
  EXPECT_TRUE(window_history().empty());
  EXPECT_EQ(get_current_window(), 10);
}

TEST_F(WindowManagerTest, ASwitchWithoutPushRecordsNothing) {
  initialize_windows();
  show_window(8, 0, 0, 1, -1);
  show_window(6, 0, 0, 0, -1);
  EXPECT_TRUE(window_history().empty());
  // Changes the parameters of window 6 while it is up. The entry made on leaving it takes these
  // values, not the 0, 0 and -1 it was shown with.
  set_window_params(3, 4, 5);
  show_window(10, 0, 0, 1, -1);
  ASSERT_EQ(window_history().size(), 1u);
  EXPECT_EQ(window_history().back(), (WindowEntry{6, 3, 4, 5}));
}

TEST_F(WindowManagerTest, JumpsFromOtherThreadsRunAtTheNextTickWhereTheWindowAllowsThem) {
  initialize_windows();
  struct Case {
    int current;
    int target;
    int disable_jumps;
    int expected;
  };
  const Case cases[] = {
      {0, 8, 0, 8},     // the dashboard allows jumps
      {7, 8, 0, 7},     // a calibration refuses them
      {0, 8, 1, 0},     // switched off: only the diagnostics
      {0, 88, 1, 88},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
    opt::disable_jump_to_window = c.disable_jumps;
    show_window(c.current, 0, 0, 1, -1);
    // Joining makes sure that the jump has been posted, so an unchanged window in the next check
    // means it is waiting for the tick.
    std::thread([&c] { jump_to_window(c.target, 1, 2); }).join();
    EXPECT_EQ(get_current_window(), c.current);
    tick();
    EXPECT_EQ(get_current_window(), c.expected);
    if (c.expected != c.current) {
      // A jump that ran records the window it left like a normal switch. It carries only two
      // parameters, so the third becomes -1.
      EXPECT_EQ(window_history().back().window, c.current);
      EXPECT_EQ(box_int("param1"), 1);
      EXPECT_EQ(box_int("param3"), -1);
    }
  }
}

TEST_F(WindowManagerTest, TwoJumpsInOnePassRunInOrder) {
  initialize_windows();
  show_window(0, 0, 0, 1, -1);
  jump_to_window(7, 0, 0);  // refuses the next jump
  jump_to_window(8, 0, 0);
  tick();
  // Whether a jump is allowed is decided when its turn comes, not when it is posted: window 7 is
  // already up by then and turns the jump to 8 away.
  EXPECT_EQ(get_current_window(), 7);
}

TEST_F(WindowManagerTest, AJumpToTheWindowAlreadyShownLeavesItOutOfTheHistory) {
  initialize_windows();
  show_window(0, 0, 0, 1, -1);
  jump_to_window(5, 2, 0);
  jump_to_window(5, 2, 0);
  tick();
  ASSERT_EQ(get_current_window(), 5);
  // The second of the two equal jumps found window 5 with row 2 already up, so the history holds
  // only window 0 at this point.
  const std::size_t entries = window_history().size();
  jump_to_window(5, 2, 0);
  tick();
  EXPECT_EQ(window_history().size(), entries);
  jump_to_window(5, 3, 0);  // another row is another window
  tick();
  EXPECT_EQ(window_history().size(), entries + 1);
  EXPECT_EQ(row_failure_seen().shown_row, 3) << "the run screen takes it as shown";
  // The first Back goes from row 3 to row 2, still in window 5, and the second reaches window 0.
  // An entry recorded for a repeated jump would have kept the second Back in window 5.
  show_previous_window(1);
  EXPECT_EQ(get_current_window(), 5);
  show_previous_window(1);
  EXPECT_EQ(get_current_window(), 0);
}

TEST_F(WindowManagerTest, TheSystemStatusWindowIsAskedForUnlessDiagnosticsOrTheLogIsUp) {
  initialize_windows();
  struct Case {
    int current;
    std::vector<int> jumps;
  };
  // Windows 88, 95 and 107 ask for nothing while 108 does, so the limit lies right after 107.
  const Case cases[] = {{0, {88}}, {88, {}}, {95, {}}, {107, {}}, {108, {88}}, {157, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    show_window(c.current, 0, 0, 1, -1);
    std::thread(show_system_status_window).join();
    // Takes the jump off the queue before any tick can run it, so only show_window changes the
    // window between cases.
    EXPECT_EQ(posted_jumps(), c.jumps);
  }
}

TEST_F(WindowManagerTest, LeavingTheKDoseHdControlEndsItOncePerSwitch) {
  // The screen's show asks for the product it lacks, as the program's manager takes it.
  const ScopedConfigManager manager;
  initialize_windows();
  show_window(kKDoseHdControlWindow, 0, 0, 1, -1);
  EXPECT_TRUE(data_proc_commands().empty());
  show_window(kKDoseHdControlWindow, 0, 0, 1, -1);
  // Showing the control again while it is up counts as leaving it, so the command is posted here
  // as well as on the switch to window 0 below.
  EXPECT_EQ(data_proc_commands(), (std::vector<std::pair<int, int>>{{PROC_CMD_CANCEL_CALIBRATION, 23}}));
  show_window(0, 0, 0, 1, -1);
  EXPECT_EQ(data_proc_commands(), (std::vector<std::pair<int, int>>{{PROC_CMD_CANCEL_CALIBRATION, 23}}));
  show_window(5, 0, 0, 1, -1);
  EXPECT_TRUE(data_proc_commands().empty());
}

// Its step is window 21 with parameters 1 and 2, and next_step does not move it on, so the same
// request keeps matching.
class RecordingWizard : public WizardHook {
 public:
  bool matches_current_step(int window, int param1, int param2) override {
    return window == step_window && param1 == 1 && param2 == 2;
  }
  void next_step(int no_skip) override { calls.push_back("next " + std::to_string(no_skip)); }
  void back_step() override { calls.push_back("back"); }
  void abort_to_home(int window, int param1, int param2) override {
    calls.push_back("abort " + std::to_string(window) + " " + std::to_string(param1) + " " + std::to_string(param2));
  }

  int step_window = 21;
  std::vector<std::string> calls;
};

TEST_F(WindowManagerTest, ARunningWizardTakesEveryRequestButItsOwnStep) {
  initialize_windows();
  show_window(8, 0, 0, 1, -1);
  RecordingWizard wizard;
  set_current_wizard(&wizard);
  // The request counts as handled and returns 1 though no window changes. Window 0 is passed on as
  // an abort with its parameters 5 and 6, and window 27, which is not the step either, as a move
  // to the next step.
  EXPECT_EQ(show_window(0, 5, 6, 1, -1), 1);
  EXPECT_EQ(show_window(27, 0, 0, 1, -1), 1);
  EXPECT_EQ(get_current_window(), 8);
  // This matches the step, so it switches for real and adds no call to the wizard's list.
  EXPECT_EQ(show_window(21, 1, 2, 1, -1), 1);
  EXPECT_EQ(get_current_window(), 21);
  EXPECT_EQ(wizard.calls, (std::vector<std::string>{"abort 0 5 6", "next 0"}));
}

TEST_F(WindowManagerTest, TheNotesWindowIsShownForAnotherThreadWhereJumpsAreAllowed) {
  initialize_windows();
  struct Case {
    int current;
    int expected_result;
  };
  for (const Case& c : {Case{0, 1}, Case{7, 0}}) {
    SCOPED_TRACE(c.current);
    show_window(c.current, 0, 0, 1, -1);
    // Works off what the switch left in the main loop, so that something pending later points to
    // the worker's request.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    // -1 stands for no answer yet, as the call itself gives 1 or 0.
    std::atomic<int> result{-1};
    std::thread worker([&result] { result = show_notes_window(); });
    // The request waits for this thread's main loop to take it up.
    while (result.load() == -1 && !g_main_context_pending(nullptr)) std::this_thread::yield();
    // The worker is still held in its call: neither the answer nor the window may change before
    // this thread runs its main loop.
    EXPECT_EQ(result.load(), -1);
    EXPECT_EQ(get_current_window(), c.current);
    while (result.load() == -1) g_main_context_iteration(nullptr, FALSE);
    // The thread writes into a local of this loop pass, so it has to end before the pass does.
    worker.join();
    EXPECT_EQ(result.load(), c.expected_result);
    EXPECT_EQ(get_current_window(), c.expected_result == 1 ? kNotesWindow : c.current);
  }
}

TEST_F(WindowManagerTest, SwitchesAndBackAreRefusedWhileAPopupIsShown) {
  initialize_windows();
  show_window(8, 0, 0, 1, -1);
  show_window(6, 0, 0, 1, -1);
  Popup popup;
  popup.set_text(TextArg("Please wait"));
  popup.post();
  tick();
  ASSERT_TRUE(popup_shown());
  EXPECT_EQ(show_window(5, 0, 0, 1, -1), 0);
  EXPECT_EQ(show_previous_window(1), 0);
  EXPECT_EQ(get_current_window(), 6);
  // The refused Back must not use up the entry for window 8 either.
  EXPECT_EQ(window_history().size(), 1u);
  popup.cancel();
  tick();
  ASSERT_FALSE(popup_shown());
  EXPECT_EQ(show_window(5, 0, 0, 1, -1), 1);
}

TEST_F(WindowManagerTest, InTheTestStandSystemTheSetupTabIsTheCalvexUltraConfiguration) {
  initialize_windows();
  // Mode 4 comes first, so the second round also shows that the detour ends once another mode is
  // reported.
  for (const uint8_t mode : {uint8_t{4}, uint8_t{0}}) {
    SCOPED_TRACE(static_cast<int>(mode));
    // The packet is built in storage from the queue's own allocator, and posting hands it over, so
    // it is not touched afterwards.
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    packet->record.system_mode = mode;
    ThreadComm::gui_in_post(packet);
    // The mode takes effect only when the tick reads the packet, so the switch has to come after
    // it.
    tick();
    show_window(kSetupTabWindow, 0, 0, 1, -1);
    const int expected = mode == 4 ? kCalvexUltraConfigWindow : kSetupTabWindow;
    EXPECT_EQ(get_current_window(), expected);
    // The box holds the window actually shown, not the one that was asked for.
    EXPECT_EQ(box_int("window"), expected);
  }
}

TEST_F(WindowManagerTest, ClosingTheWindowGoesBackInstead) {
  initialize_windows();
  show_window(8, 0, 0, 1, -1);
  show_window(6, 0, 0, 1, -1);
  GdkEvent* event = gdk_event_new(GDK_DELETE);
  gboolean handled = FALSE;
  g_signal_emit_by_name(base_screen(), "delete-event", event, &handled);
  // Emitting the signal does not take the event over, so it is freed here.
  gdk_event_free(event);
  // TRUE keeps GTK from going on to destroy the window, which is its default answer to a close
  // request.
  EXPECT_TRUE(handled);
  EXPECT_EQ(get_current_window(), 8);
}

}  // namespace
}  // namespace Gui
