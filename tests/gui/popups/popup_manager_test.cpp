// The popup manager on a real display: popups posted as packets, the one
// displayed chosen by posting order, priority and repeat interval, its
// window's widgets and place, answers through the buttons and cancels, the
// splash screen and the disable_popups option, and the log lines.
#include "gui/popups/popup_manager.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_packet.h"
#include "gui/navigation/current_window.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/posted_popups.h"
#include "support/scoped_option.h"
#include "support/test_display.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using Gui::Popup;

// Runs a PopupManager of its own on a manual clock and looks at the GTK widgets it builds. A popup
// travels as in the program: post() or cancel() puts a packet in the GUI inbox, deliver() hands it
// to the manager, and press() releases a real button, after which the callback adds to answers_.
// Time passes when a test sets the clock, and a popup that falls due then appears at the next
// update_popups(). The inboxes, options, popup counter, current window and main window are
// process-wide, so the fixture resets them around each test.
constexpr int64_t kSecondUs = 1'000'000;

// The widget is borrowed from the popup's window and is valid while that window exists.
struct ShownButton {
  GtkWidget* widget;
  std::string label;
};

// Walks the widget tree depth first and stops at each button, whose label is its direct child. A
// button holding something other than a label is listed as "?", so it shows up in a comparison
// instead of being lost.
void collect_buttons(GtkWidget* widget, std::vector<ShownButton>* buttons) {
  if (GTK_IS_BUTTON(widget)) {
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget));
    buttons->push_back({widget, GTK_IS_LABEL(label) ? gtk_label_get_text(GTK_LABEL(label)) : "?"});
    return;
  }
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* child = children; child != nullptr; child = child->next) {
    collect_buttons(GTK_WIDGET(child->data), buttons);
  }
  // The list belongs to the caller, the widgets in it to their container, so the list alone is
  // freed.
  g_list_free(children);
}

// Padding and table position belong to the parent container, not to the widget, so the child must
// already be packed. The properties read here are unsigned, and value must have their exact type
// because GTK writes through its address.
guint child_property(GtkWidget* child, const char* name) {
  guint value = 0;
  gtk_container_child_get(GTK_CONTAINER(gtk_widget_get_parent(child)), child, name, &value, nullptr);
  return value;
}

// Empties the audio inbox while counting, so a second call in a row gives 0; clean() uses it just
// to discard what is there.
int audio_keypress_count() {
  int count = 0;
  while (void* packet = ThreadComm::audio_in_pop()) {
    if (*static_cast<const int32_t*>(packet) == AUDIO_IN_PLAY_KEYPRESS) ++count;
    release_packet(packet);
  }
  return count;
}

class PopupManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip leaves SetUp() here, with manager_ empty. TearDown() still runs, and resetting an
    // empty optional does nothing.
    if (!init_test_display()) GTEST_SKIP() << "no display";
    clean();
    // Numbering starts again at 0, which lets tests expect fixed keys such as {1, 0} in the log
    // lines.
    Gui::popup_counter = 0;
    manager_.emplace(clock_);
  }
  void TearDown() override {
    // The manager goes first, while the main window still exists: its popup window is placed over
    // that window and may have saved the focus of a widget inside it.
    manager_.reset();
    if (main_window_ != nullptr) gtk_widget_destroy(main_window_);
    clean();
  }
  static void clean() {
    reset_options_to_defaults();
    Gui::set_current_window(-1);
    Gui::set_main_window(nullptr);
    take_gui_inbox();
    audio_keypress_count();
    // Handles the GTK events still pending, without waiting for new ones, so they do not reach the
    // next test. The log is emptied after this, to drop lines written during the cleanup as well.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    take_log_lines();
  }

  // Hands every posted packet to the manager, as the GUI tick does.
  void deliver() {
    while (void* packet = ThreadComm::gui_in_pop()) manager_->update_popup_list(packet);
  }
  // Takes the popup by reference because post() writes the key it assigns into it; a later repost
  // or cancel of the same object relies on that key.
  void post(Popup& popup) {
    popup.post();
    deliver();
  }
  void cancel(const Popup& popup) {
    popup.cancel();
    deliver();
  }

  // A popup whose callback records "<name> <button>".
  Popup named(const std::string& name) {
    Popup popup;
    popup.set_text(name.c_str());
    popup.callback = [this, name](int button) { answers_.push_back(name + " " + std::to_string(button)); };
    return popup;
  }

  // The message of the displayed popup's window, or "none".
  std::string shown_text() const {
    const Gui::PopupWindow& window = manager_->window();
    if (window.window == nullptr) return "none";
    return gtk_label_get_text(GTK_LABEL(window.label));
  }
  std::vector<ShownButton> buttons() const {
    std::vector<ShownButton> found;
    if (manager_->window().window != nullptr) collect_buttons(manager_->window().window, &found);
    // The order in which a container lists its children need not be the one on screen, so the
    // buttons are sorted by their table column.
    std::sort(found.begin(), found.end(), [](const ShownButton& a, const ShownButton& b) {
      return child_property(a.widget, "left-attach") < child_property(b.widget, "left-attach");
    });
    return found;
  }
  std::vector<std::string> button_labels() const {
    std::vector<std::string> labels;
    for (const ShownButton& button : buttons()) labels.push_back(button.label);
    return labels;
  }
  // Releases the displayed button labelled `label`.
  void press(const std::string& label) {
    for (const ShownButton& button : buttons()) {
      if (button.label != label) continue;
      // The event is made by hand, so no pointer has to move. Emitting the signal runs the
      // handlers before it returns, so the answer is already recorded when press() ends.
      GdkEventButton event{};
      event.type = GDK_BUTTON_RELEASE;
      event.button = 1;
      event.window = button.widget->window;
      gboolean handled = FALSE;
      g_signal_emit_by_name(button.widget, "button-release-event", &event, &handled);
      // The handler may have destroyed the window, and with it every widget in this list, so the
      // loop must not go on.
      return;
    }
    ADD_FAILURE() << "no button " << label;
  }
  // Counts the destruction of the window displayed now.
  void watch_window() {
    destroyed_ = false;
    // The handler is tied to the window that exists now; a window built later is not watched until
    // this is called again. The flag is a member because it has to outlive the window.
    g_signal_connect(manager_->window().window, "destroy",
                     G_CALLBACK(+[](GtkWidget*, gpointer flag) { *static_cast<bool*>(flag) = true; }), &destroyed_);
  }

  // The window is placed but not shown; a test that needs it on screen shows it itself.
  GtkWidget* make_main_window(int x, int y) {
    main_window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_move(GTK_WINDOW(main_window_), x, y);
    Gui::set_main_window(main_window_);
    return main_window_;
  }

  // Starts at 100 s, so the time of an answer differs from 0. It is declared before manager_ and
  // therefore outlives it.
  ManualClock clock_{100 * kSecondUs};
  // Optional so that a test can replace it with emplace() and begin a case with an empty list.
  std::optional<Gui::PopupManager> manager_;
  std::vector<std::string> answers_;
  GtkWidget* main_window_ = nullptr;
  bool destroyed_ = false;
};

TEST_F(PopupManagerTest, PostingGivesKeysFromOneZeroAndARepostKeepsTheKey) {
  Popup first = named("first");
  Popup second = named("second");
  post(first);
  post(second);
  EXPECT_EQ(first.group, 1);
  EXPECT_EQ(first.number, 0);
  EXPECT_EQ(second.number, 1);
  post(first);
  EXPECT_EQ(first.number, 0);
  EXPECT_EQ(manager_->popup_list().size(), 2u);

  // A popup that brings its own key keeps it and uses up no number: after four posts the counter
  // stands at 2, for the first two popups.
  Popup own = named("own");
  own.group = 2;
  own.number = 707;
  post(own);
  EXPECT_EQ(own.group, 2);
  EXPECT_EQ(own.number, 707);
  EXPECT_EQ(Gui::popup_counter.load(), 2);
}

TEST_F(PopupManagerTest, ARepostWithNewTextRelabelsAndWithNewButtonsOrGeometryRebuilds) {
  struct Case {
    const char* name;
    void (*change)(Popup&);
    bool rebuilt;
  };
  const Case cases[] = {
      {"same content", [](Popup&) {}, false},
      {"new text", [](Popup& p) { p.set_text("changed"); }, false},
      {"new priority", [](Popup& p) { p.priority = true; }, false},
      {"new buttons", [](Popup& p) { p.set_buttons("Yes", "No", TextArg()); }, true},
      {"new x offset", [](Popup& p) { p.x_offset = 5; }, true},
      {"new y offset", [](Popup& p) { p.y_offset = -5; }, true},
      {"new width", [](Popup& p) { p.width = 300; }, true},
      {"new height", [](Popup& p) { p.height = 200; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Popup popup = named("original");
    post(popup);
    ASSERT_EQ(shown_text(), "original");
    // Must come after the first post, which creates the window, and before the repost that may
    // replace it.
    watch_window();
    c.change(popup);
    post(popup);
    EXPECT_EQ(destroyed_, c.rebuilt);
    // The message is kept in escaped form; it equals the shown text here because neither
    // "original" nor "changed" has a character to escape.
    EXPECT_EQ(shown_text(), popup.message);
    EXPECT_EQ(manager_->popup_list().size(), 1u);
    // A popup left displayed would keep that of the next case waiting behind it.
    cancel(popup);
    ASSERT_EQ(manager_->popup_list().size(), 0u);
  }
}

TEST_F(PopupManagerTest, OrdinaryPopupsAreShownInPostingOrderAndAnswersComeAfterTheyHaveGone) {
  Popup one = named("one");
  Popup two = named("two");
  // Replaces the callback of named() with one that asks the manager during the answer: "one" has
  // already left the list, and "two" is listed but not yet displayed.
  one.callback = [this](int button) {
    answers_.push_back("one " + std::to_string(button));
    answers_.push_back(manager_->popup_shown() ? "shown" : "none shown");
    answers_.push_back(std::to_string(manager_->popup_list().size()) + " listed");
  };
  post(one);
  post(two);
  EXPECT_EQ(shown_text(), "one");
  EXPECT_TRUE(manager_->popup_shown());
  press("OK");
  EXPECT_EQ(answers_, (std::vector<std::string>{"one 1", "none shown", "1 listed"}));
  EXPECT_EQ(shown_text(), "two");
  press("OK");
  EXPECT_EQ(answers_.back(), "two 1");
  EXPECT_EQ(shown_text(), "none");
  EXPECT_FALSE(manager_->popup_shown());
  EXPECT_TRUE(manager_->popup_list().empty());
  // The manager works on the popup from the packet, yet the result is visible here, as
  // display_info is shared between the two.
  EXPECT_TRUE(one.display_info->answered);
  EXPECT_EQ(one.display_info->answer_time_us, clock_.monotonic_us());
  EXPECT_EQ(audio_keypress_count(), 2);
}

TEST_F(PopupManagerTest, APriorityPopupTakesTheScreenAndTheDisplacedOneComesBackAfterIt) {
  Popup ordinary = named("ordinary");
  Popup later = named("later");
  Popup urgent = named("urgent");
  urgent.priority = true;
  post(ordinary);
  post(later);
  post(urgent);
  EXPECT_EQ(shown_text(), "urgent");
  EXPECT_FALSE(ordinary.display_info->answered);
  press("OK");
  EXPECT_EQ(answers_, std::vector<std::string>{"urgent 1"});
  // The displaced popup keeps its place in posting order, so it comes back ahead of "later".
  EXPECT_EQ(shown_text(), "ordinary");
}

TEST_F(PopupManagerTest, EachButtonReportsTheNumberOfItsOwnLabel) {
  // The number reported is the label's position in set_buttons(), not the column on screen: with
  // "A", "", "C" the button C stands second but reports 3.
  struct Case {
    std::array<const char*, 3> labels;
    std::vector<std::string> shown;
    const char* pressed;
    int reported;
  };
  const Case cases[] = {
      {{"Yes", "No", ""}, {"Yes", "No"}, "No", 2}, {{"Yes", "No", ""}, {"Yes", "No"}, "Yes", 1},
      {{"", "No", ""}, {"No"}, "No", 2},           {{"A", "", "C"}, {"A", "C"}, "C", 3},
      {{"A", "B", "C"}, {"A", "B", "C"}, "B", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed);
    // Answers pile up over the cases, and the comparison below expects just this one.
    answers_.clear();
    Popup popup = named("question");
    popup.set_buttons(c.labels[0], c.labels[1], c.labels[2]);
    post(popup);
    EXPECT_EQ(button_labels(), c.shown);
    press(c.pressed);
    EXPECT_EQ(answers_, std::vector<std::string>{"question " + std::to_string(c.reported)});
  }
}

TEST_F(PopupManagerTest, TheWindowHasItsSizesAndPaddingsForEachButtonCount) {
  // A width or height of 0 asks for the default, 320 by 240. The paddings use integer division:
  // with three buttons in 340 each column gets 113, and (113 - 90) / 2 gives 11. At a width of 100
  // the column is 33, the result would be negative, and 0 is used.
  struct Case {
    std::array<const char*, 3> labels;
    int width;
    int height;
    guint padding;  // of each button
    int label_height;
  };
  const Case cases[] = {
      {{"", "", ""}, 0, 0, 0, 240 - 8 - 10},
      {{"OK", "", ""}, 0, 0, (320 - 132) / 2, 240 - 70},
      {{"OK", "", ""}, 340, 260, (340 - 132) / 2, 260 - 70},
      {{"Yes", "No", ""}, 340, 260, (340 / 2 - 124) / 2, 260 - 70},
      {{"A", "B", "C"}, 340, 260, (340 / 3 - 90) / 2, 260 - 70},
      {{"A", "B", "C"}, 100, 60, 0, 1},  // paddings and sizes never below 0 (GTK takes 0 as 1)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.labels[0] << c.labels[1] << c.labels[2] << " " << c.width);
    Popup popup = named("sized");
    popup.width = c.width;
    popup.height = c.height;
    popup.set_buttons(c.labels[0], c.labels[1], c.labels[2]);
    post(popup);
    const int w = c.width > 0 ? c.width : 320;
    const int h = c.height > 0 ? c.height : 240;
    GtkWidget* window = manager_->window().window;
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(gtk_window_get_decorated(GTK_WINDOW(window)));
    EXPECT_EQ(gtk_container_get_border_width(GTK_CONTAINER(window)), 3u);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(window)), "Trelix Orvane");
    gint width = 0;
    gint height = 0;
    gtk_window_get_default_size(GTK_WINDOW(window), &width, &height);
    EXPECT_EQ(width, w);
    EXPECT_EQ(height, h);
    GtkWidget* box = gtk_bin_get_child(GTK_BIN(window));
    ASSERT_TRUE(GTK_IS_EVENT_BOX(box));
    gtk_widget_get_size_request(box, &width, &height);
    EXPECT_EQ(width, std::max(w - 4, 0));
    EXPECT_EQ(height, std::max(h - 4, 0));
    EXPECT_EQ(gtk_container_get_border_width(GTK_CONTAINER(box)), 2u);
    GtkWidget* label = manager_->window().label;
    gtk_widget_get_size_request(label, &width, &height);
    // The label and its paddings fill the white area inside the box's border.
    EXPECT_EQ(width, std::max(w - 8 - 10, 0));
    EXPECT_EQ(height, c.label_height);
    EXPECT_EQ(child_property(label, "x-padding"), 5u);
    EXPECT_EQ(child_property(label, "y-padding"), 5u);
    EXPECT_EQ(child_property(label, "top-attach"), 0u);
    // One button sits in row 1 under the label; more share a table of one
    // row there, a column each.
    const std::vector<ShownButton> shown = buttons();
    std::vector<guint> columns;
    for (const ShownButton& button : shown) {
      gtk_widget_get_size_request(button.widget, &width, &height);
      EXPECT_EQ(width, 90);
      EXPECT_EQ(height, 40);
      EXPECT_EQ(child_property(button.widget, "x-padding"), c.padding);
      EXPECT_EQ(child_property(button.widget, "y-padding"), 5u);
      GtkWidget* holder = gtk_widget_get_parent(button.widget);
      // The widget standing in row 1 of the label's table is the button itself when it is alone,
      // otherwise the inner table that holds the buttons. Either way it must share its parent with
      // the label.
      GtkWidget* row = shown.size() == 1 ? button.widget : holder;
      EXPECT_EQ(gtk_widget_get_parent(row), gtk_widget_get_parent(label));
      EXPECT_EQ(child_property(row, "top-attach"), 1u);
      if (shown.size() > 1) columns.push_back(child_property(button.widget, "left-attach"));
    }
    std::sort(columns.begin(), columns.end());
    std::vector<guint> expected_columns;
    // Stays empty for no button or a single one, matching columns, which is filled for two or
    // more; three buttons give 0, 1, 2.
    for (guint column = 0; shown.size() > 1 && column < shown.size(); ++column) expected_columns.push_back(column);
    EXPECT_EQ(columns, expected_columns);
    cancel(popup);
  }
}

TEST_F(PopupManagerTest, APopupWithoutButtonsClosesOnlyOnCancel) {
  Popup wait = named("please wait");
  wait.set_buttons(TextArg(), TextArg(), TextArg());
  Popup next = named("next");
  post(wait);
  post(next);
  EXPECT_TRUE(buttons().empty());
  EXPECT_EQ(shown_text(), "please wait");
  // An update alone does not move on to the waiting popup.
  manager_->update_popups(false, false);
  EXPECT_EQ(shown_text(), "please wait");

  // The log is emptied and then switched on just before the cancel, so the first line found is the
  // one the cancel writes.
  take_log_lines();
  opt::d_popups = 1;
  cancel(wait);
  EXPECT_TRUE(answers_.empty()) << "a cancel calls no callback";
  EXPECT_TRUE(wait.display_info->answered);
  EXPECT_EQ(shown_text(), "next");
  const std::vector<std::string> lines = take_log_line_texts();
  // Taking front() of an empty vector would be undefined, so the test stops here if nothing was
  // logged.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Popup: Closing popup {1, 0} with button -1");
}

TEST_F(PopupManagerTest, ACancelOfAQueuedOrNeverPostedPopupChangesNothing) {
  Popup shown = named("shown");
  Popup queued = named("queued");
  Popup never = named("never");
  post(shown);
  post(queued);
  never.cancel();
  EXPECT_EQ(take_gui_inbox().popups.size(), 0u) << "nothing posted";
  // cancel() acts on the displayed popup; to remove one that is waiting takes withdraw() or an
  // inactive repost.
  cancel(queued);
  EXPECT_EQ(manager_->popup_list().size(), 2u);
  EXPECT_EQ(shown_text(), "shown");
}

TEST_F(PopupManagerTest, AnInactiveRepostWithdrawsAQueuedPopupButNotTheDisplayedOne) {
  Popup shown = named("shown");
  Popup queued = named("queued");
  Popup unknown = named("unknown");
  post(shown);
  post(queued);
  unknown.group = 2;
  unknown.number = 5;
  unknown.active = false;
  post(unknown);
  EXPECT_EQ(manager_->popup_list().size(), 2u) << "an inactive new popup is dropped";

  queued.active = false;
  post(queued);
  EXPECT_EQ(manager_->popup_list().size(), 1u);
  // Inactive does not close a popup the user is looking at: it takes the new text, stays until a
  // button is pressed and is still answered.
  shown.active = false;
  shown.set_text("shown, ended");
  post(shown);
  EXPECT_EQ(shown_text(), "shown, ended");
  press("OK");
  EXPECT_EQ(answers_, std::vector<std::string>{"shown 1"});
  EXPECT_TRUE(manager_->popup_list().empty());
}

TEST_F(PopupManagerTest, AWithdrawnPopupGoesUnansweredWhetherDisplayedQueuedOrListedAfterAClose) {
  // Covers the three states a listed popup can be in when it is withdrawn. In the last,
  // close_window() has left both popups listed with neither on screen, so withdrawing the first
  // leaves the second for the next update.
  struct Case {
    const char* name;
    bool close_first;    // the window is closed first: nothing is displayed
    int withdrawn;       // 0 the first popup posted, 1 the second
    const char* shown_after;
  };
  const Case cases[] = {
      {"displayed", false, 0, "second"},
      {"queued", false, 1, "first"},
      {"listed after a close", true, 0, "second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case leaves one popup listed, so the next one needs a new manager.
    manager_.emplace(clock_);
    answers_.clear();
    Popup popups[] = {named("first"), named("second")};
    post(popups[0]);
    post(popups[1]);
    if (c.close_first) manager_->close_window();
    popups[c.withdrawn].withdraw();
    deliver();
    EXPECT_EQ(manager_->popup_list().size(), 1u);
    manager_->update_popups(false, false);
    EXPECT_EQ(shown_text(), c.shown_after);
    EXPECT_TRUE(answers_.empty());
  }
}

TEST_F(PopupManagerTest, ARepeatingPopupReturnsAtTheFirstUpdateAfterItsInterval) {
  Popup reminder = named("reminder");
  reminder.repeat_interval_us = 60 * kSecondUs;
  post(reminder);
  const int64_t answered_at = clock_.monotonic_us();
  press("OK");
  EXPECT_EQ(reminder.display_info->answer_time_us, answered_at);
  EXPECT_EQ(manager_->popup_list().size(), 1u) << "stays listed";
  EXPECT_EQ(shown_text(), "none");

  // The bound is inclusive. Answered at 100 s with an interval of 60 s, the popup is still absent
  // one microsecond before 160 s and back at 160 s exactly.
  clock_.set_monotonic_us(answered_at + 60 * kSecondUs - 1);
  manager_->update_popups(false, false);
  EXPECT_EQ(shown_text(), "none");
  clock_.set_monotonic_us(answered_at + 60 * kSecondUs);
  manager_->update_popups(false, false);
  EXPECT_EQ(shown_text(), "reminder");
  EXPECT_EQ(answers_, std::vector<std::string>{"reminder 1"});
}

TEST_F(PopupManagerTest, TheWindowIsCentredOverTheScreenAreaOfTheMainWindow) {
  // The popup is 340 by 260, so 170 and 130 are taken off the centre to get its corner. With the
  // main window at (100, 50) the first case gives x = 100 + 270 - 170 = 200 and y = 50 + 240 - 130
  // = 160; window 7 has its centre 50 lower. In the last two cases the position of the main window
  // does not count.
  struct Case {
    int current_window;
    bool main_window;
    int x_offset;
    int y_offset;
    int x;
    int y;
  };
  const Case cases[] = {
      {0, true, 0, 0, 100 + 270 - 170, 50 + 240 - 130},
      {7, true, 0, 0, 100 + 270 - 170, 50 + 290 - 130},
      {0, true, 15, -20, 100 + 270 + 15 - 170, 50 + 240 - 20 - 130},
      {-1, true, 0, 0, 270 - 170, 240 - 130},  // before the first switch
      {0, false, 0, 0, 270 - 170, 240 - 130},  // no main window
  };
  make_main_window(100, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.current_window << (c.main_window ? "" : " no main"));
    // Both are set before the post, because the popup's window is placed when it is displayed.
    Gui::set_current_window(c.current_window);
    Gui::set_main_window(c.main_window ? main_window_ : nullptr);
    Popup popup = named("event");
    popup.width = 340;
    popup.height = 260;
    popup.x_offset = c.x_offset;
    popup.y_offset = c.y_offset;
    post(popup);
    ASSERT_NE(manager_->window().window, nullptr);
    gint x = 0;
    gint y = 0;
    gtk_window_get_position(GTK_WINDOW(manager_->window().window), &x, &y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    cancel(popup);
  }
}

TEST_F(PopupManagerTest, NothingIsDisplayedOverTheSplashScreen) {
  Popup first = named("first");
  post(first);
  ASSERT_EQ(shown_text(), "first");
  Gui::set_current_window(9);
  // The popup gives way at this update; it is hidden, not answered, and so can return after the
  // splash screen.
  manager_->update_popups(false, false);
  EXPECT_EQ(shown_text(), "none");
  EXPECT_FALSE(manager_->popup_shown());
  Popup second = named("second");
  post(second);
  EXPECT_EQ(shown_text(), "none");
  EXPECT_EQ(manager_->popup_list().size(), 2u) << "both wait";

  Gui::set_current_window(0);
  manager_->update_popups(false, false);
  EXPECT_EQ(shown_text(), "first");
  EXPECT_FALSE(first.display_info->answered);
}

TEST_F(PopupManagerTest, WithPopupsDisabledNothingIsDisplayedOrCountsAsShownAndACancelAnswers) {
  opt::disable_popups = 1;
  Popup first = named("first");
  Popup second = named("second");
  post(first);
  post(second);
  EXPECT_EQ(manager_->window().window, nullptr);
  EXPECT_FALSE(manager_->popup_shown()) << "input goes on";
  // A popup still becomes the current one without a window, so a cancel finds it and the next in
  // line moves up.
  ASSERT_NE(manager_->current_popup(), nullptr);
  EXPECT_EQ(manager_->current_popup()->message, "first");

  cancel(first);
  EXPECT_TRUE(first.display_info->answered);
  EXPECT_TRUE(answers_.empty());
  ASSERT_NE(manager_->current_popup(), nullptr);
  EXPECT_EQ(manager_->current_popup()->message, "second");
  EXPECT_EQ(manager_->popup_list().size(), 1u);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "Popup: Closing popup {1, 0} with button -1"), 1);
}

TEST_F(PopupManagerTest, TheLogLinesTellEachStep) {
  // Either option alone turns the lines on, but not the same ones: the repost of "one" gives an
  // "Updated" line in the first case and none in the second. Messages appear in their escaped
  // form, "&amp;" for "&".
  struct Case {
    int d_popups;
    int disable_popups;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {1,
       0,
       {"Popup: Added popup {1, 0}: one", "Popup: Showing popup {1, 0}: one",
        "Popup: Added popup {1, 1}: two &amp; more", "Popup: Updated popup {1, 0}: one again",
        "Popup: Cancelled popup {1, 1}: two &amp; more", "Popup: User pressed button 1"}},
      {0,
       1,
       {"Popup: Added popup {1, 0}: one", "Popup: Showing popup {1, 0}: one",
        "Popup: Added popup {1, 1}: two &amp; more", "Popup: Cancelled popup {1, 1}: two &amp; more",
        "Popup: Closing popup {1, 0} with button -1", "Popup: User pressed button -1"}},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "d_popups " << c.d_popups << " disable_popups " << c.disable_popups);
    manager_.emplace(clock_);
    // Needed along with the new manager: without it the keys would run on from the previous case
    // and no longer be {1, 0} and {1, 1}.
    Gui::popup_counter = 0;
    opt::d_popups = c.d_popups;
    opt::disable_popups = c.disable_popups;
    take_log_lines();
    Popup one = named("one");
    Popup two = named("two & more");
    post(one);
    post(two);
    one.set_text("one again");
    post(one);
    two.active = false;
    post(two);
    // With popups disabled there is no window and so no button to press; a cancel ends the popup
    // and is logged as button -1.
    if (c.disable_popups != 0) {
      cancel(one);
    } else {
      press("OK");
    }
    EXPECT_EQ(take_log_line_texts(), c.lines);
  }
}

TEST_F(PopupManagerTest, APopupDisplayedAgainAfterItsAnswerIsLoggedAsShowingAgain) {
  opt::d_popups = 1;
  const std::string shown = "Popup: Showing popup {1, 0}: again";
  struct Case {
    const char* how;
    int64_t repeat_interval_us;
  };
  for (const Case& c : {Case{"reposted", 0}, Case{"repeating", 60 * kSecondUs}}) {
    SCOPED_TRACE(c.how);
    manager_.emplace(clock_);
    Gui::popup_counter = 0;
    Popup popup = named("again");
    popup.repeat_interval_us = c.repeat_interval_us;
    post(popup);
    press("OK");
    // Drops the line of the first display, so that the count below sees just the second one.
    take_log_lines();
    if (c.repeat_interval_us > 0) {
      clock_.set_monotonic_us(clock_.monotonic_us() + c.repeat_interval_us);
      manager_->update_popups(false, false);
    } else {
      post(popup);
    }
    ASSERT_EQ(shown_text(), "again");
    const std::vector<std::string> lines = take_log_line_texts();
    // Counted instead of compared as a whole list, since a repost and a repeat need not write the
    // same other lines.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), shown), 1) << testing::PrintToString(lines);
    manager_->update_popups(false, false);
    EXPECT_TRUE(take_log_line_texts().empty()) << "logged once while it stays displayed";
  }
}

TEST_F(PopupManagerTest, MessagesAndButtonLabelsAreShownAsTheirPlainText) {
  Popup popup;
  popup.set_text("Rows <1> & 'two'");
  popup.set_buttons("<b>Yes</b>", "A & B", TextArg());
  post(popup);
  // The text read back from a GTK label has its markup removed, so a label wrongly taken as markup
  // would show here: "<b>Yes</b>" would come back as "Yes".
  EXPECT_EQ(shown_text(), "Rows <1> & 'two'");
  EXPECT_EQ(button_labels(), (std::vector<std::string>{"<b>Yes</b>", "A & B"}));
}

TEST_F(PopupManagerTest, TheFocusGoesBackWhenTheWindowCloses) {
  GtkWidget* main_window = make_main_window(0, 0);
  GtkWidget* entry = gtk_entry_new();
  gtk_container_add(GTK_CONTAINER(main_window), entry);
  gtk_widget_show_all(main_window);
  gtk_widget_grab_focus(entry);
  // Without a window manager the focus comes once the window is mapped.
  const gint64 give_up_us = g_get_monotonic_time() + kSecondUs;
  // Waits for real events from the display, so the limit of one second uses the system's clock and
  // not clock_.
  while (!gtk_window_has_toplevel_focus(GTK_WINDOW(main_window)) && g_get_monotonic_time() < give_up_us) {
    // Giving the focus to a window that is not yet viewable is an error in X, hence the check
    // first.
    if (gdk_window_is_viewable(main_window->window)) gtk_window_present(GTK_WINDOW(main_window));
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(1000);
  }
  if (!gtk_window_has_toplevel_focus(GTK_WINDOW(main_window))) GTEST_SKIP() << "the display gives no focus";
  Popup popup = named("focus");
  post(popup);
  // The entry is remembered when the popup's window opens, and the pointer is cleared once the
  // focus has been given back.
  EXPECT_EQ(manager_->window().saved_focus, entry);
  press("OK");
  EXPECT_EQ(manager_->window().saved_focus, nullptr);
  EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(main_window)), entry);
}

// The windows and fonts go at the end of the program: a displayed popup's
// window must go before them.
TEST_F(PopupManagerTest, ClosingTheWindowKeepsThePopupListedUnansweredForTheNextUpdate) {
  make_main_window(0, 0);
  Popup one = named("one");
  post(one);
  watch_window();
  manager_->close_window();
  EXPECT_TRUE(destroyed_);
  EXPECT_EQ(shown_text(), "none");
  EXPECT_FALSE(manager_->popup_shown());
  EXPECT_EQ(manager_->popup_list().size(), 1u);
  EXPECT_FALSE(one.display_info->answered);
  EXPECT_TRUE(answers_.empty());
  // Closing the window is neither an answer nor a withdrawal, so the same popup is displayed again
  // here.
  manager_->update_popups(false, false);
  EXPECT_EQ(shown_text(), "one");
}

TEST_F(PopupManagerTest, ThePacketOfAnUnknownActionIsReleasedUnapplied) {
  Popup popup = named("odd");
  // Posted by hand because post() has no way to give an action of 7. The packet is still taken
  // from the inbox, so deliver() comes to an end.
  post_gui_popup_packet(7, 0, popup);
  deliver();
  EXPECT_TRUE(manager_->popup_list().empty());
}

// Works without the fixture, as it reads the posted packet and needs neither a manager nor a
// display; it therefore empties the inbox itself.
TEST(GeneratedPopupTest, TheStartupTextIsPostedEscapedOnceAndTheOptionCleared) {
  take_gui_inbox();
  const ScopedTextOption text(opt::d_generate_popup, "Test <popup> & more");
  Gui::post_generated_popup();
  EXPECT_EQ(opt::d_generate_popup, nullptr);
  // The first call cleared the option, so this one finds no text and posts nothing.
  Gui::post_generated_popup();
  const std::vector<Popup> posted = take_posted_popups();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].message, "Test &lt;popup&gt; &amp; more");
  EXPECT_EQ(posted[0].group, 1);
  EXPECT_EQ(posted[0].repeat_interval_us, 0);
}

TEST_F(PopupManagerTest, WithARepeatTheGeneratedPopupShowsAgainThatLongAfterEachAnswer) {
  const ScopedTextOption text(opt::d_generate_popup, "again");
  const ScopedOption repeat(opt::d_generate_popup_repeat_s, 7);
  Gui::post_generated_popup();
  deliver();
  // The interval counts from each answer: answered at 100 s the popup returns at 107 s, and
  // answered then it is due at 114 s. The check at the top of the second round confirms the first
  // return.
  for (int answer = 0; answer < 2; ++answer) {
    SCOPED_TRACE(answer);
    ASSERT_EQ(shown_text(), "again");
    press("OK");
    EXPECT_EQ(shown_text(), "none");
    clock_.set_monotonic_us(clock_.monotonic_us() + 7 * kSecondUs - 1);
    manager_->update_popups(false, false);
    EXPECT_EQ(shown_text(), "none");
    clock_.set_monotonic_us(clock_.monotonic_us() + 1);
    manager_->update_popups(false, false);
  }
}

}  // namespace
