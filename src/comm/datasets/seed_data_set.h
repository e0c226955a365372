// The seed data set: the row modules' seed counts (every 2nd sequence) and
// seed spacing sums (every 5th sequence), row by row. Its processor turns
// each sequence into the rows' skip, double and misplacement percentages
// over a sliding window, the spacing deviation and the row state, publishes
// them as a row seed data event and, once per ten-sequence block, posts the
// row-calculation packet to the data processing thread.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "comm/datasets/data_set.h"
#include "comm/datasets/row_records.h"
#include "comm/datasets/seed_data_message.h"
#include "comm/datasets/seed_windows.h"
#include "comm/datasets/sequence_block.h"

namespace veltrin::config {
class PlanterConfig;
}

namespace Comm {

class DcPoster;
class SrmSeedDataProcessor;

// "PGN_SRM_DU_SRI": the sums of the seed spacings of the message.
struct SRM_DU_SRI : FixedRecord<7> {};

// The fields of a seed sample.
struct SeedCounts {
  int good = 0;
  int misplaced_moderate = 0;
  int misplaced_severe = 0;
  int skips = 0;
  int doubles = 0;

  int seeds() const { return good + misplaced_moderate + misplaced_severe + doubles; }
  int intervals() const { return good + misplaced_moderate + misplaced_severe + skips; }
};
SeedCounts seed_counts(const SRM_SeedData& sample);

// The fields of a spacing sample; an override carries the module's own
// deviation (sum / 10) in place of sums.
struct SpacingSample {
  uint32_t sum_sq = 0;
  uint32_t sum = 0;
  int count = 0;
  bool is_override = false;
};
SpacingSample spacing_sample(const SRM_DU_SRI& sample);

class SeedDataSet final : public DataSet<SrmSeedDataProcessor, SeedDataSet> {
 public:
  SeedDataSet(DataSetRegistry& registry, SrmSeedDataProcessor& processor) : DataSet(registry, processor) {}

  // A message shorter than its record or a row outside 0..53 is dropped.
  void on_seed_data(int64_t time_usec, int row, std::span<const uint8_t> message);
  void on_sri(int64_t time_usec, int row, std::span<const uint8_t> message);

  int max_row() const { return max_row_; }
  void forget_rows() { max_row_ = -1; }

  std::array<DataMemberRow<SRM_SeedData, 5>, kDataSetRows> seed_data;
  std::array<DataMemberRow<SRM_DU_SRI, 2>, kDataSetRows> sri;

 private:
  void offer_row(int row) { max_row_ = std::max(max_row_, row); }

  int max_row_ = -1;
};

// One planter row's figures.
struct SeedRowStats {
  // Sums since the last row-calculation packet.
  SeedCounts block;
  int block_samples = 0;
  RatioWindow skips;
  RatioWindow doubles;
  RatioWindow misplaced_moderate;
  RatioWindow misplaced_severe;
  SpacingWindow spacing;
  // The module's own deviation, -1 for none.
  float deviation_override = -1.0f;

  void set_window(int window);
  void clear();
  // The deviation of the row's spacings, -1 for none.
  double deviation() const;
  // The windows as the message builder reads them.
  SeedRowWindows windows() const;
};

class SrmSeedDataProcessor {
 public:
  SrmSeedDataProcessor(DataSetRegistry& registry, DcPoster& poster);

  void process(SeedDataSet& processed);
  // Closes a block left open for more than 2 s; nothing while suppressed.
  void tick(int64_t now_usec, bool suppress);
  // Takes the row count and the active crop's averaging window.
  void configure(const veltrin::config::PlanterConfig& config);
  void set_window(int window);
  // Forgets every row's figures; window sizes stay.
  void reset_rows();
  // Forgets the figures, the rows offered and the samples; the block start stays.
  void reset();
  // Posts the block's row-calculation packet and starts the next block.
  void post_row_calc();

  SeedDataSet& set() { return set_; }
  const SeedRowStats& row_stats(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  int row_count() const { return row_count_; }
  const SequenceBlock& block() const { return block_; }

 private:
  int64_t sequence_stamp(const SeedDataSet& processed, int rows) const;
  void add_seed_sample(SeedRowStats& stats, const SRM_SeedData& sample);
  void add_spacing_sample(SeedRowStats& stats, const SRM_DU_SRI& sample);

  DcPoster& poster_;
  SeedDataSet set_;
  int row_count_ = 0;
  SequenceBlock block_;
  std::array<SeedRowStats, kDataSetRows> rows_;
  std::array<SeedRowInput, kDataSetRows> event_rows_{};
};

}  // namespace Comm
