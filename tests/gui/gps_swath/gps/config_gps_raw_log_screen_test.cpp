// The raw GPS snapshot screen (window 75) on the real main window: the
// waiting popup, the snapshot text shown once its last piece arrives, and
// "Cancel" leaving the screen.
#include "gui/gps_swath/gps/config_gps_raw_log_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gps_swath/gps/config_gps_configuration_screen.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/gui_status_packets.h"
#include "support/debug_log_lines.h"
#include "support/posted_popups.h"
#include "thread_comm/queue_packet.h"

namespace Gui::test {
namespace {

using RawLogScreen = ConfigGPSRawLogScreen;

// Follows a GPS snapshot from the waiting popup to the text on screen. post_piece delivers the
// text piece by piece, as the GUI data would receive it, and the piece with a nonzero end mark
// completes it. Until then the screen shows nothing but the popup, whose answer 1 leaves the
// screen; afterwards that answer has no effect.
constexpr int kRawLogWindow = 75;
constexpr int kRawLogCallerWindow = 23;

class GpsRawLogScreenTest : public CropScreenTest {
 protected:
  static RawLogScreen& shown_screen() {
    return shown_from<RawLogScreen>(kRawLogCallerWindow, kRawLogWindow, -1, -1);
  }
  static void post_piece(const std::string& text, int32_t end) {
    // The tick takes the piece in at once, so the tests can look at the screen right after the
    // call.
    post_struct<GuiRawGpsTextPacket>(GUI_DATA_IN_TEXT_LINE, end, text);
    gui_data()->tick();
  }
};

TEST_F(GpsRawLogScreenTest, TheWaitingPopupStaysUntilTheLastPieceThenTheTextIsShown) {
  RawLogScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "GPS Communication Setup");
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, RawLogScreen::kWaitText);
  EXPECT_EQ(popups[0].buttons[0], "Cancel");
  EXPECT_TRUE(popups[0].active);
  take_log_lines();
  post_piece("$GPGGA,1", 0);
  EXPECT_TRUE(take_posted_popups().empty());
  // The first piece is held back: its end mark is 0, so the box stays empty and the popup is left
  // as it was.
  EXPECT_EQ(text_in(screen.text_box(RawLogScreen::kSnapshotBox)), "");
  post_piece("$GPRMC,2", 1);
  // Pieces are joined in order of arrival, each closed by a line break.
  EXPECT_EQ(text_in(screen.text_box(RawLogScreen::kSnapshotBox)), "$GPGGA,1\n$GPRMC,2\n");
  popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  // The popup is taken down by posting it again as not active.
  EXPECT_FALSE(popups[0].active);
  bool logged = false;
  // The whole snapshot goes to the log as one entry, so the search text spans the line break.
  for (const std::string& line : take_log_lines()) logged |= line.find("GPS Log: $GPGGA,1\n$GPRMC,2") != std::string::npos;
  EXPECT_TRUE(logged);
  // The popup is gone: a late answer leaves nothing.
  screen.on_popup_answer(0, 1);
  EXPECT_EQ(get_current_window(), kRawLogWindow);
}

TEST_F(GpsRawLogScreenTest, CancelWhileWaitingLeavesTheScreen) {
  RawLogScreen& screen = shown_screen();
  take_posted_popups();
  screen.on_popup_answer(0, 1);
  EXPECT_EQ(get_current_window(), kRawLogCallerWindow);
}

TEST_F(GpsRawLogScreenTest, TheCommunicationScreensUpEmptiesTheOldSnapshot) {
  // Leaves a finished snapshot in the GUI data before any screen asks for one.
  post_piece("$GPGGA,old", 1);
  ASSERT_FALSE(gui_data()->text_log().empty());
  shown_from<ConfigGPSConfigurationScreen>(22, kRawLogCallerWindow, -1, -1);
  // Up clears the old text on its way to window 75, so the new wait can't begin with the previous
  // snapshot. It also posts a capture command, which the loop at the end deletes.
  tap_up();
  EXPECT_EQ(get_current_window(), kRawLogWindow);
  EXPECT_TRUE(gui_data()->text_log().empty());
  while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
}

}  // namespace
}  // namespace Gui::test
