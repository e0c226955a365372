#include "comm/datasets/wprism_data_set.h"

#include <algorithm>
#include <memory>

#include "comm/datasets/data_events_gate.h"
#include "comm/datasets/data_set_events.h"
#include "comm/datasets/row_status_messages.h"
#include "comm/datasets/row_table_timing.h"
#include "comm/datasets/sequence_block.h"
#include "comm/datasets/status_report.h"
#include "event/event_bus.h"
#include "packets/dc_row_status_packets.h"
#include "platform/clock_source.h"

namespace Comm {

namespace {

constexpr int64_t kWPrismSilenceUsec = 2'500'000;
constexpr int64_t kWPrismRefreshUsec = 1'100'000;
constexpr uint8_t kWPrismPresenceBit = 0x40;

// Keeps the sequence bits and byte 1 bit 7.
void clear_wprism_values(SRM_DU_wPrismData& record) {
  record.bytes[0] &= 0x3F;
  record.bytes[1] &= 0x80;
  std::fill(record.bytes.begin() + 2, record.bytes.end(), 0);
}

}  // namespace

bool operator==(const SRM_DU_wPrismData& a, const SRM_DU_wPrismData& b) {
  return (a.bytes[0] & 0xC0) == (b.bytes[0] & 0xC0) && (a.bytes[1] & 0x3F) == (b.bytes[1] & 0x3F) &&
         a.bytes[2] == b.bytes[2] && a.bytes[3] == b.bytes[3];
}

SrmWPrismStatusProcessor::SrmWPrismStatusProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster)
    : set_(registry, *this), clock_(clock), poster_(poster) {
  reset();
}

void SrmWPrismStatusProcessor::process(WPrismStatusDataSet& set) {
  const int64_t now = clock_.monotonic_us();
  publish_event(set);
  if (set.max_row < 0) return;
  bool changed = false;
  const int rows = visited_row_count(set.max_row, kDataSetRows);
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    const auto& row = set.data[r];
    SRM_DU_wPrismData& record = record_[r];
    const bool present = row.has_current();
    if (present) {
      if (row.current() != record) {
        record = row.current();
        changed = true;
      }
      row_time_[r] = row.current_time();
      stale_[r] = false;
    }
    if (present != wprism_present(record)) changed = true;
    record.bytes[1] = static_cast<uint8_t>((record.bytes[1] & ~kWPrismPresenceBit) | (present ? kWPrismPresenceBit : 0));
  }
  if (changed) report(now);
}

void SrmWPrismStatusProcessor::publish_event(const WPrismStatusDataSet& set) const {
  if (!data_events_enabled()) return;
  const int rows = visited_row_count(set.max_row, row_count_);
  if (rows == 0) return;
  std::array<StampedRecord, kDataSetRows> current{};
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    const auto& row = set.data[r];
    if (row.has_current()) current[r] = {row.current().view(), row.current_time()};
  }
  auto event = std::make_shared<veltrin::event::wPrismDataEvent>();
  const RowRange range{static_cast<uint32_t>(set.current_sequence()), row_count_, set.max_row};
  if (build_wprism_data(range, current, event->message())) veltrin::event::EventBus::instance().publish(event);
}

void SrmWPrismStatusProcessor::tick(int64_t now_usec, bool feature_present) {
  bool expired = false;
  const int rows = visited_row_count(set_.max_row, kDataSetRows);
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    if (elapsed_usec(now_usec, row_time_[r]) < kWPrismSilenceUsec || stale_[r]) continue;
    clear_wprism_values(record_[r]);
    row_time_[r] = 0;
    stale_[r] = true;
    expired = true;
  }
  if (expired) {
    report(now_usec);
    return;
  }
  if (feature_present && elapsed_usec(now_usec, last_report_time_) > kWPrismRefreshUsec) report(now_usec);
}

void SrmWPrismStatusProcessor::configure(const veltrin::config::PlanterConfig& config) {
  row_count_ = configured_row_count(config);
}

void SrmWPrismStatusProcessor::reset() {
  for (SRM_DU_wPrismData& record : record_) clear_wprism_values(record);
  row_time_.fill(0);
  stale_.fill(true);
  set_.max_row = -1;
  set_.reset();
}

void SrmWPrismStatusProcessor::report(int64_t now_usec) {
  StatusLine text("SRM wPrism Data:");
  ThreadComm::DcWPrismDataPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_WPRISM_DATA, 0, now_usec};
  for (int r = 0; r < kDataSetRows; ++r) {
    const SRM_DU_wPrismData& record = record_[static_cast<std::size_t>(r)];
    std::copy(record.bytes.begin(), record.bytes.end(), packet.rows[r]);
    packet.rows[r][0] &= 0xC0;
    packet.rows[r][1] &= 0x7F;
    if (r <= set_.max_row) {
      text.append("  %u,%u,%u,%u,%u,%u,%u,%u,%u", unsigned{wprism_tank_active(record)},
                  unsigned{wprism_level_sensor(record)}, unsigned{wprism_control_state(record)},
                  unsigned{wprism_cmd_tank_now(record)}, unsigned{wprism_present(record)},
                  unsigned{wprism_supply_voltage(record)}, unsigned{wprism_event_flags(record)},
                  unsigned{wprism_orange_seed_pool(record)}, unsigned{wprism_blue_seed_pool(record)});
    }
  }
  post_packet(poster_, packet);
  last_report_time_ = now_usec;
  text.write();
}

}  // namespace Comm
