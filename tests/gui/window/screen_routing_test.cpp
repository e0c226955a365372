// The main window's handlers route touches, motion and keys to the current
// screen: a framed screen's title and navigation column take theirs, every
// other point reaches the screen one pixel higher; presses click.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "audio/audio_packet.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/popups/popup_manager.h"
#include "gui/screen_base/base_screen.h"
#include "gui/screen_base/screen_handlers.h"
#include "gui/window/window_manager.h"
#include "gui/window/windows_taken_down.h"
#include "options/options.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_popup.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/test_display.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {
namespace {

// Feeds hand-built GDK events to the main window's handlers and compares the calls that arrive at
// a recording screen, the key clicks in the audio queue and the logged input lines. Each test
// makes its screen current through the GObject data of the screen box, then empties the recording
// so that only the inputs under test remain. Points are recorded in tenths of a pixel, cut to
// whole numbers, so that 539.5 reads 5395 and half pixels stay visible. A shown popup, a running
// wizard and a window without a screen object each change who gets an input.
std::string point_text(const char* what, double x, double y) {
  return std::string(what) + " " + std::to_string(static_cast<int>(x * 10)) + "," +
         std::to_string(static_cast<int>(y * 10));
}

// Notes each call as a line of text in the order it arrives, with the coordinates as the handler
// passed them on. It names itself window 5, the number make_current also stores on the box.
class RecordingScreen : public BaseScreen {
 public:
  explicit RecordingScreen(bool framed) : BaseScreen(5), framed_(framed) {}

  void show_screen(GuiData, GtkWidget* widget) override {
    attach(widget);
    // The title is all that sets the two kinds of recording screen apart: with it the screen
    // counts as framed, without it each touch goes to the screen.
    if (framed_) set_title(TextArg("Recording"));
    calls.push_back("show");
  }
  void update(GuiData, int first) override { calls.push_back("update " + std::to_string(first)); }
  void draw(cairo_t*) override {}
  void press(GtkWidget*, GdkEventButton* event) override { calls.push_back(point_text("press", event->x, event->y)); }
  void release(GtkWidget*, GdkEventButton* event) override {
    calls.push_back(point_text("release", event->x, event->y));
  }
  void motion(GtkWidget*, GdkEventMotion* event) override { calls.push_back(point_text("motion", event->x, event->y)); }
  void home() override { calls.push_back("home"); }
  void enter() override { calls.push_back("enter"); }
  void back() override { calls.push_back("back"); }
  void up_press(GtkWidget*, GdkEventButton*) override { calls.push_back("up press"); }
  void up_release(GtkWidget*, GdkEventButton*) override { calls.push_back("up release"); }
  void down_press(GtkWidget*, GdkEventButton*) override { calls.push_back("down press"); }
  void down_release(GtkWidget*, GdkEventButton*) override { calls.push_back("down release"); }
  // The 1 returned here is what the key press handler passes back to GTK as its own answer.
  int key_press(GtkWidget*, GdkEventKey* event) override {
    calls.push_back("key " + std::to_string(event->keyval));
    return 1;
  }

  // Hands over the calls and leaves the list empty, so each comparison sees just what happened
  // since the one before.
  std::vector<std::string> take_calls() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;

 private:
  bool framed_;
};

// Accepts each request as its own step, so it holds up no switch, and counts only the steps back.
class BackWizard : public WizardHook {
 public:
  bool matches_current_step(int, int, int) override { return true; }
  void next_step(int) override {}
  void back_step() override { ++backs; }
  void abort_to_home(int, int, int) override {}
  int backs = 0;
};

// Empties the audio queue while counting, so a second call counts only newer clicks. SetUp and
// TearDown call it for the emptying alone.
int keypress_sounds() {
  int sounds = 0;
  while (void* packet = ThreadComm::audio_in_pop()) {
    if (static_cast<const AudioPacket*>(packet)->type == AUDIO_IN_PLAY_KEYPRESS) ++sounds;
    release_packet(packet);
  }
  return sounds;
}

class ScreenRoutingTest : public CleanOptionsTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    // A skip leaves SetUp here and the test body is not run, but GoogleTest still calls TearDown,
    // so clean-up added there has to cope with windows and GUI data that were never created.
    if (!init_test_display()) GTEST_SKIP() << "no display";
    create_gui_data();
    initialize_windows();
    keypress_sounds();
  }
  void TearDown() override {
    test::take_down_windows();
    // The wizard is a local of the test body and is gone by now, so the pointer to it must not
    // stay for the next test.
    set_current_wizard(nullptr);
    destroy_gui_data();
    while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
    keypress_sounds();
    CleanOptionsTest::TearDown();
  }

  // Makes screen the current one as a switch does.
  static void make_current(RecordingScreen& screen) {
    GtkWidget* box = get_screen_widgets(nullptr, nullptr);
    // The box keeps a bare pointer to the screen and takes no ownership. Both values have to be in
    // place before the notification below, because setting object data announces nothing by
    // itself.
    g_object_set_data(G_OBJECT(box), "window", GINT_TO_POINTER(5));
    g_object_set_data(G_OBJECT(box), "screen_object", &screen);
    // The notification is what makes the handlers show and then update the new screen.
    g_object_notify(G_OBJECT(box), "user-data");
  }

  // This and the two helpers below call the handlers directly, with no widget and with zero in the
  // event fields they don't set, so no event passes through GTK's own queue.
  static void press(double x, double y) {
    GdkEventButton event{};
    event.type = GDK_BUTTON_PRESS;
    event.x = x;
    event.y = y;
    on_btnBaseScreenDrawing_button_press_event(nullptr, &event, nullptr);
  }
  static void release(double x, double y) {
    GdkEventButton event{};
    event.type = GDK_BUTTON_RELEASE;
    event.x = x;
    event.y = y;
    on_btnBaseScreenDrawing_button_release_event(nullptr, &event, nullptr);
  }
  static void motion(double x, double y) {
    GdkEventMotion event{};
    event.type = GDK_MOTION_NOTIFY;
    event.x = x;
    event.y = y;
    on_btnBaseScreenDrawing_button_motion_notify_event(nullptr, &event, nullptr);
  }
};

TEST_F(ScreenRoutingTest, ASwitchShowsThenUpdatesTheScreen) {
  RecordingScreen screen(true);
  make_current(screen);
  EXPECT_EQ(screen.take_calls(), (std::vector<std::string>{"show", "update 1"}));
  EXPECT_EQ(current_screen(), &screen);
  EXPECT_TRUE(screen.framed());
}

TEST_F(ScreenRoutingTest, AFramedScreenGetsOnlyTouchesOutsideItsFrameOnePixelHigher) {
  RecordingScreen screen(true);
  make_current(screen);
  screen.take_calls();
  struct Case {
    double x;
    double y;
    std::vector<std::string> on_press;
    std::vector<std::string> on_release;
  };
  // Up and down act on press and on release, while Home, Enter and Back act on release alone. The
  // point 539.5,30 is past the title, which still takes 539, so it falls through to the screen as
  // 5395,290: x is kept and y goes from 30 to 29.
  const Case cases[] = {
      {540, 300, {"down press"}, {"down release"}},
      {600, 250, {"up press"}, {"up release"}},
      {539, 30, {}, {}},  // the title
      {539.5, 30, {"press 5395,290"}, {"release 5395,290"}},
      {300, 60, {"press 3000,590"}, {"release 3000,590"}},
      {600, 50, {}, {"home"}},
      {600, 150, {}, {"enter"}},
      {600, 400, {}, {"back"}},
      {600, 96, {}, {}},  // between Home and Enter
      {595.5, 95.5, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    // The calls are taken between press and release, so a button that acted at the wrong one of
    // the two would show.
    press(c.x, c.y);
    EXPECT_EQ(screen.take_calls(), c.on_press);
    release(c.x, c.y);
    EXPECT_EQ(screen.take_calls(), c.on_release);
  }
}

TEST_F(ScreenRoutingTest, AnUnframedScreenGetsEveryTouchUnchanged) {
  RecordingScreen screen(false);
  make_current(screen);
  screen.take_calls();
  // On a framed screen this point is Home; here it reaches the screen, and y stays 50 instead of
  // becoming 49.
  press(600, 50);
  release(600, 50);
  motion(600, 50);
  press(300, 30);
  EXPECT_EQ(screen.take_calls(),
            (std::vector<std::string>{"press 6000,500", "release 6000,500", "motion 6000,500", "press 3000,300"}));
}

TEST_F(ScreenRoutingTest, MotionOnAFramedScreenReachesItOnlyOutsideTheFrame) {
  RecordingScreen screen(true);
  make_current(screen);
  screen.take_calls();
  // The first point lies in the title and the second in the navigation column; only the third gets
  // through, with y 300 arriving as 299.
  motion(300, 30);
  motion(600, 300);
  motion(300, 300);
  EXPECT_EQ(screen.take_calls(), (std::vector<std::string>{"motion 3000,2990"}));
}

TEST_F(ScreenRoutingTest, EveryPressClicksUnlessTheScreenSaysNot) {
  RecordingScreen screen(true);
  make_current(screen);
  // This press lands on Home, which does nothing until the release, yet it clicks like the press
  // inside the screen, hence two sounds.
  press(600, 50);
  press(300, 300);
  EXPECT_EQ(keypress_sounds(), 2);
  screen.set_no_key_click(1);
  press(300, 300);
  EXPECT_EQ(keypress_sounds(), 0);
}

TEST_F(ScreenRoutingTest, BackStepsARunningWizardBackWhateverTheScreenDoes) {
  RecordingScreen screen(true);
  make_current(screen);
  screen.take_calls();
  BackWizard wizard;
  set_current_wizard(&wizard);
  // A release at Back's place goes to the wizard, and the screen's own back is not called.
  release(600, 400);
  EXPECT_EQ(wizard.backs, 1);
  EXPECT_TRUE(screen.take_calls().empty());
}

TEST_F(ScreenRoutingTest, KeysReachTheScreenWhoseAnswerStopsThem) {
  RecordingScreen screen(true);
  make_current(screen);
  screen.take_calls();
  GdkEventKey event{};
  event.type = GDK_KEY_PRESS;
  event.keyval = GDK_Return;
  EXPECT_TRUE(on_BaseScreen_key_press_event(nullptr, &event, nullptr));
  // The release handler answers FALSE and the screen records nothing for it; only the press was
  // offered to it.
  EXPECT_FALSE(on_BaseScreen_key_release_event(nullptr, &event, nullptr));
  EXPECT_EQ(screen.take_calls(), (std::vector<std::string>{"key " + std::to_string(GDK_Return)}));
}

TEST_F(ScreenRoutingTest, OnlyPressesReachTheScreenWhileAPopupIsShown) {
  // The switch has to come before make_current, as it stores window 5's own object on the box, and
  // before the popup, which refuses switches.
  show_window(5, 0, 0, 1, -1);
  RecordingScreen screen(true);
  make_current(screen);
  screen.take_calls();
  Popup popup;
  popup.set_text(TextArg("Please wait"));
  popup.post();
  // Posting only queues the popup; the tick puts it up, and cancelling below needs a tick as well.
  gui_data()->tick();
  ASSERT_TRUE(popup_shown());
  press(300, 300);
  release(300, 300);
  motion(300, 300);
  GdkEventKey key{};
  key.type = GDK_KEY_PRESS;
  key.keyval = GDK_Return;
  EXPECT_FALSE(on_BaseScreen_key_press_event(nullptr, &key, nullptr));
  release(600, 50);
  // Only the press got through, and it alone clicked. The release at Home's place did not even
  // call home.
  EXPECT_EQ(screen.take_calls(), (std::vector<std::string>{"press 3000,2990"}));
  EXPECT_EQ(keypress_sounds(), 1);
  popup.cancel();
  gui_data()->tick();
  ASSERT_FALSE(popup_shown());
}

TEST_F(ScreenRoutingTest, WithTheWindowOptionEachInputIsLoggedRefusedWhenAPopupTakesItFromTheScreen) {
  show_window(5, 0, 0, 1, -1);
  RecordingScreen screen(true);
  make_current(screen);
  GdkEventKey key{};
  key.keyval = GDK_Return;
  // The input lines the four inputs log.
  const auto input_lines = [&key] {
    // Throws away the lines logged earlier, so that the second take holds only what these four
    // inputs wrote.
    take_log_line_texts();
    press(300, 300);
    release(300, 300);
    on_BaseScreen_key_press_event(nullptr, &key, nullptr);
    on_BaseScreen_key_release_event(nullptr, &key, nullptr);
    std::vector<std::string> inputs;
    for (const std::string& line : take_log_line_texts()) {
      if (line.rfind("Input: ", 0) == 0) inputs.push_back(line);
    }
    return inputs;
  };
  EXPECT_TRUE(input_lines().empty()) << "the option is off";

  const ScopedOption logged(opt::d_window, 1);
  Popup popup;
  popup.set_text(TextArg("Please wait"));
  struct Case {
    const char* what;
    bool popup_shown;
    std::vector<std::string> lines;
  };
  // The log gives the point as it came in, 300,300, not the 299 a framed screen receives. A press
  // is not marked refused under a popup because it still reaches the screen.
  const Case cases[] = {
      {"no popup", false,
       {"Input: press 300,300", "Input: release 300,300", "Input: key press Return", "Input: key release Return"}},
      {"a popup", true,
       {"Input: press 300,300", "Input: release 300,300 refused", "Input: key press Return refused",
        "Input: key release Return refused"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The popup stays up until after the loop, so the case without one has to come first.
    if (c.popup_shown) popup.post();
    gui_data()->tick();
    ASSERT_EQ(popup_shown(), c.popup_shown);
    EXPECT_EQ(input_lines(), c.lines);
  }
  popup.cancel();
  gui_data()->tick();
}

TEST_F(ScreenRoutingTest, WithoutAScreenObjectNothingIsRoutedOrPainted) {
  // Window 4 has no screen object, so a press there finds no receiver and makes no click either.
  show_window(4, 0, 0, 1, -1);
  EXPECT_EQ(current_screen(), nullptr);
  press(300, 300);
  release(300, 300);
  EXPECT_EQ(keypress_sounds(), 0);
}

}  // namespace
}  // namespace Gui
