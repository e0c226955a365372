// The row-unit data set: per planter row the down-force monitor messages,
// the velocity byte of the module status and up to three auxiliary
// sensors. Its processor publishes a RowUnitData event per processed
// sequence and, per ten-sequence block, posts the row-unit packet to the
// data processing thread and the selected sensor of each row to the
// planter control thread.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "comm/datasets/data_set.h"
#include "comm/datasets/row_records.h"
#include "comm/datasets/row_unit_data_message.h"
#include "comm/datasets/sequence_block.h"

namespace veltrin::config {
class PlanterConfig;
}

namespace ThreadComm {
struct DcRowUnitPacket;
struct PlanterControlRowLiftPacket;
}  // namespace ThreadComm

namespace Comm {

class DcPoster;

inline constexpr int kRowUnitSensors = 3;

// "PGN_SRM_KvMonitor": minimum force, net applied force, commanded
// pressure and too-low time of one row.
struct SRM_KvMonitor : FixedRecord<6> {
  uint8_t minimum_byte() const { return bytes[1]; }
  uint8_t net_force_byte() const { return bytes[3]; }
  uint8_t pressure_byte() const { return bytes[4]; }
  uint8_t too_low_nibble() const { return bytes[5] & 0x0F; }
  bool net_force_valid() const { return (bytes[5] & 0x10) != 0; }
  bool minimum_valid() const { return (bytes[5] & 0x20) != 0; }
};

// Byte 2 of "PGN_SRM_Status": the share of time the row ran too fast.
struct SRM_StatusByte : FixedRecord<1> {
  uint8_t value() const { return bytes[0]; }
};

// The 12-bit down-force average and the deviation of "PGN_SRM_KvMonitor2".
inline int kv_monitor2_average(const SRM_KvMonitor2& record) { return record.view().word16(3) & 0x0FFF; }
inline int kv_monitor2_deviation(const SRM_KvMonitor2& record) { return record.bytes[2]; }

// One auxiliary sensor: type (0: none) and value, each 16 bits little-endian.
SRM_AuxStatusSensor aux_sensor_record(uint16_t type, uint16_t value);
inline uint16_t aux_sensor_type(const SRM_AuxStatusSensor& record) { return record.view().word16(0); }
inline uint16_t aux_sensor_value(const SRM_AuxStatusSensor& record) { return record.view().word16(2); }

class SrmRowUnitDataProcessor;

class RowUnitDataSet final : public DataSet<SrmRowUnitDataProcessor, RowUnitDataSet> {
 public:
  RowUnitDataSet(DataSetRegistry& registry, SrmRowUnitDataProcessor& processor);

  // The driver's entries for planter rows 0-53. A message shorter than its
  // record, a row outside 0-53 or a sensor index beyond 2 is dropped.
  void on_kv_monitor(int64_t time_usec, int row, std::span<const uint8_t> message);
  void on_kv_monitor2(int64_t time_usec, int row, std::span<const uint8_t> message);
  // The whole "PGN_SRM_Status" message; the set keeps its byte 2.
  void on_status(int64_t time_usec, int row, std::span<const uint8_t> message);
  // One sensor the driver decoded from "PGN_SRM_AuxStatus".
  void on_aux_status(int64_t time_usec, int row, int sequence, int sensor, const SRM_AuxStatusSensor& reading);

  std::array<DataMemberRow<SRM_KvMonitor, 5>, kDataSetRows> kv_monitor;
  std::array<DataMemberRow<SRM_KvMonitor2, 2>, kDataSetRows> kv_monitor2;
  std::array<DataMemberRow<SRM_StatusByte, 5>, kDataSetRows> status;
  std::array<std::array<DataMemberRow<SRM_AuxStatusSensor, 5>, kDataSetRows>, kRowUnitSensors> aux;

 private:
  // Raises the processor's highest row; false for a row outside 0-53.
  bool note_row(int row);

  SrmRowUnitDataProcessor* processor_;
};

// A running sum and its count.
struct RowUnitSum {
  float sum = 0;
  int count = 0;

  void add(float value) {
    sum += value;
    ++count;
  }
};

// The sums over a block's monitor samples.
struct RowUnitMonitorSums {
  RowUnitSum net_force;
  RowUnitSum pressure;
  RowUnitSum average;    // load-pin average bits
  RowUnitSum deviation;  // load-pin deviation bits
};

// One auxiliary sensor: its last type and the values since the type began.
struct RowUnitSensorSums {
  int type = 0;
  RowUnitSum value;
};

// What a row gathers over one block, and its latest readings.
struct RowUnitRowStats {
  RowUnitSum velocity;
  std::vector<SRM_KvMonitor> kept;  // the block's monitor samples, in arrival order
  RowUnitMonitorSums monitor;
  int latest_average = -1;  // -1: none since last reported
  int latest_deviation = -1;
  std::array<RowUnitSensorSums, kRowUnitSensors> sensors{};
};

class SrmRowUnitDataProcessor {
 public:
  SrmRowUnitDataProcessor(DataSetRegistry& registry, DcPoster& dc_poster);
  SrmRowUnitDataProcessor(const SrmRowUnitDataProcessor&) = delete;
  SrmRowUnitDataProcessor& operator=(const SrmRowUnitDataProcessor&) = delete;

  RowUnitDataSet& set() { return set_; }

  void process(RowUnitDataSet& set);
  // Closes a block left open for more than 2 s.
  void tick(int64_t now_usec);
  // Row count, load-pin gains and zero offsets from the configuration.
  void configure(const veltrin::config::PlanterConfig& config);
  // The driver's per-row status bytes: bit 0 load sensor disabled by the
  // user, bit 1 ignored, bit 3 net applied force invalid. Rows beyond the
  // bytes given keep their flags.
  void set_row_flags(std::span<const uint8_t> status_bytes);
  // Forgets the samples and sums (not the flags, gains or offsets).
  void reset();

  void raise_max_row(int row);
  int max_row() const { return max_row_; }
  int row_count() const { return row_count_; }
  const RowUnitRowStats& row_stats(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  // The row's load-pin gain and zero offset and its status flags.
  const RowLoadConfig& load_config(int row) const { return load_[static_cast<std::size_t>(row)]; }

 private:
  int64_t time_stamp(const RowUnitDataSet& set, int rows) const;
  // Steps a-d: adds the row's samples of the sequence to its sums.
  void gather_row(const RowUnitDataSet& set, int row);
  // The row's part of the event; consumes the latest readings it reports.
  RowUnitRowInput event_input(const RowUnitDataSet& set, int row);
  void keep_monitor_samples(const RowUnitDataSet& set);

  // The block's packets (row_unit_packets.cpp).
  void post_row_unit_data();
  void fill_row(int row, ThreadComm::DcRowUnitPacket& packet, ThreadComm::PlanterControlRowLiftPacket& lift);

  DcPoster* dc_poster_;
  std::array<RowUnitRowStats, kDataSetRows> rows_;
  std::array<RowLoadConfig, kDataSetRows> load_{};
  std::array<RowUnitRowInput, kDataSetRows> event_rows_{};
  SequenceBlock block_;
  int row_count_ = 0;
  int max_row_ = -1;
  RowUnitDataSet set_;
};

}  // namespace Comm
