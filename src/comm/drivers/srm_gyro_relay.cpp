/*
 * Merges yaw messages into one held reading per side, A and B, and posts the result as a packet.
 * on_aux_data folds each message in and then calls report, which returns early while the last
 * packet is too recent; poll drops silent sides and forces a report. The held flags say that a
 * value belongs to the current reporting window, so report clears them after posting. The valid
 * flags outlive the window and fall in poll.
 */
#include "comm/drivers/srm_gyro_relay.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "comm/datasets/planter_control_post.h"
#include "comm/drivers/row_module_messages.h"
#include "comm/module_record.h"
#include "comm/row_bus_events.h"
#include "event/event_bus.h"
#include "options/options.h"
#include "packets/packet_bytes.h"
#include "packets/planter_control_packets.h"

namespace Comm {
namespace {

constexpr uint8_t kGyroKindYawAB = 4;
constexpr std::size_t kGyroYawBOffset = 3;
constexpr std::size_t kGyroYawABBytes = 5;

// The stronger of a held yaw and a new one; magnitudes in 32 bits, so
// -32768 is the strongest of all.
void hold_stronger(int16_t& held_yaw, int32_t held, int16_t yaw) {
  // The sign survives: with -300 held, 250 is ignored and -301 replaces it. Equal magnitudes keep
  // the older yaw.
  if (held == 0 || std::abs(int32_t{yaw}) > std::abs(int32_t{held_yaw})) held_yaw = yaw;
}

}  // namespace

SrmGyroRelay::SrmGyroRelay() : post_(post_to_planter_control) {}

bool SrmGyroRelay::status_outranks(uint8_t a, uint8_t b) {
  static constexpr std::array<int, 4> kRank = {0, 1, 3, 2};
  return a < kRank.size() && b < kRank.size() && kRank[a] > kRank[b];
}

void SrmGyroRelay::on_aux_data(int64_t now_usec, std::span<const uint8_t> message) {
  // Only kinds 0 and 4 of at least 3 bytes carry a yaw; the others are ignored.
  int16_t yaw = 0;
  if (!gyro_yaw_of_aux_data(message, &yaw)) return;
  const ModuleRecord record(message);
  const auto kind = static_cast<uint8_t>(record.byte(2) & 0x0Fu);
  // A kind 4 message without all of yaw B is dropped before any member changes, so its yaw A is
  // not taken either.
  if (kind == kGyroKindYawAB && !record.held(kGyroYawABBytes)) return;
  const auto status = static_cast<uint8_t>((record.byte(2) >> 4) & 0x03u);

  hold_stronger(yaw_a_, held_a_, yaw);
  // Must run before held_a_ is set: the first message after a report takes its status even when it
  // is lower.
  if (held_a_ == 0 || status_outranks(status, status_)) status_ = status;
  time_a_ = now_usec;
  valid_a_ = 1;
  held_a_ = 1;
  if (kind == kGyroKindYawAB) {
    hold_stronger(yaw_b_, held_b_, static_cast<int16_t>(record.word16(kGyroYawBOffset)));
    time_b_ = now_usec;
    valid_b_ = 1;
    held_b_ = 1;
  }
  report(now_usec, false);
}

void SrmGyroRelay::poll(int64_t now_usec) {
  bool cleared = false;
  if (valid_a_ != 0 && now_usec - time_a_ >= kStaleUs) {
    valid_a_ = 0;
    held_a_ = 0;
    cleared = true;
  }
  if (valid_b_ != 0 && now_usec - time_b_ >= kStaleUs) {
    valid_b_ = 0;
    held_b_ = 0;
    cleared = true;
  }
  if (cleared) report(now_usec, true);
}

void SrmGyroRelay::report(int64_t now_usec, bool forced) {
  if (opt::log_srm_gyro_data != 0 && valid_a_ != 0) {
    auto event = std::make_shared<veltrin::event::AccelAndGyroDataEvent>();
    // Comes before the interval check, so messages whose packet is held back are still published.
    build_srm_gyro_sample(static_cast<uint64_t>(now_usec), yaw_a_, event->message());
    veltrin::event::EventBus::instance().publish(event);
  }
  const int64_t since = now_usec - last_report_;
  if (!forced && since < kReportIntervalUs) return;

  PlanterControlSrmGyroPacket packet;
  std::memset(&packet, 0, sizeof packet);
  packet.type = PLANTER_CONTROL_IN_SRM_GYRO;
  packet.yaw_a = yaw_a_;
  packet.status = status_;
  packet.valid_a = valid_a_;
  packet.time_a = time_a_;
  packet.time_b = time_b_;
  packet.yaw_b = yaw_b_;
  packet.valid_b = valid_b_;
  post_(packet_bytes(packet));
  last_report_ = now_usec;
  // An early return above skips this, so peaks add up: 120, -340 and 90 in one window post -340.
  held_a_ = 0;
  held_b_ = 0;
}

}  // namespace Comm
