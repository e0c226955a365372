// The program's calls of the thread's record where they carry logic of
// their own: the replay state packet, jumps as GUI packets and the mapping
// control thread's start, stop and join.
#include "dataproc/thread/program_links/program_cycle_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dataproc/replay/replay_state.h"
#include "dataproc/thread/program_links/mapping_thread_link.h"
#include "packets/gui_packets.h"
#include "support/posted_popups.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Stands in for the mapping control thread and writes down the calls that reach it, so the tests
// can compare their order without a real thread. Tests install it through a global pointer, and
// the services under test then call it to start, stop and join. The other tests read the GUI inbox
// to see what the services posted. The fixture removes the pointer and empties the inbox at the
// end, because both outlive a test.
class ProgramServicesMappingLink final : public MappingThreadLink {
 public:
  // The error text is written only when the start is refused, and the pointer must then be valid.
  bool start(std::string* error) override {
    calls.push_back("start");
    if (!startable) *error = "no threads left";
    return startable;
  }
  void request_stop() override { calls.push_back("stop"); }
  // Returns at once without waiting. The limit is recorded so that a test can check how long the
  // services are willing to wait.
  bool join(std::chrono::milliseconds limit) override {
    calls.push_back("join " + std::to_string(limit.count()));
    return ends;
  }
  bool left_running() const override { return !ends; }

  bool startable = true;
  // Set to false to play a thread that does not end within the limit; join() then fails and
  // left_running() is true.
  bool ends = true;
  std::vector<std::string> calls;
};

class ProgramCycleServicesTest : public ::testing::Test {
 protected:
  // The installed link is a local of the test body and is already gone here. Clearing the pointer
  // in this body comes before services_ is destroyed, so nothing can reach the dead link through
  // it.
  ~ProgramCycleServicesTest() override {
    set_mapping_thread_link(nullptr);
    take_gui_inbox();
  }

  ProgramCycleServices services_;
};

TEST_F(ProgramCycleServicesTest, TheReplayStateReachesTheGuiAsThirtyPackedBytes) {
  ReplayState state;
  state.kind = kReplayRecordFound;
  state.gps_seconds = 1234;
  // This value and the other fractions have exact binary forms, so the checks below can compare
  // for equality.
  state.latitude = 41.5;
  state.longitude = -93.25;
  state.ground_speed = 5.5f;
  state.nominal_seed_time_ms = 120;
  services_.post_replay_state(state);
  void* packet = ThreadComm::gui_in_pop();
  ASSERT_NE(packet, nullptr);
  const auto* bytes = static_cast<const uint8_t*>(packet);
  EXPECT_EQ(*reinterpret_cast<const int32_t*>(bytes), GUI_DATA_IN_PLANTING_DATA_STATE);
  // Copied out of the packet because the state starts four bytes in, where its 64-bit members need
  // not be aligned.
  ReplayState received;
  std::memcpy(&received, bytes + sizeof(int32_t), sizeof(received));
  EXPECT_EQ(received.kind, kReplayRecordFound);
  EXPECT_EQ(received.gps_seconds, 1234);
  EXPECT_EQ(received.latitude, 41.5);
  EXPECT_EQ(received.longitude, -93.25);
  EXPECT_EQ(received.ground_speed, 5.5f);
  EXPECT_EQ(received.nominal_seed_time_ms, 120);
  // Popping hands the packet to the test, which must give it back to the pool.
  release_packet(packet);
}

TEST_F(ProgramCycleServicesTest, AJumpIsPostedToTheGuiInbox) {
  services_.jump_to_window(76, 4, 5);
  const GuiInboxContent inbox = take_gui_inbox();
  ASSERT_EQ(inbox.jumps.size(), 1u);
  EXPECT_EQ(inbox.jumps[0].window, 76);
  EXPECT_EQ(inbox.jumps[0].param1, 4);
  EXPECT_EQ(inbox.jumps[0].param2, 5);
  // jump_to_window() takes two parameters, so the packet's third is filled with -1.
  EXPECT_EQ(inbox.jumps[0].param3, -1);
  EXPECT_EQ(inbox.others, 0);
}

// Goes through four situations in turn: no link, a link that refuses to start, a normal start and
// end, and a thread that does not end.
TEST_F(ProgramCycleServicesTest, TheMappingThreadIsJoinedOnlyWhenItStarted) {
  std::string error;
  // With no link the start succeeds, but the thread does not count as running. Callers must not
  // take the result as proof of a running thread.
  EXPECT_TRUE(services_.start_mapping_thread(&error));  // none installed: nothing to start
  EXPECT_FALSE(services_.mapping_thread_running());

  ProgramServicesMappingLink link;
  link.startable = false;
  set_mapping_thread_link(&link);
  EXPECT_FALSE(services_.start_mapping_thread(&error));
  EXPECT_EQ(error, "no threads left");
  EXPECT_FALSE(services_.mapping_thread_running());
  // The refused start left nothing running, so this request must not reach the link. The call list
  // below shows it: no stop stands between the two starts.
  services_.request_mapping_thread_stop();

  link.startable = true;
  EXPECT_TRUE(services_.start_mapping_thread(&error));
  EXPECT_TRUE(services_.mapping_thread_running());
  services_.request_mapping_thread_stop();
  EXPECT_TRUE(services_.join_mapping_thread());
  EXPECT_FALSE(services_.mapping_thread_running());
  // The two starts are the refused and the successful one, and the join passes a limit of 15000
  // ms.
  EXPECT_EQ(link.calls, (std::vector<std::string>{"start", "start", "stop", "join 15000"}));
  link.ends = false;
  ASSERT_TRUE(services_.start_mapping_thread(&error));
  EXPECT_FALSE(services_.join_mapping_thread()) << "a thread that does not end in time is left";
}

}  // namespace
