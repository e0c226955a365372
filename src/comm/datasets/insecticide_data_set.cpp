/*
 * Keeps one stored status per row and reports the whole table from it. process() publishes the
 * event, then copies in the rows whose decoded fields changed and notes each row heard; tick()
 * clears rows that have gone silent. Both report through log_status(), which sends the stored
 * statuses and records the time from which the periodic refresh is judged.
 */
#include "comm/datasets/insecticide_data_set.h"

#include "comm/datasets/data_set_events.h"
#include "comm/datasets/row_table_events.h"
#include "comm/datasets/row_table_timing.h"
#include "packets/dc_row_status_packets.h"
#include "platform/clock_source.h"

namespace Comm {

namespace {

// Clears just the bits the two accessors read; the upper half of byte 1 stays, so 0xA3 becomes
// 0xA0.
void clear_insecticide_status(SRM_DU_InsecticideStatus& record) {
  record.bytes[1] &= 0xF0;
  record.bytes[2] = 0;
  record.bytes[3] = 0;
}

}  // namespace

SrmInsecticideProcessor::SrmInsecticideProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster)
    : RowTableProcessor(registry, clock, poster, *this) {
  reset();
}

void SrmInsecticideProcessor::process(InsecticideDataSet& set) {
  const int64_t now = clock_.monotonic_us();
  publish_event(set);
  bool changed = false;
  const int rows = visited_row_count(set.max_row, row_count_);
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    const auto& row = set.status[r];
    if (!row.has_current()) continue;
    const SRM_DU_InsecticideStatus& sample = row.current();
    SRM_DU_InsecticideStatus& latest = latest_status_[r];
    // Compares the decoded fields, so a change in the record's other bits neither replaces the
    // stored one nor causes a report.
    if (insecticide_product_status(sample) != insecticide_product_status(latest) ||
        insecticide_actual_rate(sample) != insecticide_actual_rate(latest)) {
      latest = sample;
      changed = true;
    }
    // Runs for unchanged samples too; otherwise tick() would expire a row whose status is merely
    // steady.
    row_heard(r, row.current_time());
  }
  if (changed) log_status(now);
}

void SrmInsecticideProcessor::publish_event(const InsecticideDataSet& set) const {
  publish_row_event<veltrin::event::InsecticideDataEvent, StampedRecord>(
      set, row_count_, [&set](std::size_t r) { return current_stamped(set.status[r]); }, build_insecticide_data);
}

void SrmInsecticideProcessor::tick(int64_t now_usec, bool log_periodically) {
  const bool timed_out = expire_silent_rows(now_usec, kRowSilenceUsec, visited_row_count(set_.max_row, row_count_),
                                            [this](std::size_t r) { clear_insecticide_status(latest_status_[r]); });
  if (timed_out || (log_periodically && table_refresh_due(now_usec, last_status_log_))) log_status(now_usec);
}

// Sends no report. The next sample with a non-zero status or rate then counts as a change and
// triggers one.
void SrmInsecticideProcessor::reset() {
  for (SRM_DU_InsecticideStatus& record : latest_status_) clear_insecticide_status(record);
  set_.reset_rows();
}

void SrmInsecticideProcessor::log_status(int64_t time_usec) {
  post_row_table<ThreadComm::DcInsecticideStatusPacket>(
      poster_, "SRM Insecticide Status:", ThreadComm::DC_PACKET_TYPE_SRM_INSECTICIDE_STATUS, time_usec, row_count_,
      [this](ThreadComm::DcInsecticideStatusPacket& packet, int r) {
        const SRM_DU_InsecticideStatus& latest = latest_status_[static_cast<std::size_t>(r)];
        packet.rows[r] = {insecticide_product_status(latest), insecticide_actual_rate(latest)};
      },
      [this](StatusLine& text, int r) {
        const SRM_DU_InsecticideStatus& latest = latest_status_[static_cast<std::size_t>(r)];
        text.append("  %u %u", unsigned{insecticide_product_status(latest)}, unsigned{insecticide_actual_rate(latest)});
      });
  // Set after every report, so one caused by a change or a silent row also puts off the next
  // periodic one.
  last_status_log_ = time_usec;
}

}  // namespace Comm
