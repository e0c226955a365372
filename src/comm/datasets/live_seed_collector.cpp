// The live-seed collector.
#include "comm/datasets/live_seed_collector.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>

#include "comm/datasets/data_set_events.h"
#include "comm/drivers/driver.h"
#include "comm/drivers/row_module_messages.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/dc_post.h"
#include "comm/module_record.h"
#include "config_manager/module_row_map.h"
#include "event/event_bus.h"
#include "packets/dc_live_seed_packets.h"

namespace Comm {
namespace {

// PGN_DU_SRM_LiveSeedControl, data page 0.
constexpr uint32_t kLiveSeedControlPgn = 0xB2;
// Sub bit 3: every outgoing module message carries the transmit flag.
constexpr uint32_t kTransmitFlag = uint32_t{1} << 27;
constexpr int kFirstModuleAddress = 32;
constexpr int kLastModule = 54;
constexpr int kLastRow = 53;
constexpr std::size_t kControlDataOffset = kIncabHeaderLength;
// The largest value that fits in 12 bits; post_display_packet puts the characterization in the
// four bits above it.
constexpr uint32_t kPercentCap = 4095;

// The fields of one live-seed message.
struct LiveSeedFields {
  uint32_t seed_time[3];
  uint32_t characterization[3];
  uint32_t nominal_time;
  uint32_t nominal_distance_x4;
};

// The 64-bit word holds three 10-bit seed times from bit 0, three 4-bit characterizations from bit
// 32, then the nominal time at bit 44 and the distance at bit 54. Slot k of both arrays describes
// the same seed.
LiveSeedFields read_fields(std::span<const uint8_t> message) {
  const uint64_t v = ModuleRecord(message).word64();
  LiveSeedFields fields{};
  for (unsigned k = 0; k < 3; ++k) {
    fields.seed_time[k] = bit_field(v, 10 * k, 10);
    fields.characterization[k] = bit_field(v, 32 + 4 * k, 4);
  }
  fields.nominal_time = bit_field(v, 44, 10);
  fields.nominal_distance_x4 = bit_field(v, 54, 8);
  return fields;
}

}  // namespace

uint16_t live_seed_percent(uint32_t seed_time, uint32_t nominal_seed_time) {
  if (nominal_seed_time == 0) return 0;
  // Adding half the divisor makes the integer division round: 50 against a nominal 80 gives (5000
  // + 40) / 80 = 63 for an exact 62.5.
  const uint32_t percent = (seed_time * 100 + nominal_seed_time / 2) / nominal_seed_time;
  return static_cast<uint16_t>(std::min(percent, kPercentCap));
}

LiveSeedCollector::LiveSeedCollector(const ThreadComm::ModuleRowMap& row_map, DcPoster& poster, ClockSource& clock)
    : row_map_(row_map), poster_(poster), next_send_us_(clock.monotonic_us()) {}

void LiveSeedCollector::start(int64_t now_usec, const LiveSeedStartRequest& request) {
  if (request.mode != LiveSeedMode::kLogging && mode_ != LiveSeedMode::kDisplay) return;
  mode_ = request.mode;
  state_ = LiveSeedState::kStartPending;
  // The row followed before gets no stop here. Its next message no longer matches row_, and
  // on_live_seed then queues the stop.
  row_ = request.row;
  marker_ = request.marker;
  // Makes a control frame due at once instead of at the end of the running period.
  next_send_us_ = now_usec;
}

void LiveSeedCollector::stop(int64_t now_usec, LiveSeedMode mode) {
  if (mode != LiveSeedMode::kLogging && mode_ != LiveSeedMode::kDisplay) return;
  // Must be saved before row_ is cleared. With no row followed this stores -1, which next_frame
  // takes as no stop to send.
  stop_row_ = row_;
  mode_ = LiveSeedMode::kDisplay;
  state_ = LiveSeedState::kIdle;
  row_ = -1;
  next_send_us_ = now_usec;
}

void LiveSeedCollector::on_live_seed(int64_t time_usec, int row, std::span<const uint8_t> message) {
  if (row < 0 || row > kLastRow || message.size() < kRowModulePayloadBytes) return;
  if (row != row_) {
    // Holds one row only, so the latest sender wins; a row overwritten here is queued again by its
    // next message.
    stop_row_ = row;
    return;
  }
  if (mode_ == LiveSeedMode::kLogging) {
    publish_event(time_usec, message);
  } else {
    post_display_packet(time_usec, message);
  }
}

void LiveSeedCollector::publish_event(int64_t time_usec, std::span<const uint8_t> message) const {
  auto event = std::make_shared<veltrin::event::LiveSeedDataEvent>();
  if (!build_live_seed(static_cast<uint64_t>(time_usec), static_cast<uint32_t>(row_), message, event->message())) {
    return;
  }
  veltrin::event::EventBus::instance().publish(event);
}

void LiveSeedCollector::post_display_packet(int64_t time_usec, std::span<const uint8_t> message) {
  const LiveSeedFields fields = read_fields(message);
  ThreadComm::DcLiveSeedDataPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_LIVE_SEED_DATA, 0, time_usec};
  // Bit 0 is set in each packet and the 10-bit nominal time fills bits 6 to 15: a nominal time of
  // 80 gives 5120 + 1 = 5121.
  packet.flags_nominal_time = static_cast<uint16_t>(1u | (fields.nominal_time << 6));
  packet.nominal_distance_x4 = static_cast<uint8_t>(fields.nominal_distance_x4);
  int count = 0;
  // The marker goes in ahead of the seeds, and the state change keeps later packets from repeating
  // it. Marker 3 on row 12 gives 3 + 12 * 256 = 3075. With three seeds behind it, a packet holds
  // at most four entries.
  if (state_ == LiveSeedState::kStartPending) {
    state_ = LiveSeedState::kRunning;
    packet.entries[count++] = {static_cast<uint16_t>((marker_ & 0xFF) | ((row_ & 0xFF) << 8)),
                               ThreadComm::kLiveSeedMarkerWord};
  }
  for (int k = 0; k < 3; ++k) {
    const uint32_t characterization = fields.characterization[k];
    // A zero characterization marks a slot without a seed. The packet is posted even if all three
    // are skipped.
    if (characterization == 0) continue;
    const uint32_t seed_time = fields.seed_time[k];
    // Seed time 50, nominal 80 and characterization 2 give the words 100 and 2 * 4096 + 63 = 8255.
    packet.entries[count++] = {
        static_cast<uint16_t>(seed_time * 2),
        static_cast<uint16_t>((characterization << 12) | live_seed_percent(seed_time, fields.nominal_time))};
  }
  packet.count = static_cast<uint8_t>(count);
  std::array<uint8_t, sizeof packet> body{};
  std::memcpy(body.data(), &packet, sizeof packet);
  poster_.post(body);
}

int LiveSeedCollector::next_frame(int64_t now_usec, std::span<uint8_t> frame) {
  if (frame.size() < static_cast<std::size_t>(kControlFrameSize)) return 0;
  frame[kControlDataOffset] = 0;
  if (now_usec < next_send_us_) return 0;
  // Moves to the first period boundary after now, so missed periods are skipped and not sent in a
  // burst. With 1,000,000 due and now at 1,120,000, the next is 1,150,000. The period is used up
  // even when there turns out to be nothing to send.
  next_send_us_ += ((now_usec - next_send_us_) / kControlPeriodUs + 1) * kControlPeriodUs;
  // A pending start goes first; a queued stop waits until the state leaves kStartPending.
  if (state_ == LiveSeedState::kStartPending) return fill_control(frame, row_, true) ? kControlFrameSize : 0;
  if (stop_row_ < 0) return 0;
  const int result = fill_control(frame, stop_row_, false) ? kControlFrameSize : 0;
  // Cleared even if no frame could be built, so a row without a module is not tried again until it
  // is heard from.
  stop_row_ = -1;
  return result;
}

bool LiveSeedCollector::fill_control(std::span<uint8_t> frame, int row, bool start) const {
  const std::optional<int> module = ThreadComm::row_to_module(row_map_, row);
  // Checked before the frame is filled, and it keeps the destination address within 32 to 86.
  if (!module || *module < 0 || *module > kLastModule) return false;
  std::fill_n(frame.begin(), kControlFrameSize, uint8_t{0});
  frame[1] = 2;
  set_incab_id(frame, (static_cast<uint32_t>(kIdGroupCan) << 28) | kTransmitFlag);
  set_j1939_pgn(frame, kLiveSeedControlPgn);
  set_j1939_destination(frame, static_cast<uint8_t>(*module + kFirstModuleAddress));
  frame[kControlDataOffset] = 0;
  frame[kControlDataOffset + 1] = start ? 1 : 0;
  // Comes last because the CRC depends on the data bytes written above.
  complete_incab_packet(frame.first(kControlFrameSize));
  return true;
}

}  // namespace Comm
