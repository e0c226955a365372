// The serial number screen (window 181) on the real main window, opened as
// the device status page opens it: the ranges of both serial numbers, the
// double entry, the one command a matching pair posts, and the question
// before leaving.
#include "gui/planter_setup/hidden/config_serial_number_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "support/posted_popups.h"

namespace Gui::test {
namespace {

using SerialScreen = ConfigSerialNumberScreen;

// Window 15 stands for the page the screen is opened from. It is shown first because a posted pair
// and a confirmed Back must both land on it again.
constexpr int kSerialWindow = 181;
constexpr int kSerialFromWindow = 15;
// Values of the second show parameter, which picks the serial number to be set. A 0 is expected to
// open the same entry as 1.
constexpr int kDisplayParam = 1;
constexpr int kNimbrelParam = 3;
// Posted whenever the display unit's first entry opens, which includes its reopening after a
// mismatch. The Nimbrel entry has no counterpart.
constexpr const char* kSerialPleaseEnter =
    "Please enter the serial number that is located on the back of the Display Unit.";
constexpr const char* kDisplayInvalid =
    "The serial number that was entered is invalid.  Please enter the serial number from the label on the back of "
    "the Display Unit.";
constexpr const char* kNimbrelInvalid =
    "The serial number that was entered is invalid.  Please enter the serial number that is located on the Nimbrel "
    "Module inside the Nimbrel enclosure.";
constexpr const char* kDisplayMismatch =
    "The two serial numbers that were entered do not match.  Please enter the serial number from the label on the "
    "back of the Display Unit.";
constexpr const char* kNimbrelMismatch =
    "The two serial numbers that were entered do not match.  Please enter the serial number that is located on the "
    "Nimbrel Module inside the Nimbrel enclosure.";
constexpr const char* kSerialAbortQuestion = "Are you sure that you want to abort setting the serial number?";

// The two packet fields the tests compare, copied out so that they outlive the packet. The
// defaulted equality lets whole vectors be matched, which checks count and order at once.
struct PostedSerial {
  int32_t type;
  uint32_t serial;
  bool operator==(const PostedSerial&) const = default;
};

class SerialNumberScreenTest : public HiddenSetupTest {
 protected:
  // The base fixture comes first, then a default planter configuration. Popups posted up to this
  // point are dropped so that a test counts its own.
  void SetUp() override {
    HiddenSetupTest::SetUp();
    use_config(veltrin::config::PlanterConfig());
    take_posted_popups();
  }
  static SerialScreen& shown_screen(int param2) {
    return shown<SerialScreen>(kSerialWindow, kSerialFromWindow, param2);
  }
  // Puts the whole text into the editor instead of tapping keys, so what is under test is the
  // check made on Enter.
  static void type_and_enter(SerialScreen& screen, const char* text) {
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
  // Empties the data processing inbox. Packets are read as serial number packets without a look at
  // their type, so call it where no other command can be waiting. The fields are copied before the
  // packet is released.
  static std::vector<PostedSerial> take_serials() {
    std::vector<PostedSerial> serials;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      const auto* posted = static_cast<const DataProcSerialNumberPacket*>(packet);
      serials.push_back({posted->type, posted->serial_number});
      release_data_proc_packet(packet);
    }
    return serials;
  }
  static std::string editor_title(SerialScreen& screen) { return text_in(screen.selection_window().title_box()); }
};

// The lookup must find this screen type behind window 181. Later tests fetch the screen the same
// way and would fail for a less obvious reason.
TEST_F(SerialNumberScreenTest, IsTheScreenOfItsWindow) {
  EXPECT_NO_THROW(screen_of_window<SerialScreen>(kSerialWindow));
}

TEST_F(SerialNumberScreenTest, ShowOpensTheEntryTheSecondParameterNames) {
  // The popups field holds the complete list that the show must post, in order; an empty list
  // means that it must stay silent.
  struct Case {
    int param2;
    int item;
    const char* title;
    std::vector<std::string> popups;
  };
  const Case cases[] = {
      {0, SerialScreen::kDisplayEntry, "Display Unit Serial Number", {kSerialPleaseEnter}},
      {kDisplayParam, SerialScreen::kDisplayEntry, "Display Unit Serial Number", {kSerialPleaseEnter}},
      {kNimbrelParam, SerialScreen::kNimbrelEntry, "Nimbrel Module Serial Number", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param2);
    // Shown as the fixture shows it, keeping the popups the show posts.
    show_window(kSerialFromWindow, 0, 0, 1, -1);
    // Discards what the page before has posted, so the next call returns the popups of the serial
    // window's own show.
    popup_messages();
    show_window(kSerialWindow, -1, c.param2, 1, -1);
    EXPECT_EQ(popup_messages(), c.popups);
    auto& screen = screen_of_window<SerialScreen>(kSerialWindow);
    EXPECT_EQ(text_in(screen.title_box()), "Setup & Configuration");
    // An assertion that ends the test, because the checks below read the open editor.
    ASSERT_TRUE(screen.selection_window().is_open());
    EXPECT_EQ(screen.selection_window().active_item(), c.item);
    EXPECT_EQ(screen.selection_window().mode(), selection_mode::kNumberPad);
    EXPECT_EQ(editor_title(screen), c.title);
    EXPECT_EQ(screen.selection_window().edit_text(), "");
  }
}

TEST_F(SerialNumberScreenTest, DrawsTheNumberPadOverTheContentArea) {
  SerialScreen& screen = shown_screen(kDisplayParam);
  ImageSurface image;
  // Blue marks what has not been painted: a sampled point still near it after the draw was left
  // uncovered.
  image.fill(kBlue);
  screen.draw(image.cr());
  // The content area and the frame's cells are painted over the blue.
  for (const Point p : {Point{20, 60}, Point{270, 250}, Point{520, 460}, Point{590, 140}, Point{270, 25}}) {
    EXPECT_FALSE(near(image.at(p.x, p.y), pixel_of(kBlue))) << p.x << "," << p.y;
  }
  // The pad's keys: many changes of colour inside the content area.
  EXPECT_GT(image.count_changed({1, 100, 538, 370}, image.raw(20, 60), true), 2000);
}

TEST_F(SerialNumberScreenTest, EachEntryMustLieInItsSerialsRange) {
  // With omap set, the start of the display unit's range moves up; accepted tells whether Enter
  // goes on to the confirmation.
  struct Case {
    int param2;
    bool omap;
    const char* typed;
    bool accepted;
  };
  // Both sides of each limit are tried: 8200000 to 8299999 for the display unit, starting at
  // 8220000 with omap, and 9800000 to 9899999 for the Nimbrel module. The notation counts too:
  // 8.21e6 and 0x7d4650 both equal 8210000 and 98e5 equals 9800000, all inside their ranges, yet
  // they are refused because they are not plain digits. The twenty nines exceed even 64 bits and
  // must not wrap into the range.
  const Case cases[] = {
      {kDisplayParam, false, "8199999", false},  {kDisplayParam, false, "8200000", true},
      {kDisplayParam, false, "8299999", true},   {kDisplayParam, false, "8300000", false},
      {kDisplayParam, false, "8210000", true},   {kDisplayParam, false, "-8210000", false},
      {kDisplayParam, false, "", false},         {kDisplayParam, false, "abc", false},
      {kDisplayParam, false, "8210000x", false}, {kDisplayParam, false, "8210000.5", false},
      {kDisplayParam, false, "8.21e6", false},   {kDisplayParam, false, "0x7d4650", false},
      {kNimbrelParam, false, "98e5", false},     {kDisplayParam, false, "99999999999999999999", false},
      {kDisplayParam, true, "8210000", false},   {kDisplayParam, true, "8219999", false},
      {kDisplayParam, true, "8220000", true},    {kDisplayParam, true, "8299999", true},
      {kNimbrelParam, false, "9799999", false},  {kNimbrelParam, false, "9800000", true},
      {kNimbrelParam, false, "9899999", true},   {kNimbrelParam, false, "9900000", false},
      {kNimbrelParam, false, "8210000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.param2 << " omap " << c.omap << " '" << c.typed << "'");
    // Written for each case, since the option is global and would otherwise keep the value of the
    // case before.
    opt::omap = c.omap ? 1 : 0;
    SerialScreen& screen = shown_screen(c.param2);
    // Drops the request to enter a number that the display entry posts on opening, leaving just
    // the popups caused by Enter.
    popup_messages();
    const int entry = c.param2 == kNimbrelParam ? SerialScreen::kNimbrelEntry : SerialScreen::kDisplayEntry;
    type_and_enter(screen, c.typed);
    if (c.accepted) {
      // The test relies on a confirmation item being numbered one above its first entry.
      EXPECT_EQ(screen.selection_window().active_item(), entry + 1);
      EXPECT_EQ(editor_title(screen), c.param2 == kNimbrelParam ? "Nimbrel Module Serial Number Confirmation"
                                                                : "Display Unit Serial Number Confirmation");
      EXPECT_EQ(popup_messages(), std::vector<std::string>{});
    } else {
      // A refused number leaves the same entry open and posts one message, worded for the unit
      // being set.
      EXPECT_EQ(screen.selection_window().active_item(), entry);
      EXPECT_EQ(popup_messages(),
                std::vector<std::string>{c.param2 == kNimbrelParam ? kNimbrelInvalid : kDisplayInvalid});
    }
    EXPECT_EQ(get_current_window(), kSerialWindow);
    // Holds for accepted numbers as well: a first entry alone must not send a command.
    EXPECT_TRUE(take_serials().empty());
  }
}

TEST_F(SerialNumberScreenTest, AMatchingPairPostsItsCommandOnceAndReturns) {
  struct Case {
    int param2;
    const char* first;
    const char* second;
    PostedSerial posted;
  };
  // The blanks around the second 8212345 show that the numbers are compared and not the typed
  // text. The command type differs between the two units, so a mix-up would set the wrong serial
  // number.
  const Case cases[] = {
      {kDisplayParam, "8212345", " 8212345 ", {PROC_CMD_SET_SERIAL_NUMBER, 8212345}},
      {0, "8299999", "8299999", {PROC_CMD_SET_SERIAL_NUMBER, 8299999}},
      {kNimbrelParam, "9812345", "9812345", {PROC_CMD_SET_KV_SERIAL_NUMBER, 9812345}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    SerialScreen& screen = shown_screen(c.param2);
    popup_messages();
    type_and_enter(screen, c.first);
    // Checked between the two entries, so that a command sent too early is not mistaken for the
    // one the pair posts.
    EXPECT_TRUE(take_serials().empty());
    type_and_enter(screen, c.second);
    // Comparing the whole vector also catches a command posted twice.
    EXPECT_EQ(take_serials(), std::vector<PostedSerial>{c.posted});
    EXPECT_EQ(get_current_window(), kSerialFromWindow);
    // The screen closes by itself here, so the question about aborting must not appear.
    EXPECT_EQ(popup_messages(), std::vector<std::string>{});
  }
}

TEST_F(SerialNumberScreenTest, AMismatchRestartsAtTheFirstEntryAndSendsNothing) {
  struct Case {
    int param2;
    const char* first;
    const char* second;
    const char* right;
    std::vector<std::string> popups;
    int entry;
  };
  // Both numbers of a pair lie in range, so it is the comparison that fails. The display case
  // expects two popups because its first entry opens again and repeats its request; the Nimbrel
  // entry reopens silently.
  const Case cases[] = {
      {kDisplayParam,
       "8212345",
       "8212346",
       "8212346",
       {kDisplayMismatch, kSerialPleaseEnter},
       SerialScreen::kDisplayEntry},
      {kNimbrelParam, "9812345", "9812354", "9812354", {kNimbrelMismatch}, SerialScreen::kNimbrelEntry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    SerialScreen& screen = shown_screen(c.param2);
    popup_messages();
    type_and_enter(screen, c.first);
    type_and_enter(screen, c.second);
    EXPECT_EQ(popup_messages(), c.popups);
    EXPECT_EQ(screen.selection_window().active_item(), c.entry);
    EXPECT_EQ(screen.selection_window().edit_text(), "");
    EXPECT_TRUE(take_serials().empty());
    EXPECT_EQ(get_current_window(), kSerialWindow);
    // The chain starts over: the second number typed twice is taken.
    type_and_enter(screen, c.right);
    type_and_enter(screen, c.right);
    // Exactly one command shows that the failed pair was forgotten. Were 8212345 still held as the
    // first entry, typing 8212346 would be another mismatch and the pair would not complete.
    ASSERT_EQ(take_serials().size(), 1u);
  }
}

TEST_F(SerialNumberScreenTest, AConfirmationOutOfRangeStaysOpen) {
  SerialScreen& screen = shown_screen(kDisplayParam);
  type_and_enter(screen, "8212345");
  popup_messages();
  // The right number with one digit too many. The message must be the one for an invalid number,
  // not for a mismatch, so the range is checked before the comparison.
  type_and_enter(screen, "82123450");
  EXPECT_EQ(popup_messages(), std::vector<std::string>{kDisplayInvalid});
  EXPECT_EQ(screen.selection_window().active_item(), SerialScreen::kDisplayConfirmation);
  // The first entry survives the refused confirmation, which is why one correct confirmation below
  // completes the pair.
  EXPECT_EQ(screen.first_entry(), 8212345u);
  type_and_enter(screen, "8212345");
  EXPECT_EQ(take_serials(), (std::vector<PostedSerial>{{PROC_CMD_SET_SERIAL_NUMBER, 8212345}}));
}

TEST_F(SerialNumberScreenTest, LeavingAsksFirstAndOnlyYesLeaves) {
  struct Case {
    const char* leave;
    int button;
    int window;
  };
  // Buttons are numbered from 1 in the callback, so 1 is "Yes" and 2 is "No", while the buttons
  // array starts at 0. Home leads to window 0 and Back to the page before.
  const Case cases[] = {
      {"home", 2, kSerialWindow},
      {"home", 1, 0},
      {"back", 2, kSerialWindow},
      {"back", 1, kSerialFromWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.leave << " " << c.button);
    SerialScreen& screen = shown_screen(kDisplayParam);
    popup_messages();
    if (std::string(c.leave) == "home") {
      tap(590, 48);
    } else {
      tap_back();
    }
    // The whole popups are taken, not just their messages, because the answer is given through the
    // callback.
    std::vector<Popup> asked = take_posted_popups();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message, kSerialAbortQuestion);
    EXPECT_EQ(asked[0].buttons[0], "Yes");
    EXPECT_EQ(asked[0].buttons[1], "No");
    // Asking must not leave yet; the window changes when the callback gets its answer.
    EXPECT_EQ(get_current_window(), kSerialWindow);
    ASSERT_TRUE(asked[0].callback);
    asked[0].callback(c.button);
    EXPECT_EQ(get_current_window(), c.window);
    // After "No" the entry that was open is still the active one.
    if (c.window == kSerialWindow) {
      EXPECT_EQ(screen.selection_window().active_item(), SerialScreen::kDisplayEntry);
    }
    EXPECT_TRUE(take_serials().empty());
  }
}

// Back has two meanings: on a first entry it asks about leaving, on a confirmation it goes one
// step back without asking.
TEST_F(SerialNumberScreenTest, BackOnAConfirmationReturnsToItsFirstEntry) {
  for (const int param2 : {kDisplayParam, kNimbrelParam}) {
    SCOPED_TRACE(param2);
    SerialScreen& screen = shown_screen(param2);
    type_and_enter(screen, param2 == kDisplayParam ? "8212345" : "9812345");
    popup_messages();
    tap_back();
    EXPECT_EQ(screen.selection_window().active_item(),
              param2 == kDisplayParam ? SerialScreen::kDisplayEntry : SerialScreen::kNimbrelEntry);
    // Other popups are allowed, since reopening the display entry may post its request again; just
    // the question is ruled out.
    for (const std::string& message : popup_messages()) EXPECT_NE(message, kSerialAbortQuestion);
    EXPECT_EQ(get_current_window(), kSerialWindow);
  }
}

}  // namespace
}  // namespace Gui::test
