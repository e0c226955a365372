// The new seed data set: per planter row the seed messages and the two
// seed drives' status messages. Its processor counts the seeds of a short
// window, derives the expected time between seeds from the drive speeds,
// tracks each row's new-seed state (rows told to wait for new seeds report
// when seeds arrive) and sums the planter up. Every even sequence, and when
// a row's drive falls silent, it posts the new seed packet to the data
// processing thread and its summary to the planter control thread.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/datasets/data_set.h"
#include "comm/datasets/row_records.h"

class ClockSource;

namespace veltrin::config {
class PlanterConfig;
}

namespace Comm {

class DcPoster;
struct CommReadyState;
class SrmNewSeedProcessor;

inline constexpr int kNewSeedDrives = 2;

class NewSeedDataSet final : public DataSet<SrmNewSeedProcessor, NewSeedDataSet> {
 public:
  NewSeedDataSet(DataSetRegistry& registry, SrmNewSeedProcessor& processor) : DataSet(registry, processor) {}

  // Entries of the receive path, by planter row. A short message or a row
  // outside 0-53 changes nothing; a drive status of drive 2 or 3 is
  // dropped after the highest row was raised.
  void on_seed_data(int64_t time_usec, int row, std::span<const uint8_t> message);
  void on_krotor_status(int64_t time_usec, int row, std::span<const uint8_t> message);

  // The highest row offered since the last reset, -1 for none.
  int max_row() const { return max_row_; }
  void forget_rows() { max_row_ = -1; }

  std::array<DataMemberRow<SRM_SeedData, 5>, kDataSetRows> seed;
  std::array<std::array<DataMemberRow<SRM_DU_kRotorStatus, 2>, kDataSetRows>, kNewSeedDrives> drives;

 private:
  int max_row_ = -1;
};

class SrmNewSeedProcessor {
 public:
  SrmNewSeedProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster, const CommReadyState& ready);

  void process(NewSeedDataSet& processed);
  // The rows told to wait for new seeds (bit r: row r). suppress holds the
  // packet back (row status comes from elsewhere).
  void set_row_mask(uint64_t mask, bool suppress);
  void tick(int64_t now_usec, bool suppress);
  void configure(const veltrin::config::PlanterConfig& planter_config);
  // Clears the rows' figures and drive factors and resets the set; the
  // drive tracking, mask and summary stay.
  void reset();

  NewSeedDataSet& set() { return set_; }

 private:
  struct Row {
    float window_s = 0;
    uint8_t seed_count = 0;
    uint16_t seed_period = 0;
    uint8_t status = 0;
    float population_div5 = 0;
    int64_t last_seed_usec = 0;
    int64_t last_drive_usec = 0;
    bool expired = true;
    double drive_factor = 0;  // wider than the gear ratio: no overflow
    bool active = false;
  };

  void process_row(NewSeedDataSet& processed, int r, bool even);
  bool check_expiry(int64_t now_usec);
  void build_summary(int64_t now_usec);
  void post_packet(int64_t now_usec);
  void set_state(Row& row, int state);
  int visited_rows() const;

  ClockSource& clock_;
  DcPoster& poster_;
  const CommReadyState& ready_;
  int row_count_ = 0;
  std::array<Row, kDataSetRows> rows_{};
  bool planting_ = false;
  int summary_value_;
  int summary_level_ = 0;
  uint64_t row_mask_ = 0;
  int64_t last_packet_usec_ = 0;
  NewSeedDataSet set_;
};

}  // namespace Comm
