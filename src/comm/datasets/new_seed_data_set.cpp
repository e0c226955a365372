// The new seed set's entries and its processor's per-sequence work, drive
// expiry, summary and configuration.
#include "comm/datasets/new_seed_data_set.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "comm/datasets/edrive_records.h"
#include "comm/datasets/new_seed_status.h"
#include "comm/datasets/sequence_block.h"
#include "comm/link/comm_ready.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "platform/clock_source.h"

namespace Comm {

namespace {

// A row without a drive status for this long loses its seed period and status flags in
// check_expiry.
constexpr int64_t kNewSeedDriveSilentUsec = 2'000'000;
constexpr int64_t kNewSeedRecentSeedUsec = 1'500'000;
constexpr float kNewSeedEvenSequenceSeconds = 0.2f;
constexpr int kNewSeedDriveSections = 6;

// Decides only which drive number process_row keeps in bits 6-7 of the row status.
bool new_seed_drive_is_active(uint8_t state) { return state == 1 || state == 4 || state == 6 || state == 7; }

}  // namespace

void NewSeedDataSet::on_seed_data(int64_t time_usec, int row, std::span<const uint8_t> message) {
  const std::optional<SRM_SeedData> record = record_from<SRM_SeedData>(message);
  if (!record || row < 0 || row >= kDataSetRows) return;
  max_row_ = std::max(max_row_, row);
  seed[static_cast<std::size_t>(row)].set(record->sequence(), time_usec, *record);
}

void NewSeedDataSet::on_krotor_status(int64_t time_usec, int row, std::span<const uint8_t> message) {
  const std::optional<SRM_DU_kRotorStatus> record = record_from<SRM_DU_kRotorStatus>(message);
  if (!record || row < 0 || row >= kDataSetRows) return;
  max_row_ = std::max(max_row_, row);
  const int drive = record->array_index();
  // The record can name more drives than the set stores, so this guards the array access below.
  if (drive >= kNewSeedDrives) return;
  drives[static_cast<std::size_t>(drive)][static_cast<std::size_t>(row)].set(record->sequence(), time_usec, *record);
}

SrmNewSeedProcessor::SrmNewSeedProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster,
                                         const CommReadyState& ready)
    : clock_(clock), poster_(poster), ready_(ready), summary_value_(kNoSeedPeriod), set_(registry, *this) {
  for (Row& row : rows_) row.seed_period = kNoSeedPeriod;
}

int SrmNewSeedProcessor::visited_rows() const { return visited_row_count(set_.max_row(), row_count_); }

void SrmNewSeedProcessor::set_state(Row& row, int state) { row.status = with_new_seed_state(row.status, state); }

// The rows come first because expiry and summary work on the drive times and periods they store.
// The result of check_expiry is not needed here, since the summary is rebuilt in any case. Posting
// ends the window, so counts gather over the odd and the following even sequence.
void SrmNewSeedProcessor::process(NewSeedDataSet& processed) {
  const int64_t now = clock_.monotonic_us();
  const bool even = processed.current_sequence() % 2 == 0;
  for (int r = 0; r < visited_rows(); ++r) process_row(processed, r, even);
  check_expiry(now);
  build_summary(now);
  if (even) post_packet(now);
}

void SrmNewSeedProcessor::process_row(NewSeedDataSet& processed, int r, bool even) {
  Row& row = rows_[static_cast<std::size_t>(r)];
  if (even) row.window_s += kNewSeedEvenSequenceSeconds;
  const auto& seed = processed.seed[static_cast<std::size_t>(r)];
  if (seed.has_current()) {
    const uint32_t w0 = seed.current().view().word32(0);
    const uint32_t w1 = seed.current().view().word32(4);
    // Four 6-bit counts, three in the first word and one in the second, together make up the
    // message's seeds.
    const uint32_t seeds = bit_field(w0, 8, 6) + bit_field(w0, 14, 6) + bit_field(w0, 20, 6) + bit_field(w1, 0, 6);
    row.seed_count = static_cast<uint8_t>(row.seed_count + seeds);
    const int fail_state = static_cast<int>(bit_field(w0, 6, 2));
    const int state = new_seed_state(row.status);
    // With a sample already seen since the last packet, a fail state of 0 leaves a row in state 1
    // or 2 at state 1; otherwise the fail state is taken as it is. From state 2 with fail state 0,
    // the row goes to 1 if the flag is set and to 0 if not. The flag must therefore be read before
    // it is set below.
    const bool awaited = (row.status & kSeedSampleSeen) != 0 && fail_state == 0 && (state == 1 || state == 2);
    set_state(row, awaited ? 1 : fail_state);
    row.status |= kSeedSampleSeen;
    if (row.seed_count != 0) row.status |= kSeedsCounted;
    // Follows the latest message in both directions, unlike the two flags above, which stay set
    // until post_packet clears them.
    row.status = static_cast<uint8_t>((row.status & ~kRowPlanting) | (bit_field(w1, 12, 1) != 0 ? kRowPlanting : 0));
    row.population_div5 = static_cast<float>(w1 >> 13);
    // A message without seeds must not refresh this time, because build_summary uses it to tell
    // whether the row is still planting.
    if (seeds != 0) row.last_seed_usec = seed.current_time();
  } else if (even) {
    // An even sequence without a seed message puts a waiting row in state 2 and others in 0; an
    // odd one leaves the state alone.
    set_state(row, (row_mask_ >> r) & 1 ? 2 : 0);
  }

  int counted = 0;
  int rated = 0;
  int in_state6 = 0;
  double rate_sum = 0;
  for (int m = 0; m < kNewSeedDrives; ++m) {
    const auto& drive = processed.drives[static_cast<std::size_t>(m)][static_cast<std::size_t>(r)];
    if (!drive.has_current()) continue;
    ++counted;
    const uint16_t speed = actual_speed(drive.current());
    if (speed != 0 && row.drive_factor > 0) {
      // Rates in seeds per ms add up across the drives of a row. With a factor of 500, one drive
      // at speed 10 gives 0.02, a period of 50 ms; two such drives give 0.04, or 25 ms.
      rate_sum += speed / row.drive_factor;
      ++rated;
    }
    const uint8_t state = drive_state(drive.current());
    if (state == 6) ++in_state6;
    if (new_seed_drive_is_active(state)) row.status = static_cast<uint8_t>((row.status & 0x3F) | (m << 6));
    // Any status counts as a sign of life, even at speed 0, and ends the row's expiry.
    row.last_drive_usec = drive.current_time();
    row.expired = false;
  }
  // Without a drive status the last period stays in place until check_expiry withdraws it.
  if (counted == 0) return;
  int period = kNoSeedPeriod;
  // The cap of 16383 keeps the period out of the two level bits above it. A row without a rated
  // drive keeps kNoSeedPeriod.
  if (rated > 0 && rate_sum > 0) period = static_cast<int>(std::min(std::floor(1 / rate_sum + 0.5), 0x3FFF * 1.0));
  const int level = rated > 0 && rated == in_state6 ? 3 : 0;
  row.seed_period = static_cast<uint16_t>(period | (level << 14));
}

// Returns true when the caller should rebuild the summary: a row has just expired, or a state
// changed while no row has a fresh drive. A state change alone is not reported as long as some row
// is fresh.
bool SrmNewSeedProcessor::check_expiry(int64_t now_usec) {
  bool expired_now = false;
  bool state_changed = false;
  int fresh = 0;
  for (int r = 0; r < visited_rows(); ++r) {
    Row& row = rows_[static_cast<std::size_t>(r)];
    // Rows start out expired, so one whose drives were never heard does not expire at startup.
    if (!row.expired && now_usec - row.last_drive_usec >= kNewSeedDriveSilentUsec) {
      if (opt::d_newseed != 0 || opt::d_detailed_log != 0) {
        debug_printf(DLOG_TS "New seeds row %d expired: %" PRId64 " %" PRId64 "\n", get_current_time_us(), r,
                     row.last_drive_usec, now_usec);
      }
      row.seed_period = kNoSeedPeriod;
      // Only the state survives; the sample, count and planting flags and the drive number are
      // dropped.
      row.status &= kNewSeedStateBits;
      row.population_div5 = 0;
      row.expired = true;
      expired_now = true;
    }
    if (row.expired) {
      // Uses planting_ as the last build_summary left it, since callers rebuild the summary only
      // after this check.
      const int state = ((row_mask_ >> r) & 1) != 0 && planting_ ? 2 : 0;
      if (state != new_seed_state(row.status)) state_changed = true;
      set_state(row, state);
    } else if (now_usec - row.last_drive_usec < kNewSeedDriveSilentUsec) {
      ++fresh;
    }
  }
  return expired_now || (fresh == 0 && state_changed);
}

// Takes the active rows of the highest level present: their mean at level 1 or above, their
// shortest period at level 0. Rows with 60 at level 0 and 48 and 52 at level 3 give 50 at level 3;
// rows with 60 and 55, both at level 0, give 55.
void SrmNewSeedProcessor::build_summary(int64_t now_usec) {
  int value = kNoSeedPeriod;
  int level = 0;
  int n = 0;
  planting_ = false;
  for (const Row& row : rows_) {
    const int v = row.seed_period & kSeedPeriodMask;
    if (!row.active || v == 0) continue;
    const int l = row.seed_period >> 14;
    const int64_t since_seed = now_usec - row.last_seed_usec;
    // One active row is enough: it must report planting and have counted a seed within the last
    // 1.5 s, with communication ready.
    if (!planting_ && ready_.ready && (row.status & kRowPlanting) != 0 && since_seed < kNewSeedRecentSeedUsec) {
      planting_ = true;
    }
    if (l > level) {
      value = v;
      level = l;
      n = 1;
    } else if (l == level && level >= 1) {
      value += v;
      ++n;
    } else if (l == level && v < value) {
      value = v;
      n = 1;
    }
  }
  if (n > 1) value /= n;
  summary_value_ = value;
  summary_level_ = level;
}

void SrmNewSeedProcessor::set_row_mask(uint64_t mask, bool suppress) {
  if (mask == row_mask_) return;
  row_mask_ = mask;
  const int64_t now = clock_.monotonic_us();
  // Applies the new mask to the expired rows; rows with a live drive pick it up in process_row.
  if (!check_expiry(now)) return;
  build_summary(now);
  if (!suppress) post_packet(now);
}

// Finds silent drives by time alone, without needing a sequence to be processed.
void SrmNewSeedProcessor::tick(int64_t now_usec, bool suppress) {
  if (!check_expiry(now_usec)) return;
  build_summary(now_usec);
  if (!suppress) post_packet(now_usec);
}

void SrmNewSeedProcessor::configure(const veltrin::config::PlanterConfig& planter_config) {
  const auto& planter = planter_config.planter();
  row_count_ = static_cast<int>(planter.num_rows());
  const auto& rate = planter_config.variable_rate();
  using VariableRate = veltrin::config::PlanterConfig::VariableRate;
  const auto& sections = rate.config_mode() == VariableRate::VR_CONFIG_SIDEDRESS ? rate.sidedress_drive_section()
                                                                                 : rate.planting_drive_section();
  for (int r = 0; r < kDataSetRows; ++r) {
    Row& row = rows_[static_cast<std::size_t>(r)];
    row.active = r < planter.row_active_size() && planter.row_active(r) && r < row_count_;
    int section = r < rate.row_section_size() ? rate.row_section(r) : 0;
    // A row with a missing or out-of-range section falls back to section 0.
    if (section < 0 || section >= kNewSeedDriveSections) section = 0;
    // Zero means no usable drive data, and process_row then leaves the row's drives unrated.
    row.drive_factor = 0;
    if (section < sections.size()) {
      const auto& drive = sections.Get(section);
      if (drive.seeds_per_revolution() != 0) {
        // Seeds per revolution are in hundredths: a gear ratio of 20 with 4000 gives 20 * 1000 /
        // 40 = 500.
        row.drive_factor = drive.gear_ratio() * 1000.0 / (drive.seeds_per_revolution() * 0.01);
      }
    }
  }
}

void SrmNewSeedProcessor::reset() {
  if (opt::d_newseed != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "New seeds reset\n", get_current_time_us());
  }
  for (Row& row : rows_) {
    row.window_s = 0;
    row.seed_count = 0;
    row.status = 0;
    row.population_div5 = 0;
    // No drive is rated after this until configure sets the factors again.
    row.drive_factor = 0;
    row.seed_period = kNoSeedPeriod;
  }
  set_.forget_rows();
  set_.reset();
}

}  // namespace Comm
