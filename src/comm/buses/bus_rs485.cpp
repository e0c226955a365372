// The RS-485 row bus: one slot per frame on both channels.
#include "comm/buses/bus_rs485.h"

#include <algorithm>
#include <string>
#include <utility>

#include "comm/buses/rs485_response.h"
#include "comm/drivers/driver.h"
#include "comm/periph/rs485_registry.h"
#include "comm/sources/data_source.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "util/crc16.h"
#include "util/hex_bytes.h"

namespace Comm {
namespace {

constexpr double kMicrosPerSecond = 1e6;

bool packet_log_on() { return opt::d_rs485_packet || opt::d_detailed_log; }
bool verbose_errors_on() { return opt::d_rs485 || opt::d_detailed_log; }

void mark(const char* name) {
  if (opt::d_rs485_frame_ts) debug_log_timestamp(name);
}

long whole_seconds(int64_t time_us) { return static_cast<long>(time_us / 1'000'000); }
long micro_part(int64_t time_us) { return static_cast<long>(time_us % 1'000'000); }

}  // namespace

BusRs485::BusRs485(Rs485Registry& registry, DataSource& channel_a, DataSource& channel_b, const CommModes& modes,
                   ClockSource& clock)
    : registry_(registry),
      sources_{&channel_a, &channel_b},
      modes_(modes),
      clock_(clock),
      sim_slot_count_(std::max(opt::sim_slot_count_effective, 1)) {}

void BusRs485::collect_statistics(PeriphStats& stats) { registry_.fill_rs485_periph_stats(stats); }

int BusRs485::frame_length_ms() const {
  int longest = 0;
  for (const rs485_periph* periph : registry_.periphs()) {
    if (periph->active) longest = std::max(longest, periph->frame_length_ms);
  }
  return longest > 0 ? longest : opt::frame_len_ms;
}

bool BusRs485::detect() { return run_slot() > 0; }

// Both channels are read and checked before any on_response hook runs; then good responses are
// handed over, and only then is the next slot chosen and written. A failed slot with a request
// still open is not left: current_slot_ stays and the open request goes out again.
int BusRs485::run_slot() {
  registry_.rs485_discovery();
  mark("New RS485 Frame");
  // A hook may restart the cycle; the rest of this slot's receive side still serves this slot.
  const int slot = current_slot_;
  std::array<ChannelPass, 2> passes{};
  for (int channel = 0; channel < 2; ++channel) receive(slot, channel, passes[static_cast<std::size_t>(channel)]);
  const int responses = hand_over(slot, passes);
  // A failure alone does not cause a retry: failed_attempt closes the request when it gives up,
  // and the cycle then moves on. While one channel is retried, the other gets no new request.
  const bool retry = (passes[0].failed || passes[1].failed) && retry_pending(slot);
  if (!retry) advance();
  for (int channel = 0; channel < 2; ++channel) send(channel, retry);
  return responses;
}

void BusRs485::enable() {
  for (Driver* driver : drivers()) driver->enable(1);
  registry_.reset_rs485_periphs();
}

// With a slot_count of 8 current_slot_ becomes 8, and the next advance() outside demo mode gives 9
// % 8 = 1. The clamp keeps the value within 0 to kRs485SlotCount.
void BusRs485::restart_cycle() { current_slot_ = std::clamp(opt::slot_count, 0, kRs485SlotCount); }

int BusRs485::take_received_count() { return std::exchange(received_count_, 0); }

// Takes effect at the next advance() in demo mode; a current slot beyond the new count is folded
// back by the modulo there, so slot 6 with a count of 4 gives 7 % 4 = 3.
bool BusRs485::set_sim_slot_count(int count) {
  if (count < 1) return false;
  sim_slot_count_ = count;
  return true;
}

void BusRs485::receive(int slot, int channel, ChannelPass& pass) {
  rs485_periph* periph = registry_.periph_in_slot(channel, slot);
  // Only a periph with an open request is read. An early return leaves pass with neither a failure
  // nor good bytes, so the channel causes no retry and hands nothing over.
  if (periph == nullptr || !periph->active || !periph->awaiting_response) return;
  const int count = read_channel(channel, *periph);
  const std::span<const uint8_t> bytes = std::span(read_buffer_).first(static_cast<std::size_t>(std::max(count, 0)));
  if (packet_log_on()) {
    debug_printf(DLOG_TS "rs485 chan %i, periph: %s, read: %i { %s }\n", clock_.wall_us(), channel,
                 periph->name.c_str(), count, hex_dump_block(bytes).c_str());
  }
  const int64_t now_us = clock_.monotonic_us();
  periph->receive_time_us = now_us;
  // An empty read is normal when a file is replayed, so it is not checked and adds no error; the
  // request stays open.
  if (bytes.empty() && modes_.file_demo() && !modes_.row_bus_simulated()) return;

  // The address given to the check is the one written into the request, so a later change of
  // periph->address makes no difference.
  const Rs485Check check =
      check_rs485_response(bytes, *periph, {.check_header = !modes_.demo(), .address = periph->request[1]});
  log_check(*periph, check, bytes);
  for (int window = 0; window < RS485_WINDOW_COUNT; ++window) {
    if (check.has(static_cast<Rs485Window>(window))) record(*periph, static_cast<Rs485Window>(window), now_us);
  }
  if (check.good) {
    pass.good_bytes = check.count;
    return;
  }
  pass.failed = true;
  failed_attempt(*periph);
}

// Simulated modules answer through their hooks, a file replay yields nothing here, and otherwise
// the channel's source is read. A negative count from the source passes through the min and is
// dealt with by receive().
int BusRs485::read_channel(int channel, rs485_periph& periph) {
  int count = 0;
  if (modes_.row_bus_simulated()) {
    if (periph.hooks->has_sim()) count = periph.hooks->sim_read(periph, read_buffer_);
  } else if (!modes_.file_demo()) {
    count = sources_[static_cast<std::size_t>(channel)]->read(read_buffer_);
  }
  return std::min(count, kRs485ReadSize);
}

void BusRs485::log_check(const rs485_periph& periph, const Rs485Check& check, std::span<const uint8_t> bytes) {
  const int64_t now = clock_.wall_us();
  const bool verbose = verbose_errors_on();
  const char* name = periph.name.c_str();
  const std::string frame =
      verbose ? hex_dump_block(std::span(periph.response).first(static_cast<std::size_t>(std::max(check.count, 0))))
              : std::string();
  if (check.has(RS485_WINDOW_START_BYTE_MISSING)) {
    if (verbose) {
      debug_printf(DLOG_TS "RS485 ERROR: %s: start byte of response packet not found, received %i bytes, { %s }\n", now,
                   name, static_cast<int>(bytes.size()), hex_dump_block(bytes).c_str());
    } else {
      debug_printf(DLOG_TS "RS485 ERROR: %s: start byte of response packet not found, received %i bytes\n", now, name,
                   static_cast<int>(bytes.size()));
    }
  }
  if (check.has(RS485_WINDOW_PARTIAL)) {
    // An expected length of 0 marks a response that ended before its header was complete, so there
    // is no length to report.
    if (check.expected == 0) {
      debug_printf(DLOG_TS "RS485 ERROR: %s partial packet (not enough data for crc1), received %i bytes\n", now, name,
                   check.count);
    } else {
      debug_printf(DLOG_TS
                   "RS485 ERROR: %s partial packet (not enough data for packet), received %i bytes, expected %i\n",
                   now, name, check.count, check.expected);
    }
  }
  if (check.has(RS485_WINDOW_HEADER_CRC)) {
    if (verbose) {
      debug_printf(DLOG_TS "RS485 ERROR: crc1 error in response packet, received %i bytes { %s }\n", now, check.count,
                   frame.c_str());
    } else {
      debug_printf(DLOG_TS "RS485 ERROR: crc1 error in response packet, received %i bytes\n", now, check.count);
    }
  }
  if (check.has(RS485_WINDOW_WRONG_ADDRESS)) debug_printf(DLOG_TS "RS485 ERROR: received packet from wrong TK\n", now);
  if (check.has(RS485_WINDOW_LENGTH)) {
    if (check.data2_len > kRs485MaxData2) {
      if (verbose) {
        debug_printf(DLOG_TS "RS485 ERROR: data2_len of %i is out of bounds { %s }\n", now, check.data2_len,
                     frame.c_str());
      } else {
        debug_printf(DLOG_TS "RS485 ERROR: data2_len of %i is out of bounds\n", now, check.data2_len);
      }
    }
    if (check.data3_len > kRs485MaxData3) {
      if (verbose) {
        debug_printf(DLOG_TS "RS485 ERROR: data3_len of %i is out of bounds { %s }\n", now, check.data3_len,
                     frame.c_str());
      } else {
        debug_printf(DLOG_TS "RS485 ERROR: data3_len of %i is out of bounds\n", now, check.data3_len);
      }
    }
  }
  if (check.has(RS485_WINDOW_DATA2_CRC)) {
    if (verbose) {
      debug_printf(
          DLOG_TS
          "RS485 ERROR: crc2 error in response packet, calc = 0x%x, expected = 0x%x, received %i bytes { %s }\n",
          now, check.data2_calc, check.data2_received, check.count, frame.c_str());
    } else {
      debug_printf(DLOG_TS
                   "RS485 ERROR: crc2 error in response packet, calc = 0x%x, expected = 0x%x, received %i bytes\n",
                   now, check.data2_calc, check.data2_received, check.count);
    }
  }
  if (check.has(RS485_WINDOW_DATA3_CRC)) {
    if (verbose) {
      debug_printf(
          DLOG_TS
          "RS485 ERROR: crc3 error in response packet, calc = 0x%x, expected = 0x%x, received %i bytes { %s }\n",
          now, check.data3_calc, check.data3_received, check.count, frame.c_str());
    } else {
      debug_printf(DLOG_TS
                   "RS485 ERROR: crc3 error in response packet, calc = 0x%x, expected = 0x%x, received %i bytes\n",
                   now, check.data3_calc, check.data3_received, check.count);
    }
  }
}

void BusRs485::record(rs485_periph& periph, Rs485Window window, int64_t now_us) {
  periph.windows[static_cast<std::size_t>(window)].push(static_cast<int32_t>(now_us / 1'000'000));
}

// Counts a bad attempt and decides whether the request is dropped. The time runs from when the
// request was made, as retries do not renew request_time_us: with a timeout_s of 0.5, a failure
// after 0.6 seconds gives up and one after 0.4 leaves the request open for a retry.
void BusRs485::failed_attempt(rs485_periph& periph) {
  ++periph.error_count;
  const int64_t now_us = clock_.monotonic_us();
  const double elapsed = static_cast<double>(now_us - periph.request_time_us) / kMicrosPerSecond;
  bool give_up = false;
  if (periph.error_count > kMaxErrorCount) {
    const int64_t now = clock_.wall_us();
    debug_printf(DLOG_TS "WARNING, error count exceeded 100, timeout should have caught this\n", now);
    debug_printf(DLOG_TS "packet start time = %ld seconds, %ld usec\n", now, whole_seconds(periph.request_time_us),
                 micro_part(periph.request_time_us));
    debug_printf(DLOG_TS "current time = %ld seconds, %ld usec\n", now, whole_seconds(now_us), micro_part(now_us));
    debug_printf(DLOG_TS "Shutting down %s as it is not repsonding due to error count\n", now, periph.name.c_str());
    give_up = true;
  }
  if (elapsed < 0) debug_printf(DLOG_TS "WARNING, negative elapsed time %f\n\n", clock_.wall_us(), elapsed);
  // A negative elapsed time cannot be compared with the limit, so it counts as a timeout. A
  // nonzero partial_len holds off the time limit but not the error limit above.
  if ((elapsed > periph.timeout_s || elapsed < 0) && periph.partial_len == 0) give_up = true;
  if (!give_up) return;
  // One give-up per attempt, however many reasons it has.
  periph.active = false;
  periph.responded = false;
  periph.awaiting_response = false;
  // The flags are cleared before the hook runs, so it sees a closed request, and anything it sets
  // on the periph stays set.
  periph.hooks->on_error(periph, RS485_ERROR_TIMEOUT);
}

int BusRs485::hand_over(int slot, const std::array<ChannelPass, 2>& passes) {
  if (registry_.periph_in_slot(0, slot) != nullptr || registry_.periph_in_slot(1, slot) != nullptr) {
    registry_.prune_rs485_periph_counters();
  }
  int responses = 0;
  for (int channel = 0; channel < 2; ++channel) {
    const ChannelPass& pass = passes[static_cast<std::size_t>(channel)];
    rs485_periph* periph = registry_.periph_in_slot(channel, slot);
    // The state is read again after the earlier hook: if channel 0's response deactivates the
    // periph of channel 1, that periph's good response is dropped here.
    if (periph == nullptr || !periph->active || !periph->awaiting_response || pass.failed || pass.good_bytes <= 0) {
      continue;
    }
    record(*periph, RS485_WINDOW_RECEIVED, periph->receive_time_us);
    periph->responded = true;
    mark("++handling recv data");
    periph->hooks->on_response(*periph);
    ++responses;
    ++received_count_;
    mark("--handling recv data");
    // Cleared after the hook, so a value on_response puts there is lost; new requests are opened
    // through get_request in send().
    periph->awaiting_response = false;
  }
  return responses;
}

bool BusRs485::retry_pending(int slot) const {
  for (int channel = 0; channel < 2; ++channel) {
    const rs485_periph* periph = registry_.periph_in_slot(channel, slot);
    if (periph != nullptr && periph->awaiting_response) return true;
  }
  return false;
}

void BusRs485::advance() {
  // The count is held at 1 or more, as a modulo by 0 is undefined. With 4 slots, slot 3 is
  // followed by 0; with 1, the slot stays 0.
  const int slot_count = std::max(modes_.demo() ? sim_slot_count_ : opt::slot_count, 1);
  current_slot_ = (current_slot_ + 1) % slot_count;
  // Periphs get the slot before send() runs, because it goes into the third request byte.
  for (rs485_periph* periph : registry_.periphs()) periph->slot = current_slot_;

  const int64_t now_us = clock_.monotonic_us();
  const int64_t duration_us = previous_slot_us_ ? now_us - *previous_slot_us_ : 0;
  if (opt::d_rs485 && previous_slot_us_ && duration_us > kLongSlotUs) {
    debug_printf(DLOG_TS "Warning, long slot time: %.3fs\n", clock_.wall_us(), duration_us / kMicrosPerSecond);
  }
  previous_slot_us_ = now_us;
  if (opt::d_rs485_frame_ts || packet_log_on()) {
    debug_printf(DLOG_TS "**** Slot = %i, Timestamp = %.3lfs, slot duration = %.3fs\n", clock_.wall_us(), current_slot_,
                 now_us / kMicrosPerSecond, duration_us / kMicrosPerSecond);
  }
}

// Writes the request for the current slot. In a retry only an open request is sent. Otherwise an
// open request left from earlier is sent again as it stands, and get_request is asked only when
// none is open.
void BusRs485::send(int channel, bool retry) {
  rs485_periph* periph = registry_.periph_in_slot(channel, current_slot_);
  if (periph == nullptr || !periph->active || periph->partial_len > 0) return;
  if (retry) {
    if (!periph->awaiting_response) return;
  } else if (!periph->awaiting_response) {
    // Command slots, reply buckets, data length and timeout start empty, so the hook sets only
    // what it needs and nothing of these carries over from the last request.
    std::fill_n(periph->request.begin() + kRs485CommandOffset, kRs485CommandSlots * kRs485CommandSize, uint8_t{0});
    periph->reply_buckets.fill(0);
    periph->request_data_len = 0;
    periph->timeout_s = 0;
    mark("++getting transmit data");
    if (periph->hooks->get_request(*periph)) {
      periph->awaiting_response = true;
      // A new request starts its own error count and time limit, which failed_attempt measures
      // against; retries pass this block by.
      periph->error_count = 0;
      periph->request_time_us = clock_.monotonic_us();
    }
    mark("--getting transmit data");
    if (!periph->awaiting_response) return;
  }
  // File demo: the module data comes from the simulation sources; nothing is written or counted.
  if (modes_.file_demo() && !modes_.row_bus_simulated()) return;

  std::span<uint8_t> request(periph->request);
  request[0] = kRs485RequestStart;
  request[1] = static_cast<uint8_t>(periph->address);
  request[2] = static_cast<uint8_t>(periph->slot);
  // The CRC covers bytes 1 to 17, without the start byte or the appended data, and is stored low
  // byte first: 0x1234 gives 0x34 at 18 and 0x12 at 19. It is worked out for each sending, after
  // the address and slot are in place.
  const uint16_t crc = crc16_ccitt(request.subspan(1, 17));
  request[18] = static_cast<uint8_t>(crc);
  request[19] = static_cast<uint8_t>(crc >> 8);
  ++periph->send_count;
  // A negative length sends the header alone, and one above kRs485MaxRequestData is cut to that
  // limit.
  const auto data_len = static_cast<std::size_t>(std::clamp(periph->request_data_len, 0, kRs485MaxRequestData));
  const std::span<const uint8_t> frame = request.first(kRs485RequestHeaderSize + data_len);
  if (modes_.row_bus_simulated()) {
    if (periph->hooks->has_sim()) periph->hooks->sim_write(*periph, frame);
  } else {
    sources_[static_cast<std::size_t>(channel)]->write(frame);
  }
  if (packet_log_on()) {
    debug_printf(DLOG_TS "rs485 chan %i, periph %s, send %i { %s }\n", clock_.wall_us(), channel, periph->name.c_str(),
                 static_cast<int>(frame.size()), hex_dump_block(frame).c_str());
  }
  record(*periph, RS485_WINDOW_SENT, clock_.monotonic_us());
}

}  // namespace Comm
