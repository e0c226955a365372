// The seed data screen (window 8): one panel per counted row, four to a
// line, labelled and showing its seed-tube count; the list scrolls a line
// at a time; Enter ("Reset") posts the seed counter reset without a
// question; Back leaves.
#include "gui/test_stand/seed_diagnostics_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/sections/service/seed_counter_section.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_live_records.h"
#include "support/posted_popups.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

// Drives the screen from both ends: a seed counter record is posted as live data and ticked into
// the GUI data, then the sections, boxes and pixels of the shown screen are read back. Taps go the
// other way and end as packets in the data processing inbox, which a helper drains into serialised
// strings. That inbox outlives a single test, so the fixture empties it before and after. Counts
// have to be posted and ticked before the screen is shown or updated, since the sections follow
// the row count.
constexpr int kSeedDataWindow = 8;

// Empties the inbox and returns the system commands in the order they were posted. Packets of
// other kinds are dropped, so a caller sees nothing of them.
std::vector<std::string> take_system_command_bytes() {
  std::vector<std::string> commands;
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    // The packet's leading 32-bit word tells its kind and has to be checked before the cast to a
    // system command.
    if (*static_cast<const int32_t*>(packet) == PROC_CMD_SYSTEM_COMMAND) {
      commands.push_back(static_cast<const SystemCommandPacket*>(packet)->command.SerializeAsString());
    }
    // Popping hands the packet over, so it is released here whatever its kind. The serialised
    // string is a copy and stays usable.
    release_data_proc_packet(packet);
  }
  return commands;
}

class SeedDiagnosticsScreenTest : public ConfigScreenTest {
 protected:
  void SetUp() override {
    // The base fixture comes up first and goes down last, so the inbox is drained while it is in
    // place.
    ConfigScreenTest::SetUp();
    take_system_command_bytes();
  }
  void TearDown() override {
    take_system_command_bytes();
    ConfigScreenTest::TearDown();
  }
  static void post_counts(int rows, int32_t first_count) {
    GuiSeedCountersRecord record{};
    record.row_count = rows;
    // Consecutive counts make a row recognisable by its number: with a first count of 1000, row
    // index 4 holds 1004.
    for (int r = 0; r < rows; ++r) record.second[static_cast<std::size_t>(r)] = first_count + r;
    post_block(GUI_DATA_IN_SEED_COUNTERS, record);
    gui_data()->tick();
  }
  static SeedDiagnosticsScreen& shown_screen() {
    // Window 88 is shown first so that there is a window for Back to return to.
    show_window(88, 0, 0, 1, -1);
    SeedDiagnosticsScreen& screen = show_registry_screen<SeedDiagnosticsScreen>(kSeedDataWindow);
    gui_data()->tick();
    return screen;
  }
};

TEST_F(SeedDiagnosticsScreenTest, EachCountedRowShowsItsCountFourToALine) {
  post_counts(32, 1000);
  SeedDiagnosticsScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Seed Tube Data");
  const std::vector<Section*>& shown = screen.sections().visible();
  // Indexes 3 and 4 are read below, so a short list has to stop the test here.
  ASSERT_GE(shown.size(), 8u);
  auto& first = dynamic_cast<SeedCounterSection&>(*shown[0]);
  auto& fifth = dynamic_cast<SeedCounterSection&>(*shown[4]);
  EXPECT_EQ(first.rect(), (Rect{4, 54, 132, 69}));
  // Sections are 132 wide and start at x 4, so the fourth one begins at 400. The fifth wraps to
  // the next line, at y 54 + 69 = 123.
  EXPECT_EQ(shown[3]->rect().x, 4 + 3 * 132);
  EXPECT_EQ(fifth.rect().y, 54 + 69);
  EXPECT_EQ(text_in(first.text_boxes()[SeedCounterSection::kLabelBox]), "Row 1");
  EXPECT_EQ(text_in(first.text_boxes()[SeedCounterSection::kCountBox]), "1000");
  EXPECT_EQ(text_in(fifth.text_boxes()[SeedCounterSection::kLabelBox]), "Row 5");
  EXPECT_EQ(text_in(fifth.text_boxes()[SeedCounterSection::kCountBox]), "1004");
  EXPECT_EQ(text_in(screen.enter_box()), "Reset");

  ImageSurface image;
  screen.draw(image.cr());
  EXPECT_EQ(image.at(4 + 21 + 3, 54 + 32 + 3), (Pixel{224, 224, 224})) << "the count box";
}

TEST_F(SeedDiagnosticsScreenTest, ThirtyTwoRowsOverflowAndDownScrollsALine) {
  post_counts(32, 1);
  SeedDiagnosticsScreen& screen = shown_screen();
  EXPECT_TRUE(screen.sections().is_overflowing());
  EXPECT_FALSE(screen.sections().can_scroll_up());
  tap_down();
  EXPECT_TRUE(screen.sections().can_scroll_up());
  auto& top = dynamic_cast<SeedCounterSection&>(*screen.sections().visible()[0]);
  // Rows count from zero here, so 4 is the section labelled "Row 5".
  EXPECT_EQ(top.row(), 4) << "one line of four";
  tap_up();
  EXPECT_FALSE(screen.sections().can_scroll_up());
}

TEST_F(SeedDiagnosticsScreenTest, CountsAboveTheLimitShowTheLimitAndNoRowsShowNothing) {
  post_counts(1, 1'234'567);
  SeedDiagnosticsScreen& screen = shown_screen();
  auto& row = dynamic_cast<SeedCounterSection&>(*screen.sections().visible().at(0));
  EXPECT_EQ(text_in(row.text_boxes()[SeedCounterSection::kCountBox]), "999999");
  post_counts(0, 0);
  // The screen is already showing, so it has to be updated by hand to take in the new row count of
  // zero.
  screen.update(gui_data(), 0);
  EXPECT_TRUE(screen.sections().visible().empty());
}

TEST_F(SeedDiagnosticsScreenTest, ResetPostsTheSeedCounterCommandWithoutAQuestionAndBackLeaves) {
  post_counts(4, 10);
  SeedDiagnosticsScreen& screen = shown_screen();
  // Popups left from showing the screen are thrown away, so the check below sees just those caused
  // by the tap.
  take_posted_popups();
  tap_enter();
  // Comparing the whole vector also proves that exactly one command was posted.
  EXPECT_EQ(take_system_command_bytes(), std::vector<std::string>{std::string("\x20\x04", 2)});
  EXPECT_TRUE(take_posted_popups().empty());
  EXPECT_EQ(get_current_window(), kSeedDataWindow);
  screen.back();
  EXPECT_EQ(get_current_window(), 88);
}

}  // namespace
}  // namespace Gui::test
