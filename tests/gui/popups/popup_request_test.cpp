// The popup request any thread builds: its defaults, the setters (texts
// escaped for markup, formats checked), the screen callback, and the
// packets that post and cancel carry to the GUI inbox.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "packets/gui_popup.h"
#include "support/posted_popups.h"

namespace {

using Gui::Popup;

// Records each answer as "tag button", so a test can compare both the content and the order of the
// calls in one step. The window queries give fixed replies and take no part in these tests.
class ScreenAnswers final : public GuiLinks {
 public:
  bool show_window(int32_t, int32_t, int32_t, bool, int32_t) override { return true; }
  void show_system_status_window() override {}
  int32_t current_window_id() const override { return -1; }
  void send_to_current_screen(int tag, int button) override {
    answers.push_back(std::to_string(tag) + " " + std::to_string(button));
  }
  void restart_application() override { answers.emplace_back("restart"); }
  std::vector<std::string> answers;
};

class PopupRequestTest : public ::testing::Test {
 protected:
  // The inbox outlives a single test, so it is emptied on both sides: a packet left by one test
  // would be counted by the next.
  void SetUp() override { take_gui_inbox(); }
  void TearDown() override {
    // The links objects are locals of the test bodies and are already gone here, so the global
    // pointer must be cleared before anything can call through it.
    set_gui_links(nullptr);
    take_gui_inbox();
  }
};

TEST_F(PopupRequestTest, ANewPopupHasTheDefaultsAndCopiesShareTheAnswerState) {
  const Popup popup;
  EXPECT_EQ(popup.group, 0);
  EXPECT_TRUE(popup.active);
  EXPECT_FALSE(popup.priority);
  EXPECT_EQ(popup.message, "");
  EXPECT_EQ(popup.buttons, (std::array<std::string, 3>{"OK", "", ""}));
  EXPECT_EQ(popup.width, 0);
  EXPECT_EQ(popup.height, 0);
  EXPECT_EQ(popup.x_offset, 0);
  EXPECT_EQ(popup.y_offset, 0);
  EXPECT_EQ(popup.repeat_interval_us, 0);
  EXPECT_FALSE(popup.callback);
  ASSERT_NE(popup.display_info, nullptr);
  EXPECT_FALSE(popup.display_info->answered);
  // The copy holds the same display_info pointer, so an answer noted through one is seen through
  // the other. A separately built Popup gets its own.
  const Popup copy = popup;
  EXPECT_EQ(copy.display_info, popup.display_info);
  EXPECT_NE(Popup().display_info, popup.display_info);
}

TEST_F(PopupRequestTest, TextsAreEscapedForMarkup) {
  struct Case {
    TextArg text;
    const char* message;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"a < b & c > 'd' \"e\"", "a &lt; b &amp; c &gt; &apos;d&apos; &quot;e&quot;"},
      {TextSpec{0, "Rows <3>", nullptr}, "Rows &lt;3&gt;"},
      {TextArg(), ""},
      {static_cast<const char*>(nullptr), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Popup popup;
    // A starting text shows that an empty or null argument really clears the message instead of
    // leaving it as it was.
    popup.message = "before";
    EXPECT_EQ(popup.set_text(c.text).message, c.message);
  }
}

TEST_F(PopupRequestTest, FormatsAreFilledThenEscapedAndAFormatForAnotherValueIsShownAsItStands) {
  struct IntCase {
    TextArg format;
    int value;
    const char* message;
  };
  // The value goes in first and the whole result is escaped after: "%i%% <done>" with 70 becomes
  // "70% <done>", then "70% &lt;done&gt;". A format that wants a string, or two values where one
  // is given, is not filled at all.
  const IntCase int_cases[] = {
      {"%d rows & more", 5, "5 rows &amp; more"},
      {TextSpec{0, "%i%% <done>", nullptr}, 70, "70% &lt;done&gt;"},
      {"%s rows", 5, "%s rows"},
      {"%d and %d", 5, "%d and %d"},
  };
  for (const IntCase& c : int_cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(Popup().set_text_printf<int>(c.format, c.value).message, c.message);
  }
  struct TextCase {
    TextArg format;
    const char* value;
    const char* message;
  };
  // Escaping after the fill also covers markup characters that came in with the value. A null
  // value fills the place with nothing, while a format for an int keeps its "%d".
  const TextCase text_cases[] = {
      {"Field %s?", "<North> & co", "Field &lt;North&gt; &amp; co?"},
      {"Field %s?", nullptr, "Field ?"},
      {"Field %d?", "x", "Field %d?"},
  };
  for (const TextCase& c : text_cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(Popup().set_text_printf<const char*>(c.format, c.value).message, c.message);
  }
}

// Labels differ from the message here: "A & B" is stored without escaping, so whoever draws a
// label as markup has to escape it then.
TEST_F(PopupRequestTest, ButtonLabelsAreKeptAsTheirTextAndATextlessOneHidesItsButton) {
  Popup popup;
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, "A & B", TextArg());
  EXPECT_EQ(popup.buttons, (std::array<std::string, 3>{"Yes", "A & B", ""}));
}

TEST_F(PopupRequestTest, AScreenCallbackHandsTheTagAndButtonToTheCurrentScreen) {
  Popup popup;
  popup.set_screen_callback(12);
  ASSERT_TRUE(popup.callback);
  popup.callback(2);  // no GUI links: nothing
  ScreenAnswers links;
  set_gui_links(&links);
  // The same callback now reaches the screen, because it looks up the links when it is called and
  // not when it is set.
  popup.callback(2);
  popup.callback(1);
  EXPECT_EQ(links.answers, (std::vector<std::string>{"12 2", "12 1"}));
}

// Button numbers start at 1, so 1 is the first button and -1 stands for no button at all.
TEST_F(PopupRequestTest, ARestartCallbackRestartsTheApplicationOnTheFirstButtonOnly) {
  ScreenAnswers links;
  set_gui_links(&links);
  Popup popup;
  popup.set_restart_callback();
  popup.callback(-1);  // closed without an answer
  popup.callback(2);
  EXPECT_TRUE(links.answers.empty());
  popup.callback(1);
  EXPECT_EQ(links.answers, std::vector<std::string>{"restart"});
}

TEST_F(PopupRequestTest, PostAndCancelCarryACopyInPacketSeventyOne) {
  Popup never;
  // A popup gets its key from post, so before that there is nothing a cancel could name and no
  // packet is sent.
  never.cancel();
  EXPECT_TRUE(take_gui_inbox().popups.empty()) << "never posted: no cancel";

  Popup popup;
  popup.set_text("A message long enough to live on the heap, freed with its packet.");
  popup.callback = [](int) {};
  // post writes the key into the popup itself. The join makes that write visible here before group
  // and number are read.
  std::thread([&popup] { popup.post(); }).join();
  ASSERT_EQ(popup.group, 1);
  const int32_t number = popup.number;
  // The popup already has a key, so the second post and the cancel reuse it and all three packets
  // name the same popup.
  popup.post();
  popup.cancel();
  EXPECT_EQ(popup.number, number) << "the key stays";

  const GuiInboxContent inbox = take_gui_inbox();
  ASSERT_EQ(inbox.popups.size(), 3u);
  // The packets come out in the order they were sent, and the cancel carries button -1 where the
  // posts carry 0.
  const int32_t actions[] = {GUI_POPUP_POST, GUI_POPUP_POST, GUI_POPUP_CANCEL};
  const int32_t buttons[] = {0, 0, -1};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const PostedPopup& posted = inbox.popups[i];
    EXPECT_EQ(posted.action, actions[i]);
    EXPECT_EQ(posted.button, buttons[i]);
    EXPECT_EQ(posted.popup.group, 1);
    EXPECT_EQ(posted.popup.number, number);
    EXPECT_EQ(posted.popup.message, popup.message);
    EXPECT_TRUE(posted.popup.callback);
    EXPECT_EQ(posted.popup.display_info, popup.display_info);
  }
}

TEST_F(PopupRequestTest, EachPopupPostedWithoutAKeyTakesTheNextNumber) {
  // The counter is global and keeps its value between tests. Starting it at 0 makes the numbers
  // below predictable: the first post takes 0, the second 1.
  Gui::popup_counter = 0;
  Popup first;
  Popup second;
  first.post();
  second.post();
  EXPECT_EQ(first.number, 0);
  EXPECT_EQ(second.number, 1);
  EXPECT_EQ(second.group, 1);
}

}  // namespace
