// A strip joins a row's extents at two consecutive block samples: without
// the left neighbour's edge [older left, newer left, newer right, older
// right, older left], with it [older edge, newer edge, newer left, newer
// right, older right, older left, older edge]. The scratch list keeps the
// older sample's points while the walk reaches the newer one.
#include "mapping/drawing/planted_blocks.h"

#include <cinttypes>
#include <cmath>

#include "debuglog/debug_log.h"
#include "geo/cache/tile_read_cache.h"
#include "geo/cache/tile_write_cache.h"
#include "geo/geometry/point_geometry.h"
#include "geo/raster/tesselating_rasterizer.h"
#include "geo/tiles/tile_source.h"
#include "mapping/drawing/dirty_point.h"
#include "mapping/drawing/line_between_passes_renderer.h"
#include "mapping/drawing/seed_sample.h"
#include "options/options.h"
#include "platform/clock.h"

namespace veltrin::mapping {
namespace {

constexpr float kMaxHeadingChangeDeg = 60.0f;
constexpr float kMaxStepS = 5.0f;
constexpr double kMaxStepFt = 50.0;
constexpr int64_t kRestartQuietUs = 1'000'000;
constexpr int64_t kMaxSampleAgeUs = 5'000'000;
constexpr float kMphPerFootPerSecond = 0.6818182f;
constexpr float kStillSpeedFtPerS = 0.1f;
constexpr std::size_t kStripPoints = 7;

bool tracing() { return opt::d_planted_map != 0; }

// The shorter way round, signed, for headings between 0 and 360: from 350 to 10 the difference of
// -340 becomes 20.
float heading_turn(float from, float to) {
  float change = to - from;
  if (change > 180.0f) change -= 360.0f;
  if (change < -180.0f) change += 360.0f;
  return change;
}

// history_samples times the time to cover history_distance_ft, capped
// before it becomes an integer.
uint32_t capped_history_time_us(int history_samples, float history_distance_ft, float speed_mph) {
  float speed = speed_mph / kMphPerFootPerSecond;
  if (!(speed > 0.0f)) speed = kStillSpeedFtPerS;
  const double time_us = history_samples * (static_cast<double>(history_distance_ft) / speed * 1000.0 * 1000.0);
  // The negated test sends NaN to the cap too, and capping first matters because converting a
  // double outside the integer's range is undefined. Before the cap, 5 samples, 2 ft and 5 mph
  // (7.33 ft/s) give about 1.36 s.
  if (!(time_us < PlantedBlocks::kMaxHistoryUs)) return PlantedBlocks::kMaxHistoryUs;
  return time_us > 0.0 ? static_cast<uint32_t>(time_us) : 0;
}

// Judges the step from the sample before to this one, as update stored it. A sharp turn, a long
// pause, a step back in time or a long jump could spread a strip over ground that was not planted;
// values exactly on a limit still pass.
bool strip_plausible(const BlockSample& ending) {
  return std::fabs(ending.heading_change) <= kMaxHeadingChangeDeg && ending.dt_s >= 0.0f && ending.dt_s <= kMaxStepS &&
         ending.distance_ft <= kMaxStepFt;
}

}  // namespace

PlantedBlocks::PlantedBlocks(std::shared_ptr<TileMap> planted_map, std::shared_ptr<TileMap> ahead_map,
                             int history_samples, GenericRectangle<MapPoint>* dirty, bool probe_map, bool paint_ahead,
                             bool pass_lines, std::shared_ptr<LineBetweenPassesRenderer> left_pass_lines,
                             std::shared_ptr<LineBetweenPassesRenderer> right_pass_lines)
    : history_samples_(history_samples),
      dirty_(dirty),
      probe_map_(probe_map),
      paint_ahead_(paint_ahead),
      pass_lines_(pass_lines),
      left_pass_lines_(std::move(left_pass_lines)),
      right_pass_lines_(std::move(right_pass_lines)),
      write_cache_(std::make_shared<TileWriteCache>(planted_map, kCacheTiles)),
      read_cache_(std::make_shared<TileReadCache>(kCacheTiles, planted_map)),
      rasterizer_(make_tile_map_rasterizer(write_cache_, false)),
      strip_(kStripPoints) {
  if (!ahead_map) return;
  ahead_write_cache_ = std::make_shared<TileWriteCache>(std::move(ahead_map), kCacheTiles);
  ahead_rasterizer_ = make_tile_map_rasterizer(ahead_write_cache_, false);
}

PlantedBlocks::~PlantedBlocks() = default;

// Only the sample history goes. pending_ and the distance total stay, so later updates still
// commit deferred strips once enough ground is covered.
void PlantedBlocks::clear() { samples_.clear(); }

// Turns one sample into a block sample with each row's extents, measures its step from the
// previous one, then paints the rows and commits the deferred strips that are due. The returns
// before the append leave the sample out of the history; those that also clear it make the next
// accepted sample start afresh, with no strip back to older ones.
void PlantedBlocks::update(const SeedSample& sample, int32_t mode) {
  const int64_t started_us = tracing() ? get_current_time_us() : 0;
  if (tracing()) {
    debug_printf(DLOG_TS "PlantedBlocks: new data, time is %" PRId64 " ====================\n", started_us,
                 static_cast<int64_t>(sample.time_us));
    debug_printf(DLOG_TS "planted blocks queue size = %u, reliable = %i\n", started_us,
                 static_cast<unsigned>(samples_.size()), sample.reliable);
  }
  if (sample.reliable == 0) {
    // In other modes the history survives, so the next reliable sample may join across the gap if
    // the step is plausible.
    if (mode == 1) clear();
    return;
  }
  if (sample.mapping_active == 0) return;
  if (sample.row_width != row_width_) {
    if (tracing()) {
      debug_printf(DLOG_TS "PlantedBlocks: Row width changed from %.02f to %.02f feet\n", get_current_time_us(),
                   static_cast<double>(row_width_), static_cast<double>(sample.row_width));
    }
    row_width_ = sample.row_width;
  }
  const int rows = sample_rows(sample);
  if (rows != row_count_) {
    if (tracing()) {
      debug_printf(DLOG_TS "PlantedBlocks: Planter size changed from %d to %d rows\n", get_current_time_us(),
                   row_count_, rows);
    }
    row_count_ = rows;
    // paint_row indexes the rows of each stored sample by the new count, so samples from another
    // layout must go first. A new row width needs no such reset, as it only shapes samples made
    // from now on.
    clear();
  }
  if (sample.restart == 1 || sample.restart_pass == 1 ||
      elapsed_us(restart_time_us_, sample.time_us) < kRestartQuietUs) {
    clear();
    return;
  }

  BlockSample block =
      make_block_sample(sample, BlockLayout{row_width_, edge_probe_factor_, probe_map_, pass_lines_}, *read_cache_);
  if (!samples_.empty()) {
    const BlockSample& previous = samples_.back();
    block.heading_change = heading_turn(previous.heading, block.heading);
    block.distance_ft = static_cast<double>(sample.feet_per_unit) * distance_to(block.position, previous.position);
    total_distance_ft_ += block.distance_ft;
    if (tracing()) {
      debug_printf(DLOG_TS "distance travelled=%lf, total distance travelled=%lf\n", get_current_time_us(),
                   block.distance_ft, total_distance_ft_);
    }
    block.dt_s = static_cast<float>(static_cast<double>(elapsed_us(previous.elapsed_base_us, block.elapsed_base_us)) /
                                    1'000'000.0);
  }
  samples_.push_back(std::move(block));
  history_time_us_ = capped_history_time_us(history_samples_, history_distance_ft_, sample.speed_mph);
  drop_old_samples();
  if (samples_.size() < 2) return;

  if (ahead_rasterizer_) ahead_rasterizer_->begin_batch();
  rasterizer_->begin_batch();
  for (int row = 0; row < row_count_; ++row) paint_row(row, sample);
  // Runs after the rows, so with a paint-ahead distance of 0 a strip queued just now is committed
  // in the same update.
  commit_deferred(sample);
  if (ahead_rasterizer_) ahead_rasterizer_->end_batch();
  rasterizer_->end_batch();
  if (tracing()) {
    debug_printf(DLOG_TS "Planted loop time = %0.3fs\n", get_current_time_us(),
                 static_cast<double>(get_current_time_us() - started_us) / 1'000'000.0);
  }
}

void PlantedBlocks::drop_old_samples() {
  const uint64_t newest_us = samples_.back().time_us;
  // Keeps two samples even past the history time, because a strip needs both ends; only the 5 s
  // limit below may leave one. With samples at 4, 8 and 10 s and a history time of 1 s, the first
  // goes and the last two stay.
  while (samples_.size() > 2 && elapsed_us(samples_.front().time_us, newest_us) > history_time_us_) {
    if (tracing()) {
      debug_printf(DLOG_TS "dropping seed older than history time (%u)\n", get_current_time_us(), history_time_us_);
    }
    samples_.pop_front();
  }
  while (samples_.size() > 1 && elapsed_us(samples_.front().time_us, newest_us) > kMaxSampleAgeUs) {
    if (tracing()) debug_printf(DLOG_TS "dropping seed that is 5 sec old\n", get_current_time_us());
    samples_.pop_front();
  }
}

// Draws what is still missing for one row, from the oldest kept sample to the newest. An idle row
// draws nothing, but if it is an outermost row its pass line still gets the sample as inactive, so
// that line can gather it or finish.
void PlantedBlocks::paint_row(int row, const SeedSample& sample) {
  const auto index = static_cast<std::size_t>(row);
  const BlockSample& newest = samples_.back();
  const RowBlockExtent& newest_row = newest.rows[index];
  if (newest_row.valid == 0 || newest_row.seeding == 0 || sample.row_on[row] == 0) {
    if (!pass_lines_) return;
    if (row == 0 && left_pass_lines_) {
      left_pass_lines_->add_position(newest.time_us, dirty_, newest.left_outer, false, newest.heading);
    }
    if (row == row_count_ - 1 && right_pass_lines_) {
      right_pass_lines_->add_position(newest.time_us, dirty_, newest.right_outer, false, newest.heading);
    }
    return;
  }
  if (tracing()) debug_printf(DLOG_TS "PlantedBlocks: row %i is planted\n", get_current_time_us(), row);
  bool started = false;
  // The first seeding sample only opens the row; each later undrawn one gets a strip back to its
  // predecessor, whether or not it was seeding itself. If a row seeds at A, skips at B and seeds
  // at C, the arrival of C draws A to B and B to C and so closes the short gap.
  for (BlockSample& block : samples_) {
    RowBlockExtent& extent = block.rows[index];
    const bool use_edge =
        extent.left_index >= 0 && newest.rows[static_cast<std::size_t>(extent.left_index)].seeding != 0;
    if (started && extent.drawn == 0) {
      if (use_edge) {
        strip_[1] = extent.left_neighbour_edge;
        strip_[2] = extent.left;
        strip_[3] = extent.right;
      } else {
        strip_[1] = extent.left;
        strip_[2] = extent.right;
      }
      process_strip(row, block);
      // Set even if the strip was rejected, so it is not tried again on the next update.
      extent.drawn = 1;
      extent.seeding = 1;
    } else if (!started && extent.seeding != 0 && extent.valid != 0) {
      started = true;
    }
    // Has to follow the drawing: this sample now becomes the older end, and writing its points
    // sooner would overwrite those the strip still needs.
    if (use_edge) {
      strip_.resize(kStripPoints);
      strip_[0] = extent.left_neighbour_edge;
      strip_[4] = extent.right;
      strip_[5] = extent.left;
      strip_[6] = extent.left_neighbour_edge;
    } else {
      strip_.resize(5);
      strip_[0] = extent.left;
      strip_[3] = extent.right;
      strip_[4] = extent.left;
    }
  }
}

void PlantedBlocks::process_strip(int row, const BlockSample& ending) {
  const bool plausible = strip_plausible(ending);
  if (plausible) {
    if (paint_ahead_) {
      // paint_row reuses strip_ for the next sample, so the queued polygon must be a copy. The
      // mark is the distance travelled so far, from which commit_deferred works out when the strip
      // is due.
      pending_.push_back({total_distance_ft_, strip_});
      if (opt::disable_paintahead == 0 && ahead_rasterizer_) {
        ahead_rasterizer_->draw_convex_polygon(strip_, kStripValue, nullptr, 0);
      }
    } else if (opt::disable_map_commit == 0) {
      rasterizer_->draw_convex_polygon(strip_, kStripValue, nullptr, 0);
    }
    add_dirty(strip_);
  }
  if (!pass_lines_) return;
  if (row == 0 && left_pass_lines_) {
    left_pass_lines_->add_position(ending.time_us, dirty_, ending.left_outer,
                                   ending.left_map_extended != 0 && plausible, ending.heading);
  }
  // Not an else branch: on a one-row planter row 0 is also the last row and feeds both lines.
  if (row == row_count_ - 1 && right_pass_lines_) {
    right_pass_lines_->add_position(ending.time_us, dirty_, ending.right_outer,
                                    ending.right_map_extended != 0 && plausible, ending.heading);
  }
}

void PlantedBlocks::add_dirty(const std::vector<MapPoint>& points) {
  for (const MapPoint& point : points) add_dirty_point(dirty_, point);
}

void PlantedBlocks::commit_deferred(const SeedSample& sample) {
  // Marks never decrease along the queue, so the first strip not yet due ends the loop. With marks
  // 100, 104 and 109, a total of 112 and a distance of 8, the first two are committed and the
  // third waits.
  while (!pending_.empty() && total_distance_ft_ - pending_.front().distance_mark >= sample.paint_ahead_distance) {
    if (opt::disable_map_commit == 0) {
      rasterizer_->draw_convex_polygon(pending_.front().polygon, kStripValue, nullptr, 0);
    }
    // The area was already marked when the strip was queued; it is marked again because the commit
    // to the planted map comes only now.
    add_dirty(pending_.front().polygon);
    pending_.pop_front();
  }
}

}  // namespace veltrin::mapping
