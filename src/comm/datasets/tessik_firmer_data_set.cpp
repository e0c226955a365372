#include "comm/datasets/tessik_firmer_data_set.h"

#include <algorithm>
#include <memory>

#include "comm/datasets/data_events_gate.h"
#include "comm/datasets/data_set_events.h"
#include "comm/datasets/row_table_timing.h"
#include "comm/record_writer.h"
#include "event/event_bus.h"
#include "packets/dc_firmer_packets.h"
#include "platform/clock_source.h"

namespace Comm {

namespace {

// The value bits of each kind's message (as a little-endian 64-bit value);
// the other bits hold the sequence number or are unused.
constexpr std::array<uint64_t, kFirmerKinds> kFirmerValueBits{
    0xFFFF'FFFF'FFFF'FFC0,  // organic matter above the sequence, then bytes 2-7
    0xFFC0'FFC0'FFC0'FFC0,  // four 10-bit reflectances, each in bits 6-15
    0xFFFF'03FF'03FF'FFC0,  // 10-bit reflectances, height off target in word 3
    0xFFFF'FFFF'FFFF'FF00,  // bytes 1-7
};

constexpr std::array<ThreadComm::DcPacketType, kFirmerKinds> kFirmerTableTypes{
    ThreadComm::DC_PACKET_TYPE_SRM_DU_TESSIK_FIRMER_DATA,
    ThreadComm::DC_PACKET_TYPE_SRM_DU_TESSIK_FIRMER_REFLECTANCE_NORMALIZED,
    ThreadComm::DC_PACKET_TYPE_SRM_DU_TESSIK_FIRMER_REFLECTANCE_RAW,
    ThreadComm::DC_PACKET_TYPE_SRM_DU_TESSIK_FIRMER_VOLTS,
};

constexpr std::array<FirmerStream, kFirmerKinds> kFirmerKindOrder{kFirmerSoil, kFirmerNormalized, kFirmerRaw,
                                                                  kFirmerVolts};

}  // namespace

void TessikFirmerDataSet::on_data(int64_t time_usec, int row, std::span<const uint8_t> message) {
  offer(kFirmerSoil, time_usec, row, message);
}

void TessikFirmerDataSet::on_reflectance_normalized(int64_t time_usec, int row, std::span<const uint8_t> message) {
  offer(kFirmerNormalized, time_usec, row, message);
}

void TessikFirmerDataSet::on_reflectance_raw(int64_t time_usec, int row, std::span<const uint8_t> message) {
  offer(kFirmerRaw, time_usec, row, message);
}

void TessikFirmerDataSet::on_volts(int64_t time_usec, int row, std::span<const uint8_t> message) {
  offer(kFirmerVolts, time_usec, row, message);
}

void TessikFirmerDataSet::offer(FirmerStream kind, int64_t time_usec, int row, std::span<const uint8_t> message) {
  const auto record = record_from<SRM_DU_TessikFirmerMessage>(message);
  if (!record || row < 0 || row >= kDataSetRows) return;
  max_row_ = std::max(max_row_, row);
  kinds_[kind][row].set(record->sequence(), time_usec, *record);
}

SrmTessikFirmerDataProcessor::SrmTessikFirmerDataProcessor(DataSetRegistry& registry, ClockSource& clock,
                                                           DcPoster& poster)
    : RowTableProcessor(registry, clock, poster, *this) {}

void SrmTessikFirmerDataProcessor::process(TessikFirmerDataSet& set) {
  const int64_t now = clock_.monotonic_us();
  if (data_events_enabled() && row_count_ > 0) publish_event(set);

  std::array<bool, kFirmerKinds> changed{};
  const int rows = visited_row_count(set.max_row(), row_count_);
  for (int row = 0; row < rows; ++row) {
    for (FirmerStream kind : kFirmerKindOrder) {
      const auto& member = set.rows(kind)[row];
      if (!member.has_current()) continue;
      const uint64_t sample = member.current().view().word64();
      uint64_t& record = records_[kind][row];
      if (((sample ^ record) & kFirmerValueBits[kind]) != 0) {
        record = sample;
        changed[kind] = true;
      }
      row_time_[row] = member.current_time();
      if (stale_[row]) {
        stale_[row] = false;
        changed[kind] = true;
      }
    }
  }
  for (FirmerStream kind : kFirmerKindOrder) {
    if (changed[kind]) report(kind, now);
  }
}

void SrmTessikFirmerDataProcessor::tick(int64_t now_usec, bool feature_present) {
  const int rows = visited_row_count(set_.max_row(), row_count_);
  const bool expired = expire_silent_rows(now_usec, kRowSilenceUsec, rows, [this](std::size_t row) {
    for (FirmerStream kind : kFirmerKindOrder) records_[kind][row] &= ~kFirmerValueBits[kind];
  });
  if (expired || (feature_present && table_refresh_due(now_usec, last_report_time_[kFirmerSoil]))) {
    report_all(now_usec);
  }
}

void SrmTessikFirmerDataProcessor::publish_event(const TessikFirmerDataSet& set) const {
  const int rows = visited_row_count(set.max_row(), row_count_);
  std::array<FirmerRowSamples, kDataSetRows> samples{};
  for (int row = 0; row < rows; ++row) {
    for (FirmerStream kind : kFirmerKindOrder) {
      const auto& member = set.rows(kind)[row];
      if (member.has_current()) {
        samples[row].streams[kind] = {member.current().view(), member.current_time()};
      }
    }
  }
  const CycleRows cycle{static_cast<uint32_t>(set.current_sequence()), row_count_};
  auto event = std::make_shared<veltrin::event::FirmerDataEvent>();
  if (!build_firmer_data(cycle, std::span(samples.data(), static_cast<std::size_t>(rows)), event->message())) return;
  veltrin::event::EventBus::instance().publish(event);
}

void SrmTessikFirmerDataProcessor::report(FirmerStream kind, int64_t now_usec) {
  ThreadComm::DcFirmerTablePacket packet{};
  packet.header = {kFirmerTableTypes[kind], 0, now_usec};
  for (int row = 0; row < kDataSetRows; ++row) {
    if (stale_[row]) continue;
    const uint64_t valid = (records_[kind][row] & kFirmerValueBits[kind]) | 1;
    RecordWriter(packet.rows[row]).u64(0, valid);
  }
  post_packet(poster_, packet);
  last_report_time_[kind] = now_usec;
}

void SrmTessikFirmerDataProcessor::report_all(int64_t now_usec) {
  for (FirmerStream kind : kFirmerKindOrder) report(kind, now_usec);
}

}  // namespace Comm
