// The row modules' gyro yaw relay on any aux-data messages, with polls and
// time steps in between. Input: a first byte whose bit 0 switches the
// logging event on, then steps of a head byte (bit 7 set: a poll; else a
// message of (head & 15) bytes that follow), each after a time step of a
// little-endian 16-bit count of milliseconds. Every packet the relay posts
// is one whole packet 46 with flags of 0 or 1 and a status below 4.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "comm/drivers/srm_gyro_relay.h"
#include "options/options.h"
#include "packets/planter_control_packets.h"

namespace {

int64_t g_relay_now_us = 0;

bool check_gyro_packet(std::span<const uint8_t> body) {
  if (body.size() != sizeof(PlanterControlSrmGyroPacket)) std::abort();
  PlanterControlSrmGyroPacket packet;
  std::memcpy(&packet, body.data(), sizeof packet);
  if (packet.type != PLANTER_CONTROL_IN_SRM_GYRO || packet.status > 3 || packet.valid_a > 1) std::abort();
  if (packet.valid_b < 0 || packet.valid_b > 1) std::abort();
  if (packet.time_a > g_relay_now_us || packet.time_b > g_relay_now_us) std::abort();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  opt::log_srm_gyro_data = data[0] & 1;
  g_relay_now_us = 10'000'000;
  Comm::SrmGyroRelay relay(check_gyro_packet);
  std::size_t at = 1;
  while (at + 3 <= size) {
    const uint8_t head = data[at];
    g_relay_now_us += int64_t{1000} * (data[at + 1] | data[at + 2] << 8);
    at += 3;
    if ((head & 0x80) != 0) {
      relay.poll(g_relay_now_us);
      continue;
    }
    const std::size_t length = head & 0x0F;
    if (length > size - at) break;
    relay.on_aux_data(g_relay_now_us, std::span<const uint8_t>(data + at, length));
    at += length;
  }
  opt::log_srm_gyro_data = 0;
  return 0;
}
