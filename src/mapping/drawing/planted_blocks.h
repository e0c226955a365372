// The planted-blocks tracker: turns the seed samples into planted coverage.
// For every row planting between consecutive samples it paints a strip of
// value 1, from the row's left to its right extent, into a tile map. It
// keeps a short history of block samples, defers strips until the planter
// has gone a set distance further (paint-ahead, shown at once on a
// look-ahead map), and hands the outer edge points of every sample to the
// lines-between-passes renderers. Mapping control thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "geo/map_point.h"
#include "mapping/drawing/block_sample.h"

namespace veltrin::mapping {

class LineBetweenPassesRenderer;
class TileMap;
class TileReadCache;
class TileWriteCache;
struct SeedSample;
template <typename P>
class Rasterizer;

class PlantedBlocks {
 public:
  // ahead_map, dirty and the renderers may be null; a tracker that paints
  // ahead needs dirty. The flags: probe the planted map beyond the outer
  // rows, defer strips, feed the renderers.
  PlantedBlocks(std::shared_ptr<TileMap> planted_map, std::shared_ptr<TileMap> ahead_map, int history_samples,
                GenericRectangle<MapPoint>* dirty, bool probe_map, bool paint_ahead, bool pass_lines,
                std::shared_ptr<LineBetweenPassesRenderer> left_pass_lines,
                std::shared_ptr<LineBetweenPassesRenderer> right_pass_lines);
  ~PlantedBlocks();
  PlantedBlocks(const PlantedBlocks&) = delete;
  PlantedBlocks& operator=(const PlantedBlocks&) = delete;

  // mode: the GPS correction level setting (1 high).
  void update(const SeedSample& sample, int32_t mode);
  // Empties the history; deferred strips stay.
  void clear();
  // Samples within a second after time_us clear the history.
  void set_restart_time(uint64_t time_us) { restart_time_us_ = time_us; }
  void set_history_distance_ft(float feet) { history_distance_ft_ = feet; }
  void set_edge_probe_factor(float factor) { edge_probe_factor_ = factor; }

  const std::shared_ptr<TileWriteCache>& get_write_cache() const { return write_cache_; }
  const std::shared_ptr<TileReadCache>& get_read_cache() const { return read_cache_; }
  uint64_t restart_time_us() const { return restart_time_us_; }
  float history_distance_ft() const { return history_distance_ft_; }
  float edge_probe_factor() const { return edge_probe_factor_; }
  uint32_t history_time_us() const { return history_time_us_; }
  std::size_t queued_samples() const { return samples_.size(); }

  static constexpr int32_t kCacheTiles = 16;
  static constexpr uint32_t kStripValue = 1;
  static constexpr uint32_t kMaxHistoryUs = 1'500'000;

 private:
  struct PendingStrip {
    double distance_mark;
    std::vector<MapPoint> polygon;
  };

  void drop_old_samples();
  void paint_row(int row, const SeedSample& sample);
  // Draws or defers the strip in strip_, then feeds the renderers.
  void process_strip(int row, const BlockSample& ending);
  void add_dirty(const std::vector<MapPoint>& points);
  void commit_deferred(const SeedSample& sample);

  int row_count_ = 0;
  float row_width_ = 0.0f;
  int history_samples_;
  uint32_t history_time_us_ = 0;
  std::deque<PendingStrip> pending_;
  double total_distance_ft_ = 0.0;
  uint64_t restart_time_us_ = 0;
  // Oldest first.
  std::deque<BlockSample> samples_;
  GenericRectangle<MapPoint>* dirty_;
  bool probe_map_;
  bool paint_ahead_;
  bool pass_lines_;
  std::shared_ptr<LineBetweenPassesRenderer> left_pass_lines_;
  std::shared_ptr<LineBetweenPassesRenderer> right_pass_lines_;
  float history_distance_ft_ = 0.0f;
  float edge_probe_factor_ = 1.5f;
  std::shared_ptr<TileWriteCache> write_cache_;
  std::shared_ptr<TileReadCache> read_cache_;
  std::shared_ptr<Rasterizer<MapPoint>> rasterizer_;
  std::shared_ptr<TileWriteCache> ahead_write_cache_;
  std::shared_ptr<Rasterizer<MapPoint>> ahead_rasterizer_;
  // The strip being built, reused for every strip.
  std::vector<MapPoint> strip_;
};

}  // namespace veltrin::mapping
