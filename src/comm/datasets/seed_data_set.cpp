// The seed data set's entries and its processor's per-sequence work.
#include "comm/datasets/seed_data_set.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "PlanterConfig.pb.h"
#include "comm/datasets/data_events_gate.h"
#include "comm/row_bus_events.h"
#include "event/event_bus.h"

namespace Comm {
namespace {

// Bytes 1-3 of a spacing message that carries the module's own deviation.
constexpr uint32_t kSeedSpacingOverrideMark = 0xABCDEF00;

// Decodes the message as Record and files it under the sequence number the record itself carries;
// when record_from gives no record, the member stays as it was.
template <typename Record, int N>
void offer_seed_message(DataMemberRow<Record, N>& member, int64_t time_usec, std::span<const uint8_t> message) {
  const std::optional<Record> record = record_from<Record>(message);
  if (record) member.set(record->sequence(), time_usec, *record);
}

bool seed_row_valid(int row) { return row >= 0 && row < kDataSetRows; }

}  // namespace

// Each count is a 6-bit field, so 0 to 63 in one sample. Four of them fill bits 8 to 31 of the
// first word and the doubles open the second; the braces must keep the member order of SeedCounts.
SeedCounts seed_counts(const SRM_SeedData& sample) {
  const ModuleRecord view = sample.view();
  const uint32_t w0 = view.word32(0);
  const uint32_t w1 = view.word32(4);
  return {static_cast<int>(bit_field(w0, 8, 6)), static_cast<int>(bit_field(w0, 14, 6)),
          static_cast<int>(bit_field(w0, 20, 6)), static_cast<int>(bit_field(w0, 26, 6)),
          static_cast<int>(bit_field(w1, 0, 6))};
}

SpacingSample spacing_sample(const SRM_DU_SRI& sample) {
  const ModuleRecord view = sample.view();
  const uint32_t w0 = view.word32(0);
  SpacingSample fields;
  fields.sum_sq = bit_field(w0, 8, 24);
  fields.sum = view.word16(4);
  fields.count = static_cast<int>(bit_field(view.byte(6), 0, 7));
  // The mark alone is not enough, since 0xABCDEF could also be a real sum of squares; only a count
  // of 0 makes it an override. With w0 = 0xABCDEF05, sum 37 and count 0 the sample means a
  // deviation of 3.7.
  fields.is_override = (w0 & 0xFFFFFF00) == kSeedSpacingOverrideMark && fields.count == 0;
  return fields;
}

void SeedDataSet::on_seed_data(int64_t time_usec, int row, std::span<const uint8_t> message) {
  if (!seed_row_valid(row)) return;
  // Offered before the sample is stored, so that max_row() already covers this row when the
  // sequence is processed.
  offer_row(row);
  offer_seed_message(seed_data[static_cast<std::size_t>(row)], time_usec, message);
}

void SeedDataSet::on_sri(int64_t time_usec, int row, std::span<const uint8_t> message) {
  if (!seed_row_valid(row)) return;
  offer_row(row);
  offer_seed_message(sri[static_cast<std::size_t>(row)], time_usec, message);
}

void SeedRowStats::set_window(int window) {
  skips.set_window(window);
  doubles.set_window(window);
  misplaced_moderate.set_window(window);
  misplaced_severe.set_window(window);
  spacing.set_window(window);
}

void SeedRowStats::clear() {
  block = {};
  block_samples = 0;
  skips.clear();
  doubles.clear();
  misplaced_moderate.clear();
  misplaced_severe.clear();
  spacing.clear();
  deviation_override = -1.0f;
}

SeedRowWindows SeedRowStats::windows() const {
  SeedRowWindows windows;
  windows.skips = skips.sum();
  windows.doubles = doubles.sum();
  windows.moderate = misplaced_moderate.sum();
  windows.severe = misplaced_severe.sum();
  // The four ratio windows take the same interval counts.
  windows.total = static_cast<double>(skips.total());
  // 0 is a real deviation from the module; only a negative value means none.
  if (deviation_override >= 0.0f) {
    windows.has_ready_index = true;
    windows.ready_index_tenths = 10.0 * static_cast<double>(deviation_override);
  }
  windows.spacing_sum = spacing.sum().sum;
  windows.spacing_sum_squares = spacing.sum().sum_sq;
  windows.spacing_count = static_cast<uint32_t>(std::clamp<int64_t>(spacing.total(), 0, UINT32_MAX));
  return windows;
}

double SeedRowStats::deviation() const { return seed_spacing_index(windows()); }

SrmSeedDataProcessor::SrmSeedDataProcessor(DataSetRegistry& registry, DcPoster& poster)
    : poster_(poster), set_(registry, *this) {
  reset();
}

void SrmSeedDataProcessor::configure(const veltrin::config::PlanterConfig& config) {
  row_count_ = static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), INT_MAX));
  int window = kDefaultSeedWindow;
  if (config.crop_active_index() < static_cast<uint32_t>(config.crop_size())) {
    const auto& crop = config.crop(static_cast<int>(config.crop_active_index()));
    window = static_cast<int>(std::min<uint32_t>(crop.averaging_window_size(), INT_MAX));
  }
  set_window(window);
}

void SrmSeedDataProcessor::set_window(int window) {
  for (SeedRowStats& stats : rows_) stats.set_window(window);
}

void SrmSeedDataProcessor::reset_rows() {
  for (SeedRowStats& stats : rows_) stats.clear();
}

void SrmSeedDataProcessor::reset() {
  reset_rows();
  // With no last event the block is neither due nor stale, so nothing is posted until a new event
  // is built; dropping closed_sequence lets the same sequence number close a block again.
  block_.last_event_usec = 0;
  block_.closed_sequence.reset();
  set_.forget_rows();
  set_.reset();
}

void SrmSeedDataProcessor::tick(int64_t now_usec, bool suppress) {
  // Posting sets last_event_usec to 0, so further ticks stay quiet until the next event. While
  // suppressed, the block just stays open.
  if (!suppress && block_.stale_at(now_usec)) post_row_calc();
}

int64_t SrmSeedDataProcessor::sequence_stamp(const SeedDataSet& processed, int rows) const {
  // The first row with a current sample gives the stamp for the whole sequence, its seed sample
  // ahead of its spacing sample; 0 tells process that there is none.
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    if (processed.seed_data[r].has_current()) return processed.seed_data[r].current_time();
    if (processed.sri[r].has_current()) return processed.sri[r].current_time();
  }
  return 0;
}

void SrmSeedDataProcessor::add_seed_sample(SeedRowStats& stats, const SRM_SeedData& sample) {
  const SeedCounts counts = seed_counts(sample);
  stats.block.good += counts.good;
  stats.block.misplaced_moderate += counts.misplaced_moderate;
  stats.block.misplaced_severe += counts.misplaced_severe;
  stats.block.skips += counts.skips;
  stats.block.doubles += counts.doubles;
  ++stats.block_samples;
  const int intervals = counts.intervals();
  // A sample of doubles only has no intervals: it counts in the block sums but not in the windows.
  // With 5 good, 1 moderate, 2 skips and 1 double, 8 intervals go to all four windows, which keeps
  // their totals equal and trims them alike.
  if (intervals <= 0) return;
  stats.skips.add(static_cast<float>(counts.skips), intervals);
  stats.doubles.add(static_cast<float>(counts.doubles), intervals);
  stats.misplaced_moderate.add(static_cast<float>(counts.misplaced_moderate), intervals);
  stats.misplaced_severe.add(static_cast<float>(counts.misplaced_severe), intervals);
}

void SrmSeedDataProcessor::add_spacing_sample(SeedRowStats& stats, const SRM_DU_SRI& sample) {
  const SpacingSample fields = spacing_sample(sample);
  if (fields.is_override) {
    stats.deviation_override = static_cast<float>(fields.sum / 10.0);
    // The old sums go, so that once post_row_calc drops the override the window holds only
    // spacings that came after it.
    stats.spacing.clear();
  } else if (fields.count > 0) {
    stats.spacing.add({static_cast<float>(fields.sum), static_cast<float>(fields.sum_sq)}, fields.count);
  }
}

void SrmSeedDataProcessor::process(SeedDataSet& processed) {
  // Rows beyond the configured count are ignored: with max_row 7 and row_count_ 6, rows 0 to 5 are
  // visited. Until configure has run, row_count_ is 0 and no row is.
  const int rows = visited_row_count(processed.max_row(), row_count_);
  const int64_t stamp = sequence_stamp(processed, rows);
  // Must come before this sequence's samples are added, because the packet empties the block sums:
  // at sequence 12 it carries what was gathered up to then, and 12 itself opens the next block.
  if (block_.due_at(processed.current_sequence())) {
    block_.closing_at(processed.current_sequence());
    post_row_calc();
  }

  // The block counts every sequence with a sample; the event is built only
  // while someone listens for it.
  std::shared_ptr<veltrin::event::RowSeedDataEvent> event;
  if (stamp > 0) {
    // Set ahead of the row loop, since row_visited takes the start of a first block from it.
    block_.event_built(stamp);
    if (data_events_enabled()) event = std::make_shared<veltrin::event::RowSeedDataEvent>();
  }
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    SeedRowStats& stats = rows_[r];
    const auto& seed = processed.seed_data[r];
    const auto& sri = processed.sri[r];
    if (seed.has_current()) add_seed_sample(stats, seed.current());
    if (sri.has_current()) add_spacing_sample(stats, sri.current());
    if (event) {
      event_rows_[r].sample = seed.has_current() ? seed.current().view() : ModuleRecord();
      if (seed.has_current()) event_rows_[r].windows = stats.windows();
    }
    block_.row_visited();
  }
  if (!event) return;
  const SeedSequenceInput input{static_cast<uint64_t>(stamp), static_cast<uint32_t>(processed.current_sequence()),
                                std::span<const SeedRowInput>(event_rows_.data(), static_cast<std::size_t>(rows))};
  build_seed_data(input, event->message());
  veltrin::event::EventBus::instance().publish(event);
}

}  // namespace Comm
