/*
 * Keeps the list of subscriber queues and turns streamed seed records into messages on them.
 * subscribe asks the source's modules for a row, or announces the row itself, and then records the
 * queue. The process methods unpack a packet, date each seed back from the packet's time and find
 * the queue by row and kind. The connector stream names its row only in markers, so current_row_
 * carries over from one packet to the next. Messages enter a queue through push, which enforces
 * the limit.
 */
#include "dataproc/monitors/seed_sensing/live_seed_monitors.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "packets/comm_in_srm_packets.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_cx_packets.h"
#include "packets/dc_live_seed_packets.h"
#include "packets/dc_tk_packets.h"
#include "thread_comm/queue_packet.h"

namespace {

constexpr int32_t kLiveSeedSystemReady = 2;
constexpr int32_t kLiveSeedViewerMode = 3;
constexpr int32_t kLiveSeedTestStandMode = 4;
constexpr uint16_t kLiveSeedMarkerCode = 0xF000;
constexpr uint16_t kLiveSeedSpacingMask = 0x0FFF;
constexpr int64_t kLiveSeedHalfMillisecondUs = 500;
constexpr int kLiveSeedTkFlagByte = 16;
constexpr int kLiveSeedTkSpeedByte = 18;
constexpr uint8_t kLiveSeedTkSpeedGiven = 0x01;
// A speed byte of 48 becomes 48 * 0.25 / 12 = 1.0.
constexpr double kLiveSeedQuarterInchesToFeet = 0.25 / 12.0;

// The entries are plain bytes, so memcpy avoids a misaligned read. Both fields are taken in the
// host's byte order.
LiveSeedRecord live_seed_record_at(const uint8_t* bytes) {
  LiveSeedRecord record{};
  std::memcpy(&record.duration, bytes, sizeof record.duration);
  std::memcpy(&record.code, bytes + 2, sizeof record.code);
  return record;
}

// The sum of the seeds' durations of a group, from which each seed is dated back.
int64_t live_seed_duration_sum(std::span<const LiveSeedRecord> records) {
  int64_t sum = 0;
  for (const LiveSeedRecord& record : records) {
    // A marker's duration field holds a row and an option, not a time; adding it would date the
    // seeds too early.
    if (!(record.code >= kLiveSeedMarkerCode)) sum += record.duration;
  }
  return sum;
}

// Duration 200, code 0x2064 and speed 5.0 give an interval of 100 ms, a distance of 100 * 5.0 /
// 100 = 5.0 and flags 2.
LiveSeedSeedMessage live_seed_message(const LiveSeedRecord& record, int64_t time_us, double speed) {
  LiveSeedSeedMessage message{};
  message.type = kLiveSeedSeed;
  message.time_us = time_us;
  message.interval_ms = static_cast<float>(record.duration * 0.5);
  message.distance = static_cast<float>((record.code & kLiveSeedSpacingMask) * speed / 100.0);
  message.flags = record.code >> 12;
  return message;
}

bool live_seed_streams_handled(const LiveSeedInputs& in) { return in.system_status == kLiveSeedSystemReady && in.system_mode == 0; }

}  // namespace

void LiveSeedSubscriptions::subscribe(int32_t row, int32_t option, int32_t kind, GAsyncQueue* queue,
                                      const LiveSeedInputs& in) {
  if (queue == nullptr) return;
  source_ = in.source;
  if (source_ == 1) {
    if (kind == kRowModuleStream) return;
    auto* command = new ThreadComm::comm_in_srm_start_live_seed_data_cmd();
    command->row = row;
    command->marker = option;
    command->mode = 0;
    ThreadComm::post_comm_in(command);
    // Forgets the row of the earlier stream, so seeds that come before the next marker do not
    // reach that row's queue.
    current_row_ = -1;
  } else if (in.system_mode == kLiveSeedViewerMode || in.system_mode == kLiveSeedTestStandMode || kind == kRowModuleStream) {
    if (in.system_mode != kLiveSeedTestStandMode) {
      // A row is a demo row when its entry holds its own number; the initial -1 matches none.
      // Outside test-stand mode a demo row is switched to the row-module kind, and other rows may
      // not ask for that kind.
      const bool demo_row = row >= 0 && row < kDemoRows && demo_rows[static_cast<std::size_t>(row)] == row;
      if (demo_row) {
        kind = kRowModuleStream;
      } else if (kind == kRowModuleStream) {
        return;
      }
    }
    // No start command is posted on this path, so the row-started message is pushed here instead
    // of following from a marker.
    const LiveSeedRowStartedMessage started{kLiveSeedRowStarted, option, row};
    push(queue, &started, sizeof started);
  } else if (source_ == 0) {
    ThreadComm::post_comm_in(new ThreadComm::comm_in_tk_start_live_seed_data_cmd(row, option));
    current_row_ = -1;
  } else {
    return;
  }
  // A queue has at most one entry: subscribing again moves it to the new row and kind. Different
  // queues may share a row.
  auto same = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                           [queue](const Subscription& s) { return s.queue == queue; });
  if (same != subscriptions_.end()) {
    same->row = row;
    same->kind = kind;
  } else {
    subscriptions_.push_back({queue, row, kind});
  }
}

void LiveSeedSubscriptions::unsubscribe(GAsyncQueue* queue, const LiveSeedInputs& in) {
  if (queue == nullptr) return;
  // The source remembered from the last subscribe decides here, while the connector branch goes by
  // the current inputs.
  if (source_ == 1) {
    ThreadComm::post_comm_in(new ThreadComm::comm_in_srm_stop_live_seed_data_cmd());
  } else if (in.system_mode != kLiveSeedViewerMode && in.system_mode != kLiveSeedTestStandMode && in.source == 0) {
    ThreadComm::post_comm_in(new ThreadComm::comm_in_tk_stop_live_seed_data_cmd());
  }
  // Messages already in the queue are left for the subscriber to pop and free.
  std::erase_if(subscriptions_, [queue](const Subscription& s) { return s.queue == queue; });
}

void LiveSeedSubscriptions::restart_all() {
  const LiveSeedRestartMessage restart{kLiveSeedRestart};
  for (const Subscription& subscription : subscriptions_) push(subscription.queue, &restart, sizeof restart);
}

// skip passes over that many matches: 0 gives the first subscriber of the row, 1 the second. Null
// means there is none, which push accepts.
GAsyncQueue* LiveSeedSubscriptions::queue_of(int32_t row, int32_t kind, std::size_t skip) const {
  for (const Subscription& subscription : subscriptions_) {
    if (subscription.row != row || subscription.kind != kind) continue;
    if (skip == 0) return subscription.queue;
    --skip;
  }
  return nullptr;
}

void LiveSeedSubscriptions::push(GAsyncQueue* queue, const void* message, std::size_t size) {
  if (queue == nullptr) return;
  // GLib's length is negative while a thread waits in pop. The limit is cast to signed because an
  // unsigned comparison would turn -1 into a huge number and drop the message.
  if (g_async_queue_length(queue) >= static_cast<gint>(kQueueLimit)) {
    ++dropped_;
    return;
  }
  // The messages are locals of the callers, so the queue needs its own heap copy.
  g_async_queue_push(queue, g_memdup2(message, size));
}

void LiveSeedSubscriptions::push_seed(GAsyncQueue* queue, const LiveSeedSeedMessage& message) {
  push(queue, &message, sizeof message);
}

// Durations 100, 200 and 300 sum to 600. The first seed is dated (600 - 100) * 500 us = 250 ms
// before time_us, the second 150 ms before it, and the last at time_us itself.
void LiveSeedSubscriptions::push_seeds(std::span<const LiveSeedRecord> records, int64_t time_us, double speed,
                                       GAsyncQueue* queue, GAsyncQueue* copy) {
  int64_t sum = live_seed_duration_sum(records);
  for (const LiveSeedRecord& record : records) {
    if ((record.code >= kLiveSeedMarkerCode)) continue;
    sum -= record.duration;
    const LiveSeedSeedMessage message = live_seed_message(record, time_us - sum * kLiveSeedHalfMillisecondUs, speed);
    push_seed(queue, message);
    push_seed(copy, message);
  }
}

void LiveSeedSubscriptions::process_tk_live_seed(const ThreadComm::DcBodyHeader& packet, const LiveSeedInputs& in) {
  if (!live_seed_streams_handled(in)) return;
  const auto& tk = ThreadComm::dc_body_as<ThreadComm::DcTkLiveSeedDataPacket>(packet);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&tk);
  // The packet's own speed is used when its flag bit is set, else the ground speed.
  const double speed = (bytes[kLiveSeedTkFlagByte] & kLiveSeedTkSpeedGiven) != 0 ? bytes[kLiveSeedTkSpeedByte] * kLiveSeedQuarterInchesToFeet
                                                                  : static_cast<double>(in.ground_speed);
  const std::size_t count = std::min<std::size_t>(tk.count, std::size(tk.entries));
  std::vector<LiveSeedRecord> records;
  for (std::size_t i = 0; i < count; ++i) records.push_back(live_seed_record_at(tk.entries[i]));
  int64_t sum = live_seed_duration_sum(records);
  // A packet may begin with seeds of the row that the previous packet's last marker named.
  GAsyncQueue* queue = queue_of(current_row_, kConnectorStream);
  for (const LiveSeedRecord& record : records) {
    if ((record.code >= kLiveSeedMarkerCode)) {
      // A marker duration of 0x0501 means row 5, option 1.
      current_row_ = record.duration >> 8;
      // The queue is switched before the message is pushed, so the new row's subscriber gets the
      // start ahead of its seeds.
      queue = queue_of(current_row_, kConnectorStream);
      const LiveSeedRowStartedMessage started{kLiveSeedRowStarted, record.duration & 0xFF, current_row_};
      push(queue, &started, sizeof started);
      continue;
    }
    sum -= record.duration;
    push_seed(queue, live_seed_message(record, tk.header.time - sum * kLiveSeedHalfMillisecondUs, speed));
  }
}

void LiveSeedSubscriptions::process_srm_live_seed(const ThreadComm::DcBodyHeader& packet, int64_t time_offset_us,
                                                  const LiveSeedInputs& in) {
  if (in.system_status != kLiveSeedSystemReady || in.system_mode == 1 || in.system_mode == 2) return;
  const auto& ls = ThreadComm::dc_body_as<ThreadComm::DcLsLiveSeedPacket>(packet);
  const int64_t time_us = ls.header.time + time_offset_us;
  // The rows' entries lie back to back: counts 3, 0, 2 give row 0 entries 0 to 2 and row 2 entries
  // 3 and 4.
  std::size_t first = 0;
  for (int32_t row = 0; row < ThreadComm::kLsLiveSeedRows; ++row) {
    const std::size_t count = ls.row_counts[row];
    if (count == 0) continue;
    // A count that runs past the array ends the packet; the rows before it have already been
    // delivered.
    if (first + count > std::size(ls.entries)) return;
    std::vector<LiveSeedRecord> records;
    for (std::size_t i = first; i < first + count; ++i) records.push_back(live_seed_record_at(ls.entries[i]));
    first += count;
    // Up to two subscribers of a row are served, the second through the copy.
    push_seeds(records, time_us, static_cast<double>(in.ground_speed), queue_of(row, kRowModuleStream),
               queue_of(row, kRowModuleStream, 1));
  }
}

void LiveSeedSubscriptions::process_test_stand_live_seed(const ThreadComm::DcBodyHeader& packet,
                                                         float test_stand_speed, const LiveSeedInputs& in) {
  if (!live_seed_streams_handled(in)) return;
  const auto& cx = ThreadComm::dc_body_as<ThreadComm::DcCxLiveSeedPacket>(packet);
  // The packed counts are copied out before use.
  const int32_t count_a = cx.count_a;
  const int32_t count_b = cx.count_b;
  const std::pair<int32_t, const uint8_t(*)[ThreadComm::kCxLiveSeedEntryBytes]> meters[] = {
      {count_a, cx.entries_a}, {count_b, cx.entries_b}};
  for (int32_t meter = 0; meter < 2; ++meter) {
    const auto [stated, entries] = meters[meter];
    // The stated count is signed; clamping before the cast keeps a negative one from becoming a
    // huge size.
    const auto count = static_cast<std::size_t>(std::clamp(stated, 0, ThreadComm::kCxLiveSeedListEntries));
    std::vector<LiveSeedRecord> records;
    for (std::size_t i = 0; i < count; ++i) records.push_back(live_seed_record_at(entries[i]));
    // The meter's index, 0 or 1, serves as the row to look up.
    push_seeds(records, cx.header.time, static_cast<double>(test_stand_speed), queue_of(meter, kConnectorStream),
               nullptr);
  }
}
