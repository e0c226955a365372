// The test stand's advanced settings screen (window 61): the torque
// calibration through its setter, the header lines one after another, the
// mode lists, and the deletion of the test log handed to the data
// processing thread behind a waiting popup.
#include "gui/test_stand/config_calvex_ultra_adv_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "config_manager/test_stand_ops.h"
#include "gui/config_screen/settings_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

using AdvScreen = ConfigCalvexUltraAdvScreen;
// Drives the advanced screen by taps and typed text, then compares three places: the stored
// settings, the text on the tile and the state of the selection window. Stored values are read
// back through ThreadComm, so an edit counts once it has reached the configuration and not merely
// the screen. The fixture resets the test stand around each test because these settings would
// carry over. For the log deletion, a packet hook stands at the data processing end and records
// the commands that arrive.
constexpr int kCxAdvWindow = 61;

veltrin::config::CalvexUltraSettings adv_settings() {
  veltrin::config::CalvexUltraSettings settings;
  ThreadComm::calvex_ultra_settings(&settings);
  return settings;
}

class CalvexUltraAdvScreenTest : public SettingsScreenTest {
 protected:
  void SetUp() override {
    SettingsScreenTest::SetUp();
    config_test::reset_test_stand();
  }
  void TearDown() override {
    // The hook goes first: it may refer to a vector local to the test body, which is already gone
    // when TearDown runs, and the reset below must not reach it.
    on_data_proc_packet = nullptr;
    config_test::reset_test_stand();
    SettingsScreenTest::TearDown();
  }
  AdvScreen& open() {
    show_window(59, 0, 0, 1, -1);
    return shown<AdvScreen>(kCxAdvWindow, -1, -1);
  }
  static std::string value_of(AdvScreen& screen, int index) {
    const char* text = screen.button(index).value_box().text();
    return text != nullptr ? text : "";
  }
};

TEST_F(CalvexUltraAdvScreenTest, TheTorqueCalibrationIsStoredAsItsOffsetWithinTheOffsetsRange) {
  struct Case {
    const char* typed;
    bool stored;
    float offset;
  };
  // Accepted entries lie on a line that falls by about 0.0104 of offset per unit typed. From
  // 0.0686 at zero, 6.5 gives 0.0686 - 0.0676 = 0.0010, while 6.6 comes out at about nothing and
  // is refused. At the other end -955 gives 9.9958, and -956 would pass 10. The last three entries
  // are refused for their form: letters, an exponent and a hex prefix.
  const Case cases[] = {{"0", true, 0.0686f},  {"6.5", true, 0.0010f}, {"6.6", false, 0.0f}, {"-955", true, 9.9958f},
                        {"-956", false, 0.0f}, {"abc", false, 0.0f},   {"5e0", false, 0.0f}, {"0x1", false, 0.0f}};
  AdvScreen& screen = open();
  tap_rect(screen.button(AdvScreen::kTorqueButton).rect());
  ASSERT_EQ(screen.selection_window().active_item(), AdvScreen::kTorqueEntry);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case starts from an adjustment of 1.0, whose offset of about 0.058 matches none of the
    // expected ones. A write that did not happen, or one that should not have, therefore shows.
    ThreadComm::calvex_ultra_set_torque_adjustment(1.0f, nullptr);
    settle();
    const float before = adv_settings().torque_zero_offset;
    screen.select_item(AdvScreen::kTorqueEntry, -1, 0);
    // Older popups are dropped here so that the count of one below belongs to this entry's
    // refusal.
    take_popups();
    type_and_enter(screen, c.typed);
    if (c.stored) {
      EXPECT_NEAR(adv_settings().torque_zero_offset, c.offset, 0.0001f);
      EXPECT_FALSE(screen.selection_window().is_open());
    } else {
      EXPECT_EQ(adv_settings().torque_zero_offset, before);
      EXPECT_EQ(take_popups().size(), 1u);
      // A refused entry leaves its editor open for another try, whereas an accepted one closes it.
      EXPECT_EQ(screen.selection_window().active_item(), AdvScreen::kTorqueEntry);
    }
  }
}

TEST_F(CalvexUltraAdvScreenTest, InMetricTheTileShowsNewtonMetresWhileTheEditorTakesInchPounds) {
  ASSERT_EQ(ThreadComm::calvex_ultra_set_torque_adjustment(5.0f, nullptr), 1);
  AdvScreen& screen = open();
  EXPECT_EQ(value_of(screen, AdvScreen::kTorqueButton), "5.0 in-lb");
  DisplayConfig display;
  display.display_units = 1;
  post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
  settle();
  // 5.0 in-lb is about 0.565 N-m, shown with one decimal as 0.6. The stored value has not changed,
  // so the editor below still opens with 5.0.
  EXPECT_EQ(value_of(screen, AdvScreen::kTorqueButton), "0.6 N-m");
  tap_rect(screen.button(AdvScreen::kTorqueButton).rect());
  EXPECT_EQ(screen.selection_window().edit_text(), "5.0");
}

TEST_F(CalvexUltraAdvScreenTest, EnterOnAHeaderLineStoresItAndOpensTheNextBackReturnsToThePrevious) {
  // Header indices start at 0, so index 3 is the fourth line. It is filled beforehand to show that
  // the editor opened by Enter loads the text of its own line.
  ASSERT_EQ(ThreadComm::calvex_ultra_set_header_information(3, "Line four", nullptr), 1);
  AdvScreen& screen = open();
  screen.select_item(AdvScreen::kFirstHeaderLine + 2, -1, 0);
  type_and_enter(screen, "Veltrin Seed Service");
  EXPECT_STREQ(adv_settings().header_information[2].data(), "Veltrin Seed Service");
  ASSERT_EQ(screen.selection_window().active_item(), AdvScreen::kFirstHeaderLine + 3);
  EXPECT_EQ(screen.selection_window().edit_text(), "Line four");
  tap_back();
  EXPECT_EQ(screen.selection_window().active_item(), AdvScreen::kFirstHeaderLine + 2);
  EXPECT_EQ(screen.selection_window().edit_text(), "Veltrin Seed Service");
  screen.select_item(AdvScreen::kLastHeaderLine, -1, 0);
  // Enter on the last line has no next line to open and closes the window.
  type_and_enter(screen, "Last");
  EXPECT_FALSE(screen.selection_window().is_open());
  // The tile joins six lines with line breaks and keeps the empty ones: the third, fourth and
  // sixth hold text here, so two breaks lead and two stand before "Last".
  EXPECT_EQ(value_of(screen, AdvScreen::kHeaderButton), "\n\nVeltrin Seed Service\nLine four\n\nLast");
}

// Header lines as long as they may be typed show whole in their box: a
// line of words wraps at its spaces, one long word inside it.
TEST_F(CalvexUltraAdvScreenTest, HeaderLinesOfTheLongestLengthShowWhole) {
  constexpr std::size_t kLongest = 63;
  std::string words = "Veltrin Seed Service, 1234 County Road 5, Ames, Iowa 50010 USA";
  // The text above has 62 characters, so the resize adds a single X to reach 63.
  words.resize(kLongest, 'X');
  const std::string wide(kLongest, 'W');
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one line of words", {words}},
      {"six lines of words", {words, words, words, words, words, words}},
      {"one long word", {wide}},
      {"six long words", {wide, wide, wide, wide, wide, wide}},
  };
  // Wrapping may turn a space into a line break, so both are left out of the comparison. What
  // remains must match in full and in order, which shows that no letter was lost.
  const auto letters = [](const std::string& text) {
    std::string kept;
    for (char c : text) {
      if (c != ' ' && c != '\n') kept += c;
    }
    return kept;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset, the case of one long word would still hold lines two to six of the case
    // before it.
    config_test::reset_test_stand();
    std::string typed;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      ASSERT_EQ(ThreadComm::calvex_ultra_set_header_information(static_cast<int>(i), c.lines[i].c_str(), nullptr), 1);
      typed += c.lines[i];
    }
    AdvScreen& screen = open();
    // The box is asked for its lines, cut flag and font size after a draw, when the text has been
    // laid out in the tile.
    screen.draw(surface_.cr());
    const TextBox& box = screen.button(AdvScreen::kHeaderButton).value_box();
    EXPECT_FALSE(box.cut());
    std::string shown;
    for (int i = 0; i < box.line_count(); ++i) shown += box.line(i);
    EXPECT_EQ(letters(shown), letters(typed));
    EXPECT_GE(box.fitted_size(), 7) << "the widest text fits without going below the smallest font";
  }
}

TEST_F(CalvexUltraAdvScreenTest, AModeChosenInItsListIsStoredAndShown) {
  AdvScreen& screen = open();
  tap_rect(screen.button(AdvScreen::kMotorButton).rect());
  ASSERT_EQ(screen.selection_window().row_count(), 3);
  // The list breaks the name over three lines; the tile below shows the same name with spaces in
  // their place.
  EXPECT_EQ(screen.selection_window().text_at(2, 0), "Meter and\nBlower\nAuto Off");
  tap_row(screen, 2);
  // The unary plus turns the field into a plain int, which is compared and printed as a number.
  EXPECT_EQ(+adv_settings().motor_control_mode, 2);
  EXPECT_EQ(value_of(screen, AdvScreen::kMotorButton), "Meter and Blower Auto Off");
  tap_rect(screen.button(AdvScreen::kCompletionButton).rect());
  tap_row(screen, 1);
  EXPECT_EQ(+adv_settings().completion_duv, 1);
  EXPECT_EQ(value_of(screen, AdvScreen::kCompletionButton), "Spacing Chart");
  tap_rect(screen.button(AdvScreen::kPrintButton).rect());
  tap_back();
  EXPECT_FALSE(screen.selection_window().is_open()) << "Back closes a list opened here";
  EXPECT_EQ(get_current_window(), kCxAdvWindow);
}

TEST_F(CalvexUltraAdvScreenTest, ClearingTheLogAsksThenHandsTheWaitingPopupsKeyToTheCommand) {
  std::vector<DataProcClearTestLogPacket> clears;
  on_data_proc_packet = [&](const void* packet) {
    // The type is checked before the packet is kept, so other commands sent to the same hook are
    // passed over. The packet is copied because it is examined after the callback has returned.
    const auto* clear = static_cast<const DataProcClearTestLogPacket*>(packet);
    if (clear->type == PROC_CMD_CLEAR_TEST_LOG) clears.push_back(*clear);
  };
  AdvScreen& screen = open();
  take_popups();
  tap_rect(screen.button(AdvScreen::kClearLogButton).rect());
  EXPECT_EQ(take_popups(),
            (std::vector<std::string>{"Are you sure that you want to delete the data for ALL prior test runs?"}));
  // Answer 2 declines: even after settling, no command may have been sent. Answer 1 below
  // confirms.
  screen.on_popup_answer(AdvScreen::kClearLogTag, 2);
  settle();
  EXPECT_TRUE(clears.empty());
  screen.on_popup_answer(AdvScreen::kClearLogTag, 1);
  // The inbox was drained at once: the popup manager lists the waiting popup.
  const std::list<Popup>& listed = popup_manager().popup_list();
  const auto found = std::find_if(listed.begin(), listed.end(),
                                  [](const Popup& p) { return p.message == "Deleting test log data..."; });
  ASSERT_NE(found, listed.end());
  // A copy is taken because settle() runs the message loops again, and the comparisons below
  // should not depend on the entry still being listed.
  const Popup waiting = *found;
  // Three empty labels mean that the popup offers the user no button to answer with.
  EXPECT_EQ(waiting.buttons, (std::array<std::string, 3>{"", "", ""}));
  settle();
  ASSERT_EQ(clears.size(), 1u);
  // The command carries the group and number of the very popup on display, which ties the deletion
  // to its waiting message.
  EXPECT_EQ(clears[0].popup_group, waiting.group);
  EXPECT_EQ(clears[0].popup_number, waiting.number);
}

}  // namespace
}  // namespace Gui::test
