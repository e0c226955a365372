// The in-furrow soil sensor's data set. Per planter row the sensor's module
// sends four message kinds every second sequence: soil figures, normalised
// reflectances, raw reflectances with the height off target, and channel
// and supply voltages. The processor keeps each row's last message of each
// kind, posts a table per kind to the data processing thread when the kind
// changes, when rows fall silent and on the refresh tick, and publishes one
// soil data event per processed sequence.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/datasets/data_set.h"
#include "comm/datasets/firmer_retrovel_messages.h"
#include "comm/datasets/row_table_processor.h"

namespace Comm {

class SrmTessikFirmerDataProcessor;

// All four kinds share one 8-byte shape; the kind decides the fields.
struct SRM_DU_TessikFirmerMessage : FixedRecord<kFirmerSampleBytes> {};

inline constexpr int kFirmerKinds = 4;

class TessikFirmerDataSet final : public DataSet<SrmTessikFirmerDataProcessor, TessikFirmerDataSet> {
 public:
  using KindRows = std::array<DataMemberRow<SRM_DU_TessikFirmerMessage, 5>, kDataSetRows>;

  TessikFirmerDataSet(DataSetRegistry& registry, SrmTessikFirmerDataProcessor& processor)
      : DataSet(registry, processor) {}

  // The module's messages of a planter row received at time_usec. A
  // message shorter than 8 bytes or a row outside 0-53 is dropped.
  void on_data(int64_t time_usec, int row, std::span<const uint8_t> message);
  void on_reflectance_normalized(int64_t time_usec, int row, std::span<const uint8_t> message);
  void on_reflectance_raw(int64_t time_usec, int row, std::span<const uint8_t> message);
  void on_volts(int64_t time_usec, int row, std::span<const uint8_t> message);

  // The highest row offered a message, -1 for none.
  int max_row() const { return max_row_; }
  const KindRows& rows(FirmerStream kind) const { return kinds_[kind]; }

 private:
  void offer(FirmerStream kind, int64_t time_usec, int row, std::span<const uint8_t> message);

  int max_row_ = -1;
  std::array<KindRows, kFirmerKinds> kinds_;
};

class SrmTessikFirmerDataProcessor final : public RowTableProcessor<TessikFirmerDataSet> {
 public:
  SrmTessikFirmerDataProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster);

  // Takes the processed sequence's samples: publishes its event, keeps
  // what changed and posts the tables of the kinds that changed.
  void process(TessikFirmerDataSet& set);
  // Once a second: a row silent for 2 s loses its values and every table
  // is posted; otherwise, while a sensor is fitted (feature_present), the
  // tables are posted when the last soil-figure table is over 0.9 s old.
  void tick(int64_t now_usec, bool feature_present);

 private:
  void publish_event(const TessikFirmerDataSet& set) const;
  void report(FirmerStream kind, int64_t now_usec);
  void report_all(int64_t now_usec);

  // Per kind and row the last message, as a little-endian 64-bit value.
  std::array<std::array<uint64_t, kDataSetRows>, kFirmerKinds> records_{};
  std::array<int64_t, kFirmerKinds> last_report_time_{};
};

}  // namespace Comm
