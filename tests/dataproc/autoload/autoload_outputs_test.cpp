// The posting auto-load outputs: each result reaches its inbox whole.
#include "dataproc/autoload/autoload_outputs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "audio/audio_packet.h"
#include "dataproc/autoload/autoload_mode_packet.h"
#include "packets/comm_in_packets.h"
#include "packets/comm_in_sv_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Takes ownership of the popped packet, so it is freed even when an ASSERT leaves the test early.
// An empty inbox gives a null pointer, which the drain loop and the final check rely on.
std::unique_ptr<ThreadComm::CommInPacket> autoload_outputs_next_command() {
  return std::unique_ptr<ThreadComm::CommInPacket>(ThreadComm::comm_in_pop());
}

// Empties an inbox that never waits.
void autoload_outputs_drain(void* (*pop)()) {
  while (void* packet = pop()) release_packet(packet);
}

TEST(AutoloadOutputsTest, CommandsReachTheDataCommunicationThread) {
  // The body is empty because each returned pointer frees its packet when the condition has been
  // evaluated. Leftover commands would otherwise come out ahead of the three posted below.
  while (autoload_outputs_next_command() != nullptr) {
  }
  PostingAutoloadOutputs outputs;
  outputs.set_autoload_mode(1, 2.5f);
  outputs.srm_command(16);
  outputs.quick_start(1);

  const auto mode = autoload_outputs_next_command();
  // The cast gives null for a packet of another type, so the ASSERT must come before any field is
  // read. The raw pointer is valid only while mode owns the packet.
  const auto* autoload_mode = dynamic_cast<const ThreadComm::comm_in_set_autoload_mode*>(mode.get());
  ASSERT_NE(autoload_mode, nullptr);
  EXPECT_EQ(autoload_mode->type(), ThreadComm::COMM_IN_SET_AUTOLOAD_MODE);
  EXPECT_EQ(autoload_mode->mode, 1);
  EXPECT_EQ(autoload_mode->speed, 2.5f);

  const auto srm = autoload_outputs_next_command();
  ASSERT_NE(srm, nullptr);
  EXPECT_EQ(srm->type(), ThreadComm::COMM_IN_SUB_SRM);
  EXPECT_EQ(ThreadComm::comm_in_word0(*srm), 16);

  const auto quick = autoload_outputs_next_command();
  const auto* quick_start = dynamic_cast<const ThreadComm::comm_in_sv_quick_start*>(quick.get());
  ASSERT_NE(quick_start, nullptr);
  EXPECT_EQ(quick_start->type(), ThreadComm::COMM_IN_SUB_SV);
  // quick_start(1) travels as command 2, with its argument in value.
  EXPECT_EQ(quick_start->command, 2);
  EXPECT_EQ(quick_start->value, 1);
  EXPECT_EQ(ThreadComm::comm_in_pop(), nullptr);
}

TEST(AutoloadOutputsTest, StateStopAndAlertReachTheirInboxes) {
  autoload_outputs_drain(ThreadComm::planter_control_in_try_pop);
  autoload_outputs_drain(ThreadComm::audio_in_pop);
  PostingAutoloadOutputs outputs;
  AutoloadModePacket packet;
  packet.active = 1;
  packet.cal_id = 12;
  // This single mark is found again below as byte 129 of the raw packet, which pins where the
  // array lies in it.
  packet.not_loaded[53][1] = 1;
  outputs.autoload_state(packet);
  outputs.stop_calibration(12);
  outputs.play_alert();

  // Packets another test left behind go first.
  void* state = ThreadComm::wait_data_comm_packet();
  // The packet type is read from the first four bytes. This inbox is read through a waiting call,
  // so the loop stops at the state packet instead of draining first.
  while (state != nullptr && *static_cast<const int32_t*>(state) != ThreadComm::DC_PACKET_TYPE_AUTOLOAD_MODE) {
    release_packet(state);
    state = ThreadComm::wait_data_comm_packet();
  }
  ASSERT_NE(state, nullptr);
  // The comparison covers the whole packet, including the fields left at their defaults.
  EXPECT_EQ(std::memcmp(state, &packet, sizeof packet), 0);
  EXPECT_EQ(static_cast<const uint8_t*>(state)[129], 1);
  release_packet(state);

  void* stop = ThreadComm::planter_control_in_try_pop();
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(static_cast<const PlanterControlStopCalPacket*>(stop)->type, PLANTER_CONTROL_IN_STOP_CAL_OR_TEST);
  EXPECT_EQ(static_cast<const PlanterControlStopCalPacket*>(stop)->id, 12);
  release_planter_control_packet(stop);

  void* alert = ThreadComm::audio_in_pop();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(static_cast<const AudioPacket*>(alert)->type, AUDIO_IN_PLAY_ALERT);
  release_packet(alert);
}

}  // namespace
