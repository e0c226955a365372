// A row module's part of the CAN test: its test values, sent once, and on
// the first module the bursts of echo messages.
#include <array>
#include <cstdint>

#include "comm/framing/incab_packet.h"
#include "comm/framing/packet_log.h"
#include "comm/periph/can_test_data.h"
#include "comm/periph/periph_srm.h"
#include "packets/comm_in_packets.h"

namespace Comm {
namespace {

// Builds the two kinds of message of the CAN test from the state in can_test_. A command's values
// are stored and marked pending, then written out once. Echo messages carry a running sequence
// number that on_echo checks when they come back.
constexpr uint32_t kSrmCanTestConfigKey = 0xF20D;
constexpr uint32_t kSrmEchoTestKey = 465;
constexpr char kSrmCanTestTraceLabel[] = "SRM CAN test: ";

}  // namespace

void PeriphSrm::set_can_test_config(const ThreadComm::comm_in_can_test& command) {
  can_test_.burst_size = command.burst_size();
  can_test_.value_a = command.test_value_a;
  can_test_.value_b = command.test_value_b;
  can_test_.pending = true;
}

int PeriphSrm::build_can_test_config(std::span<uint8_t> packet) {
  const auto data = can_test_start_data(can_test_.value_a, can_test_.value_b);
  const int length = write_can_message(packet, kSrmCanTestConfigKey, data);
  // Nothing was written, so pending stays set and the values remain due for a later call.
  if (length == 0) return 0;
  log_incab_packet(packet.first(static_cast<std::size_t>(length)), kSrmCanTestTraceLabel, kPacketSent);
  can_test_.pending = false;
  return length;
}

int PeriphSrm::build_echo(std::span<uint8_t> packet) {
  const auto data = can_test_sequence_data(can_test_.next_sequence);
  const int length = write_can_message(packet, kSrmEchoTestKey, data);
  if (length == 0) return 0;
  // Both counters move only after a message was written, so a failed write leaves no gap in the
  // sequence.
  ++can_test_.next_sequence;
  ++can_test_.sent_in_burst;
  return length;
}

}  // namespace Comm
