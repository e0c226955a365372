// The switch toggle test screen (window 174): one row per in-cab switch with
// its counted changes, refreshed at every GUI tick, and Enter clearing the
// counters through one system command.
#include "gui/planter_setup/hidden/switch_toggle_test_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/sections/service/switch_toggle_sections.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_incab_status.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

constexpr int kToggleWindow = 174;
constexpr int kTogglePreviousWindow = 5;
// Switch positions, used as indexes in transitions[switch][from][to]; [kOff][kOn] counts the
// changes from off to on.
constexpr int kOff = 0;
constexpr int kOn = 1;
constexpr int kAuto = 2;

class SwitchToggleScreenTest : public ConfigScreenTest {
 protected:
  // Shows the previous window first, so that leaving the test screen has a known window to go back
  // to.
  SwitchToggleTestScreen& shown_screen() {
    show_window(kTogglePreviousWindow, 0, 0, 1, -1);
    show_window(kToggleWindow, 0, 0, 1, -1);
    return screen_of_window<SwitchToggleTestScreen>(kToggleWindow);
  }
  // The tick has to follow the post: it hands the record on to the GUI data that the screen shows.
  static void post_switches(const incab_status_t& record) {
    post_block(GUI_DATA_IN_GPS_GYRO_DATA, record);
    gui_data()->tick();
  }
  // A section of another type gives an empty vector, and a box without text gives "", so a wrong
  // row fails the comparison instead of crashing. The position must be below the number of
  // sections.
  static std::vector<std::string> row_texts(SwitchToggleTestScreen& screen, int position) {
    auto* section = dynamic_cast<SwitchToggleCounterSection*>(screen.list().sections()[position]);
    std::vector<std::string> texts;
    if (section == nullptr) return texts;
    for (TextBox& box : section->text_boxes()) texts.emplace_back(box.text() != nullptr ? box.text() : "");
    return texts;
  }
  // Empties the inbox and keeps the system commands. The leading 32-bit word of a packet is its
  // type and is read before the cast. Other packets are released too, and a command is copied
  // before its packet goes.
  static std::vector<veltrin::protobuf::SystemCommand> take_commands() {
    std::vector<veltrin::protobuf::SystemCommand> commands;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      if (*static_cast<const int32_t*>(packet) == PROC_CMD_SYSTEM_COMMAND) {
        commands.push_back(static_cast<const SystemCommandPacket*>(packet)->command);
      }
      release_data_proc_packet(packet);
    }
    return commands;
  }
};

TEST_F(SwitchToggleScreenTest, EachSwitchRowShowsItsSixChangesAndThePlantAndSwathHaveNoAutoColumns) {
  incab_status_t record;
  for (int s = 0; s < kCabSwitchCount; ++s) {
    auto& t = record.transitions[static_cast<std::size_t>(s)];
    // The tens digit names the switch and the last digit the change, so a swapped row or column
    // shows in the text: 24 is switch 2 going from on to auto.
    t[kOff][kOn] = 10 * s + 1;
    t[kOff][kAuto] = 10 * s + 2;
    t[kOn][kOff] = 10 * s + 3;
    t[kOn][kAuto] = 10 * s + 4;
    t[kAuto][kOff] = 10 * s + 5;
    t[kAuto][kOn] = 10 * s + 6;
  }
  post_switches(record);
  SwitchToggleTestScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Switch Toggle Test");
  EXPECT_EQ(text_in(screen.header(2)), "Off ->\nAuto");
  EXPECT_EQ(screen.header(6).rect(), (Rect{456, 54, 70, 36}));
  // Ends the test on a wrong count, because the rows are indexed below.
  ASSERT_EQ(screen.list().sections().size(), 5u);
  // The record holds counts for the auto changes as well, but the row must show dashes for them.
  EXPECT_EQ(row_texts(screen, 0), (std::vector<std::string>{"Plant", "1", "--", "3", "--", "--", "--"}));
  EXPECT_EQ(row_texts(screen, 1), (std::vector<std::string>{"Left", "21", "22", "23", "24", "25", "26"}));
  EXPECT_EQ(row_texts(screen, 2), (std::vector<std::string>{"Center", "31", "32", "33", "34", "35", "36"}));
  EXPECT_EQ(row_texts(screen, 3), (std::vector<std::string>{"Right", "41", "42", "43", "44", "45", "46"}));
  // The rows do not follow the switch numbers: 11 and 13 belong to switch 1, which is listed last.
  EXPECT_EQ(row_texts(screen, 4), (std::vector<std::string>{"Swath", "11", "--", "13", "--", "--", "--"}));
  EXPECT_EQ(screen.list().sections()[0]->rect().y, 91);
  EXPECT_EQ(screen.enter_box().text(), std::string("Reset\nCounters"));
  // All five rows fit: neither arrow.
  EXPECT_FALSE(screen.up_shows_arrow());
  EXPECT_FALSE(screen.down_shows_arrow());

  ImageSurface image;
  screen.draw(image.cr());
  // Between the plant and left rows a white separator line.
  const int line_y = screen.list().sections()[1]->rect().y - 2;  // 125
  EXPECT_TRUE(near(image.at(300, line_y), {255, 255, 255})) << image.at(300, line_y);
}

TEST_F(SwitchToggleScreenTest, AToggleShowsAtTheNextTickAndEnterPostsOneSwitchCounterReset) {
  incab_status_t record;
  post_switches(record);
  SwitchToggleTestScreen& screen = shown_screen();
  // Text 0 is the switch's name, so text 1 is its first counter, off to on.
  EXPECT_EQ(row_texts(screen, 0)[1], "0");
  record.transitions[0][kOff][kOn] = 1;
  post_switches(record);
  EXPECT_EQ(row_texts(screen, 0)[1], "1");
  // Drops commands posted before, so that the count below covers Enter alone.
  take_commands();
  tap_enter();
  const auto commands = take_commands();
  ASSERT_EQ(commands.size(), 1u);
  ASSERT_EQ(commands[0].reset_counter_size(), 1);
  EXPECT_EQ(commands[0].reset_counter(0), veltrin::protobuf::SystemCommand::INCAB_SWITCH_COUNTER);
  // Resetting keeps the screen open; the tap further down is what leaves it.
  EXPECT_EQ(get_current_window(), kToggleWindow);
  tap(590, 430);
  EXPECT_EQ(get_current_window(), kTogglePreviousWindow);
}

}  // namespace
}  // namespace Gui::test
