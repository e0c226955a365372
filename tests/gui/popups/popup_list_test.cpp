// The GUI's popup list: one popup per id, replaced or withdrawn by later
// requests, shown one at a time, its callback run once it has gone.
#include "gui/popups/popup_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds requests straight to a PopupList, with no window or inbox, and checks the outcome of each
// and which popup comes to the front. A request with show false is a withdrawal; a callback is set
// if an answers vector is given, and that vector must outlive it. A popup goes from receive() to
// show_next(), which puts it on screen, and then to answer(), which takes it off and hands its
// callback back for the test to run.
GuiPopup request(int32_t id, bool show, const std::string& message, std::vector<std::string>* answers = nullptr) {
  GuiPopup popup;
  popup.id_kind = GUI_POPUP_ID_BY_CALLER;
  popup.id = id;
  popup.show = show;
  popup.message = message;
  if (answers != nullptr) {
    popup.callback = [answers, message](int32_t button) { answers->push_back(message + " " + std::to_string(button)); };
  }
  return popup;
}

TEST(PopupListTest, ALaterRequestWithTheSameIdReplacesOrWithdrawsTheListedPopup) {
  using Outcome = PopupList::Outcome;
  struct Case {
    const char* name;
    bool first_on_screen;
    bool second_show;
    Outcome outcome;
    std::size_t listed;
    const char* front_message;
  };
  const Case cases[] = {
      {"shown again while waiting", false, true, Outcome::kReplaced, 1, "second"},
      {"withdrawn while waiting", false, false, Outcome::kWithdrawn, 0, nullptr},
      {"shown again while on screen", true, true, Outcome::kReplacedOnScreen, 1, "second"},
      {"withdrawn while on screen", true, false, Outcome::kReplacedOnScreen, 1, "second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopupList list;
    EXPECT_EQ(list.receive(request(7, true, "first")), Outcome::kAdded);
    // Being on screen decides what the second request does: a waiting popup is withdrawn at once,
    // while one on screen stays listed even when show is false, and takes the new message.
    if (c.first_on_screen) list.show_next();
    EXPECT_EQ(list.receive(request(7, c.second_show, "second")), c.outcome);
    EXPECT_EQ(list.size(), c.listed);
    // Returns the popup already on screen if there is one, otherwise brings up the next one
    // waiting, so both kinds of case are read the same way.
    const GuiPopup* front = list.show_next();
    if (c.front_message == nullptr) {
      EXPECT_EQ(front, nullptr);
    } else {
      ASSERT_NE(front, nullptr);
      EXPECT_EQ(front->message, c.front_message);
    }
  }
}

TEST(PopupListTest, RequestsDifferingInIdOrIdKindAreSeparatePopupsAndAWithdrawalOfNoneIsDropped) {
  PopupList list;
  EXPECT_EQ(list.receive(request(7, false, "nothing to withdraw")), PopupList::Outcome::kDropped);
  list.receive(request(7, true, "seven"));
  list.receive(request(8, true, "eight"));
  // Id and id kind form the key together: this popup has id 7 as well, yet it is added beside the
  // first and makes three.
  GuiPopup own_id = request(7, true, "seven of the GUI");
  own_id.id_kind = GUI_POPUP_ID_UNPOSTED;
  EXPECT_EQ(list.receive(std::move(own_id)), PopupList::Outcome::kAdded);
  EXPECT_EQ(list.size(), 3u);
}

TEST(PopupListTest, PopupsAreShownOneAtATimeInPostingOrderAndAnsweredOnce) {
  std::vector<std::string> answers;
  PopupList list;
  list.receive(request(1, true, "one", &answers));
  list.receive(request(2, true, "two", &answers));
  EXPECT_EQ(list.on_screen(), nullptr);
  EXPECT_FALSE(list.answer(1));  // nothing on screen

  ASSERT_NE(list.show_next(), nullptr);
  EXPECT_EQ(list.show_next()->message, "one");  // stays until answered
  const std::function<void()> first = list.answer(2);
  EXPECT_EQ(list.on_screen(), nullptr);
  EXPECT_TRUE(answers.empty());  // run by the caller, once the popup has gone
  first();
  EXPECT_EQ(answers, std::vector<std::string>{"one 2"});

  EXPECT_EQ(list.show_next()->message, "two");
  // answer() gives an empty function when nothing is on screen, and calling that would throw; the
  // show_next() above has put "two" there.
  list.answer(1)();
  EXPECT_EQ(answers, (std::vector<std::string>{"one 2", "two 1"}));
  EXPECT_EQ(list.size(), 0u);
  EXPECT_EQ(list.show_next(), nullptr);
}

TEST(PopupListTest, AWithdrawnPopupIsNeverAnswered) {
  std::vector<std::string> answers;
  PopupList list;
  list.receive(request(1, true, "on screen", &answers));
  list.receive(request(2, true, "waiting", &answers));
  list.show_next();
  // Neither the waiting popup's callback nor the one carried by this request may run, so the
  // single answer left is that of popup 1.
  list.receive(request(2, false, "withdrawn", &answers));
  list.answer(1)();
  EXPECT_EQ(list.show_next(), nullptr);
  EXPECT_EQ(answers, std::vector<std::string>{"on screen 1"});
}

}  // namespace
