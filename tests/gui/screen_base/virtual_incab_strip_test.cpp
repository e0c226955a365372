// The simulated cab-switch strip: a release toggles the switch under it and
// posts the switch and lift bytes to the simulated in-cab module.
#include "gui/screen_base/virtual_incab_strip.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <chrono>
#include <utility>
#include <vector>

#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "support/scoped_option.h"

namespace Gui {
namespace {

// The switch and lift bytes of every in-cab state posted so far.
std::vector<std::pair<int, int>> posted_states() {
  std::vector<std::pair<int, int>> states;
  while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_pop()) {
    if (auto* incab = dynamic_cast<ThreadComm::comm_in_sim_virtual_incab*>(packet)) {
      states.emplace_back(incab->switch_status, incab->lift);
    }
    delete packet;
  }
  return states;
}

class VirtualIncabStripTest : public ::testing::Test {
 protected:
  void SetUp() override { posted_states(); }
  void TearDown() override { posted_states(); }
};

TEST_F(VirtualIncabStripTest, EachSwitchOffSetsItsBits) {
  struct Case {
    double x;
    int switch_byte;
    int lift_byte;
  };
  const Case cases[] = {{80, 0x80, 0}, {240, 0x22, 0}, {400, 0x01, 0}, {560, 0x00, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    VirtualIncabStrip strip;
    EXPECT_EQ(strip.switch_byte(), 0);
    EXPECT_TRUE(strip.release(c.x, 520, nullptr));
    EXPECT_EQ(posted_states(), (std::vector<std::pair<int, int>>{{c.switch_byte, c.lift_byte}}));
    EXPECT_TRUE(strip.release(c.x, 520, nullptr));
    EXPECT_EQ(posted_states(), (std::vector<std::pair<int, int>>{{0, 0}}));
  }
}

TEST_F(VirtualIncabStripTest, TheStripConsumesReleasesBetweenItsCellsWithoutToggling) {
  struct Case {
    double x;
    double y;
    bool consumed;
  };
  const Case cases[] = {
      {161, 520, true},   // between two cells
      {2, 479, true},     // the strip's top row, above the cells
      {400, 573, true},   // its last row
      {400, 575, false},  // below it
      {400, 478, false},  // above it
      {641, 520, false},  // right of it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    VirtualIncabStrip strip;
    EXPECT_EQ(strip.release(c.x, c.y, nullptr), c.consumed);
    EXPECT_TRUE(posted_states().empty());
    EXPECT_EQ(strip.switch_byte(), 0);
  }
}

TEST_F(VirtualIncabStripTest, CellEdgesCountAsInside) {
  VirtualIncabStrip strip;
  strip.release(163, 483, nullptr);  // Autoload's top left corner
  strip.release(159, 569, nullptr);  // Master Plant's bottom right corner
  EXPECT_EQ(strip.switch_byte(), 0x80 | 0x22);
}

TEST_F(VirtualIncabStripTest, TheStatesArePostedEverySecondWhileTheTimerRuns) {
  ScopedOption incab(opt::virtual_incab, 1);
  const auto start = std::chrono::steady_clock::now();
  start_virtual_incab_timer();
  start_virtual_incab_timer();  // a second start changes nothing
  std::vector<std::pair<int, int>> states;
  while (states.size() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    g_main_context_iteration(nullptr, TRUE);
    for (const auto& state : posted_states()) states.push_back(state);
  }
  stop_virtual_incab_timer();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0], (std::pair<int, int>{0, 0}));
  // One a second, from a single timer.
  EXPECT_GE(elapsed, std::chrono::milliseconds(1900));
}

}  // namespace
}  // namespace Gui
