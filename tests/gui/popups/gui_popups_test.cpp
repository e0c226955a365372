// The GUI links until the window manager takes them over: the switch of
// screens with its history, refused while a popup is shown, and the jump
// to the system status window posted to the GUI inbox.
#include "gui/popups/gui_popups.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "gui/popups/popup_manager.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/posted_popups.h"
#include "support/scoped_option.h"
#include "support/test_display.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Drives one GuiPopups, new for each test, and reads back what it did: the current window and the
// history directly, the jump requests as packets taken from the GUI inbox. That inbox and the
// audio one are process-wide, so both are emptied before and after each test; a leftover jump
// would otherwise turn up in the next result of jumps(). The popup test works through the
// process-wide popup manager, since that is the one show_window() heeds.
class GuiPopupsTest : public ::testing::Test {
 protected:
  void SetUp() override { clean(); }
  void TearDown() override { clean(); }
  static void clean() {
    take_gui_inbox();
    while (void* packet = ThreadComm::audio_in_pop()) release_packet(packet);
  }

  // The windows of the jumps posted since the last call.
  static std::vector<int32_t> jumps() {
    std::vector<int32_t> windows;
    for (const GuiJumpToWindowPacket& jump : take_gui_inbox().jumps) {
      EXPECT_EQ(jump.param1, 0);
      EXPECT_EQ(jump.param2, 0);
      EXPECT_EQ(jump.param3, -1);
      windows.push_back(jump.window);
    }
    return windows;
  }

  GuiPopups popups_;
};

TEST_F(GuiPopupsTest, ShowWindowKeepsTheHistoryAndTheCurrentWindowId) {
  EXPECT_EQ(popups_.current_window_id(), -1) << "before the first switch";
  ASSERT_TRUE(popups_.show_window(5, 12, 0, false, -1));
  ASSERT_TRUE(popups_.show_window(40, 1, 2, true, 3));
  EXPECT_EQ(popups_.current_window_id(), 40);
  EXPECT_EQ(popups_.windows().current(), (ShownWindow{40, 1, 2, 3}));
  // The history holds the window that was left, with the parameters it was shown with, and not the
  // current one: after 5 and then 40 its single entry is 5.
  ASSERT_EQ(popups_.windows().history().size(), 1u);
  EXPECT_EQ(popups_.windows().history().back(), (ShownWindow{5, 12, 0, -1}));
  // A refused switch returns false and leaves the state alone: 202 is turned down and 40 stays
  // current.
  EXPECT_FALSE(popups_.show_window(202, 0, 0, true, -1));
  EXPECT_EQ(popups_.current_window_id(), 40);
}

TEST_F(GuiPopupsTest, ShowWindowIsRefusedWhileAPopupIsShown) {
  if (!init_test_display()) GTEST_SKIP() << "no display";
  Gui::Popup popup;
  popup.post();
  // post() queues a packet; the popup counts as shown once the manager has been handed it. The
  // cancel below takes the same path.
  Gui::update_popup_list(ThreadComm::gui_in_pop());
  ASSERT_TRUE(Gui::popup_shown());
  EXPECT_FALSE(popups_.show_window(40, 0, 0, true, -1));
  EXPECT_EQ(popups_.current_window_id(), -1);

  popup.cancel();
  Gui::update_popup_list(ThreadComm::gui_in_pop());
  ASSERT_FALSE(Gui::popup_shown());
  EXPECT_TRUE(popups_.show_window(40, 0, 0, true, -1));
}

TEST_F(GuiPopupsTest, SystemStatusRequestJumpsToDiagnosticsUnlessADiagnosticsOrLogWindowIsCurrent) {
  struct Case {
    int32_t current;
    bool jumps;
  };
  // The cases sit on both sides of each bound: 87 and 108 lie just outside the range 88 to 107 and
  // jump, while 88, 95 and 107 lie inside it and do not. 157 is the log window, apart from that
  // range.
  for (const Case c : {Case{0, true}, Case{87, true}, Case{88, false}, Case{95, false}, Case{107, false},
                       Case{108, true}, Case{157, false}}) {
    SCOPED_TRACE(c.current);
    ASSERT_TRUE(popups_.show_window(c.current, 3, 0, false, -1));
    // The request comes from another thread, and the join ensures that its packet is in the inbox
    // before jumps() looks.
    std::thread([this] { popups_.show_system_status_window(); }).join();
    EXPECT_EQ(jumps(), c.jumps ? std::vector<int32_t>{88} : std::vector<int32_t>());
  }
}

TEST_F(GuiPopupsTest, SystemStatusRequestTracesTheCurrentWindowAndTheJump) {
  const ScopedOption trace(opt::d_window, 1);
  // Earlier lines are discarded, as the comparisons below expect the exact list.
  take_log_line_texts();
  ASSERT_TRUE(popups_.show_window(12, 0, 0, false, -1));
  popups_.show_system_status_window();
  EXPECT_EQ(take_log_line_texts(),
            (std::vector<std::string>{"show_system_status_window current=12 DIAG_FIRST=88 DIAG_LAST=107 LOG=157",
                                      "show_system_status_window jump_to_window(DIAG=88)"}));
  ASSERT_TRUE(popups_.show_window(88, 0, 0, false, -1));
  popups_.show_system_status_window();
  EXPECT_EQ(take_log_line_texts(),
            std::vector<std::string>{"show_system_status_window current=88 DIAG_FIRST=88 DIAG_LAST=107 LOG=157"});
}

}  // namespace
