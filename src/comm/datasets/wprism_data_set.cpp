/*
 * Keeps one record per row and folds into it whether that row reported in the last processed
 * sequence. New values and presence changes are merged by process(), while tick() clears silent
 * rows; both hand over to report(), which sends the table from the stored records and stamps the
 * time for the next refresh. Bit 6 of byte 1 belongs to this code once a record is stored,
 * whatever the message carried there.
 */
#include "comm/datasets/wprism_data_set.h"

#include <algorithm>

#include "comm/datasets/data_set_events.h"
#include "comm/datasets/row_table_events.h"
#include "comm/datasets/sequence_block.h"
#include "packets/dc_row_status_packets.h"
#include "platform/clock_source.h"
#include "util/elapsed_time.h"

namespace Comm {

namespace {

constexpr int64_t kWPrismSilenceUsec = 2'500'000;
constexpr int64_t kWPrismRefreshUsec = 1'100'000;
// Must stay the same bit that wprism_present() reads.
constexpr uint8_t kWPrismPresenceBit = 0x40;

// Keeps the sequence bits and byte 1 bit 7.
void clear_wprism_values(SRM_DU_wPrismData& record) {
  // Byte 0 loses its tank bits and byte 1 everything below bit 7, presence included: a byte 1 of
  // 0xC5 becomes 0x80.
  record.bytes[0] &= 0x3F;
  record.bytes[1] &= 0x80;
  std::fill(record.bytes.begin() + 2, record.bytes.end(), 0);
}

}  // namespace

bool operator==(const SRM_DU_wPrismData& a, const SRM_DU_wPrismData& b) {
  // This decides what process() stores, as its != is derived from this operator. Presence has to
  // stay out of the 0x3F mask, since the stored bit 6 is set locally and would make equal messages
  // look different.
  return (a.bytes[0] & 0xC0) == (b.bytes[0] & 0xC0) && (a.bytes[1] & 0x3F) == (b.bytes[1] & 0x3F) &&
         a.bytes[2] == b.bytes[2] && a.bytes[3] == b.bytes[3];
}

SrmWPrismStatusProcessor::SrmWPrismStatusProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster)
    : RowTableProcessor(registry, clock, poster, *this) {
  reset();
}

void SrmWPrismStatusProcessor::process(WPrismStatusDataSet& set) {
  const int64_t now = clock_.monotonic_us();
  publish_event(set);
  // A set without rows still publishes its event above, but leaves the stored values and presence
  // bits alone.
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
      row_heard(r, row.current_time());
    }
    // Catches a row that returns with the same values or drops out, which the value comparison
    // cannot see. If the record was just replaced, bit 6 is still the message's own, but changed
    // is already true. The test must come before the bit is rewritten below.
    if (present != wprism_present(record)) changed = true;
    // Replaces bit 6 alone: 0x85 becomes 0xC5 for a row that reported and stays 0x85 for one that
    // did not.
    record.bytes[1] =
        static_cast<uint8_t>((record.bytes[1] & ~kWPrismPresenceBit) | (present ? kWPrismPresenceBit : 0));
  }
  if (changed) report(now);
}

void SrmWPrismStatusProcessor::publish_event(const WPrismStatusDataSet& set) const {
  publish_row_event<veltrin::event::wPrismDataEvent, StampedRecord>(
      set, row_count_, [&set](std::size_t r) { return current_stamped(set.data[r]); }, build_wprism_data);
}

void SrmWPrismStatusProcessor::tick(int64_t now_usec, bool feature_present) {
  const int rows = visited_row_count(set_.max_row, kDataSetRows);
  // Clearing the values also drops the presence bit, so the report that follows shows an expired
  // row as absent.
  const bool expired = expire_silent_rows(now_usec, kWPrismSilenceUsec, rows, [this](std::size_t r) {
    clear_wprism_values(record_[r]);
    row_time_[r] = 0;
  });
  if (expired) {
    report(now_usec);
    return;
  }
  if (feature_present && elapsed_usec(now_usec, last_report_time_) > kWPrismRefreshUsec) report(now_usec);
}

void SrmWPrismStatusProcessor::reset() {
  for (SRM_DU_wPrismData& record : record_) clear_wprism_values(record);
  row_time_.fill(0);
  // Every row starts out as silent, in step with its zeroed time.
  stale_.fill(true);
  set_.reset_rows();
}

void SrmWPrismStatusProcessor::report(int64_t now_usec) {
  // The table covers rows 0 to max_row, so a max_row of -1 gives a count of 0.
  post_row_table<ThreadComm::DcWPrismDataPacket>(
      poster_, "SRM wPrism Data:", ThreadComm::DC_PACKET_TYPE_SRM_WPRISM_DATA, now_usec, set_.max_row + 1,
      [this](ThreadComm::DcWPrismDataPacket& packet, int r) {
        const SRM_DU_wPrismData& record = record_[static_cast<std::size_t>(r)];
        std::copy(record.bytes.begin(), record.bytes.end(), packet.rows[r]);
        // Masks the packet's copy only, so record_ keeps its sequence bits. Presence in bit 6 is
        // sent, but bit 7 is not: a byte 1 of 0xC5 goes out as 0x45.
        packet.rows[r][0] &= 0xC0;
        packet.rows[r][1] &= 0x7F;
      },
      [this](StatusLine& text, int r) {
        const SRM_DU_wPrismData& record = record_[static_cast<std::size_t>(r)];
        text.append("  %u,%u,%u,%u,%u,%u,%u,%u,%u", unsigned{wprism_tank_active(record)},
                    unsigned{wprism_level_sensor(record)}, unsigned{wprism_control_state(record)},
                    unsigned{wprism_cmd_tank_now(record)}, unsigned{wprism_present(record)},
                    unsigned{wprism_supply_voltage(record)}, unsigned{wprism_event_flags(record)},
                    unsigned{wprism_orange_seed_pool(record)}, unsigned{wprism_blue_seed_pool(record)});
      });
  last_report_time_ = now_usec;
}

}  // namespace Comm
