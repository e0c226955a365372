// The wPrism data set: each planter row's latest state of the two-tank
// meter (active tank, level sensor, control state, commanded tank, supply
// voltage byte, event flags and seed pools). It publishes a wPrismData
// event per processed sequence while data events are on, and reports the
// whole table to the data processing thread when a row's state or presence
// changes, when rows fall silent for 2.5 s, and on a refresh while the
// feature is present.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/datasets/row_table_processor.h"

namespace Comm {

// "PGN_SRM_DU_wPrismData". As the set keeps it, byte 1 bit 6 tells whether
// the row reported in the last processed sequence.
struct SRM_DU_wPrismData : FixedRecord<6> {};
inline uint8_t wprism_tank_active(const SRM_DU_wPrismData& record) { return record.bytes[0] >> 6; }
inline uint8_t wprism_level_sensor(const SRM_DU_wPrismData& record) { return record.bytes[1] & 0x01; }
inline uint8_t wprism_control_state(const SRM_DU_wPrismData& record) { return (record.bytes[1] >> 1) & 0x07; }
inline uint8_t wprism_cmd_tank_now(const SRM_DU_wPrismData& record) { return (record.bytes[1] >> 4) & 0x03; }
inline bool wprism_present(const SRM_DU_wPrismData& record) { return (record.bytes[1] & 0x40) != 0; }
inline uint8_t wprism_supply_voltage(const SRM_DU_wPrismData& record) { return record.bytes[2]; }
inline uint8_t wprism_event_flags(const SRM_DU_wPrismData& record) { return record.bytes[3]; }
inline uint8_t wprism_orange_seed_pool(const SRM_DU_wPrismData& record) { return record.bytes[4]; }
inline uint8_t wprism_blue_seed_pool(const SRM_DU_wPrismData& record) { return record.bytes[5]; }
// Equal in tank, level, control state, commanded tank, voltage and flags;
// the sequence, byte 1 bits 6-7 and the seed pools do not count.
bool operator==(const SRM_DU_wPrismData& a, const SRM_DU_wPrismData& b);

class SrmWPrismStatusProcessor;

class WPrismStatusDataSet final : public RowTableSet<SrmWPrismStatusProcessor, WPrismStatusDataSet> {
 public:
  WPrismStatusDataSet(DataSetRegistry& registry, SrmWPrismStatusProcessor& processor)
      : RowTableSet(registry, processor) {}

  void on_wprism_data(int64_t time_usec, int row, std::span<const uint8_t> message) {
    feed_row(data, max_row, time_usec, row, message);
  }

  std::array<DataMemberRow<SRM_DU_wPrismData, 1>, kDataSetRows> data;
};

class SrmWPrismStatusProcessor final : public RowTableProcessor<WPrismStatusDataSet> {
 public:
  SrmWPrismStatusProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster);

  void process(WPrismStatusDataSet& set);
  // feature_present: wPrism messages were heard from some module.
  void tick(int64_t now_usec, bool feature_present);
  // Clears every row, marks it silent and forgets the window.
  void reset();
  // Posts the table and writes its debug-log line.
  void report(int64_t now_usec);

 private:
  void publish_event(const WPrismStatusDataSet& set) const;

  std::array<SRM_DU_wPrismData, kDataSetRows> record_{};
  int64_t last_report_time_ = 0;
};

}  // namespace Comm
