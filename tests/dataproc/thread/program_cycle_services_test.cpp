// The program's calls of the thread's record where they carry logic of
// their own: the replay state packet, jumps through the GUI links and the
// mapping control thread's start, stop and join.
#include "dataproc/thread/program_cycle_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dataproc/replay/replay_state.h"
#include "dataproc/thread/mapping_thread_link.h"
#include "packets/gui_links.h"
#include "packets/gui_packets.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

class ProgramServicesMappingLink final : public MappingThreadLink {
 public:
  bool start(std::string* error) override {
    calls.push_back("start");
    if (!startable) *error = "no threads left";
    return startable;
  }
  void request_stop() override { calls.push_back("stop"); }
  void join() override { calls.push_back("join"); }

  bool startable = true;
  std::vector<std::string> calls;
};

class ProgramServicesGuiLinks final : public GuiLinks {
 public:
  void post_popup(GuiPopup) override {}
  bool show_window(int32_t, int32_t, int32_t, bool, int32_t) override { return true; }
  void show_system_status_window() override {}
  int32_t current_window_id() const override { return -1; }
  void jump_to_window(int32_t window, int32_t param1, int32_t param2) override {
    jumps.push_back(std::to_string(window) + " " + std::to_string(param1) + " " + std::to_string(param2));
  }
  std::vector<std::string> jumps;
};

class ProgramCycleServicesTest : public ::testing::Test {
 protected:
  ~ProgramCycleServicesTest() override {
    set_mapping_thread_link(nullptr);
    set_gui_links(nullptr);
    while (void* packet = ThreadComm::gui_in_pop()) release_packet(packet);
  }

  ProgramCycleServices services_;
};

TEST_F(ProgramCycleServicesTest, TheReplayStateReachesTheGuiAsThirtyPackedBytes) {
  ReplayState state;
  state.kind = kReplayRecordFound;
  state.gps_seconds = 1234;
  state.latitude = 41.5;
  state.longitude = -93.25;
  state.ground_speed = 5.5f;
  state.nominal_seed_time_ms = 120;
  services_.post_replay_state(state);
  void* packet = ThreadComm::gui_in_pop();
  ASSERT_NE(packet, nullptr);
  const auto* bytes = static_cast<const uint8_t*>(packet);
  EXPECT_EQ(*reinterpret_cast<const int32_t*>(bytes), GUI_DATA_IN_PLANTING_DATA_STATE);
  ReplayState received;
  std::memcpy(&received, bytes + sizeof(int32_t), sizeof(received));
  EXPECT_EQ(received.kind, kReplayRecordFound);
  EXPECT_EQ(received.gps_seconds, 1234);
  EXPECT_EQ(received.latitude, 41.5);
  EXPECT_EQ(received.longitude, -93.25);
  EXPECT_EQ(received.ground_speed, 5.5f);
  EXPECT_EQ(received.nominal_seed_time_ms, 120);
  release_packet(packet);
}

TEST_F(ProgramCycleServicesTest, JumpsGoThroughTheInstalledGuiLinks) {
  services_.jump_to_window(5, 3, 0);  // none installed: nothing
  ProgramServicesGuiLinks links;
  set_gui_links(&links);
  services_.jump_to_window(76, 0, 0);
  EXPECT_EQ(links.jumps, std::vector<std::string>{"76 0 0"});
}

TEST_F(ProgramCycleServicesTest, TheMappingThreadIsJoinedOnlyWhenItStarted) {
  std::string error;
  EXPECT_TRUE(services_.start_mapping_thread(&error));  // none installed: nothing to start
  EXPECT_FALSE(services_.mapping_thread_running());

  ProgramServicesMappingLink link;
  link.startable = false;
  set_mapping_thread_link(&link);
  EXPECT_FALSE(services_.start_mapping_thread(&error));
  EXPECT_EQ(error, "no threads left");
  EXPECT_FALSE(services_.mapping_thread_running());
  services_.request_mapping_thread_stop();

  link.startable = true;
  EXPECT_TRUE(services_.start_mapping_thread(&error));
  EXPECT_TRUE(services_.mapping_thread_running());
  services_.request_mapping_thread_stop();
  services_.join_mapping_thread();
  EXPECT_FALSE(services_.mapping_thread_running());
  EXPECT_EQ(link.calls, (std::vector<std::string>{"start", "start", "stop", "join"}));
}

}  // namespace
